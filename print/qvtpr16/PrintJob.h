#pragma once
// One queued print job, and the registry record it was queued with.

#include <string>

namespace qvtp {

struct PrintJob {
    // 0 one report, 1 the sections once per acquisition, 2 bidirectional.
    int m_kind = 0;
    std::string m_fileA;
    std::string m_fileB;
    std::string m_documentName;
    std::string m_fileC;
    std::string m_fileD;
    std::string m_secondDocumentName;
    int m_pageStyle = 0;
};

struct RegistryRecord {
    int m_root = 0;
    std::string m_path1;
    std::string m_path2;
};

} // namespace qvtp
