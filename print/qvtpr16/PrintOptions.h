#pragma once
// The print options a job reads: the printer, the copies, the footer switch, the DUVE page style
// and the content list of the DUVE report (item codes, in print order).

#include "print/qvtpr16/PrintTarget.h"

#include <string>
#include <vector>

namespace qvtp {

struct PrintOptions {
    PrintTarget m_target;
    int m_copies = 1;
    int m_printFooter = 1;
    int m_useSignature = 0;
    std::string m_signatureFile;
    // Job information, cable, graph, setup, event table, link measurements, markers, comments.
    std::vector<int> m_duveContent { 1, 2, 3, 5, 6, 7, 4, 8 };
};

} // namespace qvtp
