#pragma once
// The exported print options: the caller loads them from the settings file, edits them in its
// print dialogs and registers a copy with the library.

#include "app/SheetPress/CPrintSetupDuve.h"

#include "platform/framework/CObject.h"

namespace shp {

class CPrintData : public CObject {
public:
    CPrintData() = default;
    CPrintData(const CString& folder, const CString& fileName) { SetPath(folder, fileName); }
    // Options only: the copy keeps no settings file.
    CPrintData(const CPrintData& other) : CObject() { *this = other; }
    // Copies every option and the content list; the target keeps its own file and version.
    CPrintData& operator=(const CPrintData& other)
    {
        if (this != &other)
            m_setup = other.m_setup;
        return *this;
    }

    void SetPath(const CString& folder, const CString& fileName);
    // A missing file or one of another kind leaves the options as they were, and so does one cut
    // short (the settings file framework restores them).
    void LoadData();
    // Nothing is written to a folder that cannot be written; the file in place stays whole.
    void SaveData();
    void InitWithDefault() { m_setup.SetDefaults(); }

    void FlushList(int flush);
    int GetPrintContentCount() const { return static_cast<int>(m_setup.m_aContent.size()); }
    // An empty item (identifier 0, not selected) for an index outside the list.
    defStructPrintContent GetPrintContentItem(int index) const;
    void AddPrintContentItem(const defStructPrintContent& item) { m_setup.m_aContent.push_back(item); }
    // Items whose selection state is exactly 1.
    int GetSelectPrintContentQty() const;

    void SetNbOfCopies(int n) { m_setup.m_nCopies = n; }
    int GetNbOfCopies() const { return m_setup.m_nCopies; }
    void SetAddToTitle(int n) { m_setup.m_nAddToTitle = n; }
    int GetAddToTitle() const { return m_setup.m_nAddToTitle; }
    void SetPrintABBA(int n) { m_setup.m_bPrintABBA = n; }
    int GetPrintABBA() const { return m_setup.m_bPrintABBA; }
    void SetFiberSpan(int n) { m_setup.m_bFiberSpanOnly = n; }
    int GetFiberSpan() const { return m_setup.m_bFiberSpanOnly; }
    void SetAddWaveLengthToTitle(int n) { m_setup.m_bAddWavelengthToTitle = n; }
    int GetAddWaveLengthToTitle() const { return m_setup.m_bAddWavelengthToTitle; }
    void SetPrintFooter(int n) { m_setup.m_bPrintFooter = n; }
    int GetPrintFooter() const { return m_setup.m_bPrintFooter; }
    void SetZoom(int n) { m_setup.m_bZoom = n; }
    int GetZoom() const { return m_setup.m_bZoom; }
    void SetMarkers(int n) { m_setup.m_bMarkers = n; }
    int GetMarkers() const { return m_setup.m_bMarkers; }
    void SetReference(int n) { m_setup.m_bReference = n; }
    int GetReference() const { return m_setup.m_bReference; }
    void SetPrintRange(int n) { m_setup.m_nPrintRange = n; }
    int GetPrintRange() const { return m_setup.m_nPrintRange; }
    void SetPageNumberOnly(int n) { m_setup.m_bPageNumberOnly = n; }
    int GetPageNumberOnly() const { return m_setup.m_bPageNumberOnly; }
    void SetUseZoomAndMarkersOfSelectedEvent(int n) { m_setup.m_bUseZoomAndMarkersOfSelectedEvent = n; }
    int GetUseZoomAndMarkersOfSelectedEvent() const { return m_setup.m_bUseZoomAndMarkersOfSelectedEvent; }
    void SetSignatureFile(int use, const CString& path)
    {
        m_setup.m_bUseSignature = use;
        m_setup.m_strSignatureFile = path;
    }
    void GetSignatureFile(int& use, CString& path) const
    {
        use = m_setup.m_bUseSignature;
        path = m_setup.m_strSignatureFile;
    }

    // The cover page, report style, multi-trace values, printer and paper are set on the settings
    // object directly by the caller's dialogs.
    CPrintSetupDuve& Setup() { return m_setup; }
    const CPrintSetupDuve& Setup() const { return m_setup; }

private:
    CPrintSetupDuve m_setup;
};

// The library's working copy of the registered options with the report-style values pulled out.
class CPrintModeBatch : public CPrintSetupDuve {
public:
    // A style outside 0 to 2 prints the normal report; traces per sheet other than 4, 6 and 8
    // become 4, so that the sheet count never divides by zero.
    explicit CPrintModeBatch(const CPrintSetupDuve& setup);
    int GetReportStyle() const { return m_reportStyle; }
    int GetTracesPerSheet() const { return m_tracesPerSheet; }
    int GetMultiTraceContent() const { return m_multiTraceContent; }

private:
    int m_reportStyle = 0;
    int m_tracesPerSheet = 4;
    int m_multiTraceContent = 0;
};

} // namespace shp
