#pragma once
// What a job reads of the print options, taken from them under the settings lock when the job
// starts: the printer, the copies, the footer switch, the signature and the DUVE content list.

#include "print/qvtpr16/CPrintData.h"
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
    std::vector<int> m_duveContent;
    // The light report's: a title page, traces a sheet (4, 6 or 8), marker values instead of the
    // link measurements under each trace.
    int m_coverPage = 0;
    int m_tracesPerSheet = 4;
    int m_multiTraceSection = 0;

    static PrintOptions Of(const CPrintData& data, const std::string& outputFile);
};

} // namespace qvtp
