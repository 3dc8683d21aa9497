#pragma once
// The printer a job goes to, as the batch print mode keeps it: the printer's name, the paper and
// the orientation given to its driver, and the page style of DUVE reports.

#include <string>

namespace qvtp {

enum PageStyle : int { PageStyleNormal = 0, PageStyleCompressed = 1, PageStyleLight = 2 };

struct PrintTarget {
    std::string m_printerName;
    short m_paperSize = 9;
    // DMORIENT_PORTRAIT.
    short m_orientation = 1;
    // 0 normal, 1 compressed, 2 light.
    int m_pageStyle = 0;
    // The file a printer that writes files (the PDF printer) writes the document to; empty: its own
    // choice.
    std::string m_outputFile;
};

} // namespace qvtp
