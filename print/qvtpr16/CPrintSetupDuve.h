#pragma once
// The DUVE print settings record and its file, in the two versions its two printing libraries
// keep: version 7 of this library ("PRNOTDR.CFG", or the file name given) and version 10 of the
// report printer of app/SheetPress ("OTDRPRINT.CFG", or the name given). One record, whose
// version decides its file's layout, its defaults and how a copy is made.

#include "ruro/Ruro/CSerialize.h"

#include "platform/framework/CString.h"

#include <vector>

namespace qvtp {

struct defStructPrintContent {
    int nContentId = 0;
    // 1 selected (printed); 0 listed only. Any other non-zero value prints too. Version 7 keeps
    // only the identifiers: its items are all selected.
    int nSelected = 0;
    bool operator==(const defStructPrintContent&) const = default;
};

class CPrintSetupDuve : public CSerialize {
public:
    enum Version : WORD { Legacy = 7, Report = 10 };

    explicit CPrintSetupDuve(Version version = Legacy);
    CPrintSetupDuve(const CString& folder, const CString& fileName);
    // Version 7 leaves the signature file and the print footer out of a copy; neither version
    // copies the folder and the file name.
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
    std::vector<defStructPrintContent> m_aContent;
    CString m_strSignatureFile;
    int m_bUseSignature = 0;
    int m_bAddWavelengthToTitle = 0;
    int m_bLinearityErrorOnly = 1;
    // Kept in version 10's file; no meaning.
    int m_nReserved = 1;
    int m_bPrintFooter = 1;
    int m_bCoverPage = 0;
    // 0 normal, 1 compressed, 2 multi-trace.
    int m_nPrintMode = 0;
    // What a multi-trace report shows under each graph: version 7 0 link measurements, 1 marker
    // information; version 10 (its own field) 0 marker information, 1 link measurements.
    int m_nMultiTraceInfo = 0;
    int m_nMultiTraceContent = 0;
    int m_nTracesPerSheet = 0;
    CString m_strPrinterName;
    WORD m_nPaperSize = 0;
    WORD m_nOrientation = 1;
    // Version 10 only.
    int m_bZoom = 0;
    int m_bMarkers = 0;
    int m_bReference = 0;
    int m_bPageNumberOnly = 0;
    int m_nPrintRange = 0;
    int m_bUseZoomAndMarkersOfSelectedEvent = 0;
    CString m_strFolder;
    CString m_strFileName;

private:
    bool IsReport() const { return m_version == Report; }
    void CopyOptions(const CPrintSetupDuve& other);
    void SerializeLegacy(CArchive& archive);
    void SerializeReport(CArchive& archive);

    Version m_version;
};

// The system's default printer, empty when there is none.
CString DefaultPrinterName();

} // namespace qvtp
