#pragma once
// The DUVE print settings record and its file "PRNOTDR.CFG" (or the file name given): the content
// list and switches, the print footer of every instrument, the multi-trace settings and the
// printer choice.

#include "ruro/Ruro/CSerialize.h"

#include "platform/framework/CString.h"

#include <vector>

namespace qvtp {

class CPrintSetupDuve : public CSerialize {
public:
    CPrintSetupDuve();
    CPrintSetupDuve(const CString& folder, const CString& fileName);
    // The folder and file name are not copied.
    CPrintSetupDuve(const CPrintSetupDuve& other);
    CPrintSetupDuve& operator=(const CPrintSetupDuve& other);

    void SetDefaults();
    void SetFolderAndName(const CString& folder, const CString& fileName);
    CString GetPath() const;
    int LoadFile();
    int SaveFile();
    void Serialize(CArchive& archive) override;

    int m_nAddToTitle = 0;
    int m_bZoomMarkers = 1;
    int m_bPrintABBA = 0;
    int m_bFiberSpanOnly = 0;
    int m_nCopies = 1;
    std::vector<int> m_aContent;
    CString m_strSignatureFile;
    int m_bUseSignature = 0;
    int m_bAddWavelengthToTitle = 0;
    int m_bLinearityErrorOnly = 1;
    int m_bPrintFooter = 1;
    int m_bCoverPage = 0;
    int m_nPrintMode = 0;
    int m_nMultiTraceInfo = 0;
    int m_nTracesPerSheet = 0;
    CString m_strPrinterName;
    WORD m_nPaperSize = 0;
    WORD m_nOrientation = 1;
    CString m_strFolder;
    CString m_strFileName;

private:
    void CopyOptions(const CPrintSetupDuve& other);
};

} // namespace qvtp
