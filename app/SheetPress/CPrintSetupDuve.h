#pragma once
// The print options of the DUVE report and their settings file "OTDRPRINT.CFG" (or the file name
// given): the ordered content list, title and footer choices, the report style with its
// multi-trace values, the printer and the graph options.

#include "ruro/Ruro/CSerialize.h"

#include "platform/framework/CString.h"

#include <vector>

namespace shp {

struct defStructPrintContent {
    int nContentId = 0;
    // 1 selected (printed); 0 listed only. Any other non-zero value prints too.
    int nSelected = 0;
    bool operator==(const defStructPrintContent&) const = default;
};

// Content identifiers of the DUVE report.
enum PrintContentId : int {
    ContentJobInfo = 1,
    ContentCableInfo = 2,
    ContentTrace = 3,
    ContentMarkerInfo = 4,
    ContentTestSetup = 5,
    ContentEventTable = 6,
    ContentLinkMeasurements = 7,
    ContentComments = 8,
    ContentPageBreak = 11,
    ContentPassFail = 22,
};

enum PrintRangeEnum : int { PrintAllTraces = 0, PrintVisibleTraces = 1, PrintCurrentTrace = 2, PrintCurrentFiber = 3 };

class CPrintSetupDuve : public CSerialize {
public:
    static constexpr WORD kMajorVersion = 10;
    static constexpr const char* kDefaultFileName = "OTDRPRINT.CFG";

    CPrintSetupDuve();
    // The folder and the file name stay the target's own.
    CPrintSetupDuve(const CPrintSetupDuve& other);
    CPrintSetupDuve& operator=(const CPrintSetupDuve& other);

    void InitWithDefault();
    // The folder (ending with a backslash) + the file name, or "OTDRPRINT.CFG" when it is empty.
    CString GetPath() const;
    void Serialize(CArchive& archive) override;

    int m_nAddToTitle = 0;
    int m_bPrintABBA = 0;
    int m_bFiberSpan = 0;
    int m_nCopies = 1;
    std::vector<defStructPrintContent> m_aContent;
    CString m_strSignatureFile;
    int m_bUseSignature = 0;
    int m_bAddWaveLengthToTitle = 0;
    int m_nReserved = 1;
    int m_bPrintFooter = 1;
    int m_bCoverPage = 0;
    int m_nReportStyle = 0;
    int m_nMultiTraceContent = 0;
    int m_nTracesPerSheet = 0;
    CString m_strPrinterName;
    short m_nPaperSize = 0;
    short m_nOrientation = 1;
    int m_bZoom = 0;
    int m_bMarkers = 0;
    int m_bReference = 0;
    int m_bPageNumberOnly = 0;
    int m_nPrintRange = PrintAllTraces;
    int m_bUseZoomAndMarkersOfSelectedEvent = 0;
    CString m_strFolder;
    CString m_strFileName;

private:
    void CopyOptions(const CPrintSetupDuve& other);
};

// The system's default printer, empty when there is none.
CString DefaultPrinterName();

} // namespace shp
