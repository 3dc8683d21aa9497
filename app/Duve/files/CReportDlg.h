#pragma once
// The "Report" page of the print configuration: the report format with a picture of its layout,
// the sections of the normal and compressed formats in their order (moved, checked, with page
// breaks), the multi-trace format's cover page, logo, content and traces per sheet, and the
// header's and footer's options. It edits the report printer's options; the format is stored as
// soon as it is chosen, the rest when the user prints.

#include "app/Duve/files/ReportContentList.h"
#include "app/Duve/results/CXCustomPage.h"

#include "platform/framework/CBitmap.h"
#include "platform/framework/CComboBox.h"
#include "platform/framework/CListCtrl.h"
#include "platform/framework/CStatic.h"

namespace shp {
class CPrintData;
}

class CReportDlg : public CXCustomPage {
public:
    static constexpr int kNormal = 0;
    static constexpr int kCompressed = 1;
    static constexpr int kMultiTrace = 2;

    CReportDlg(shp::CPrintData* printData, CWnd* parent);

    // Before the page is made.
    void AllowMarkerInformation(BOOL allow);
    void AllowMultiTrace(BOOL allow) { m_bMultiTraceAllowed = allow != FALSE; }
    void LoadFromPrintData();
    void SaveToPrintData();

    // The formats a thermal printer cannot print leave the list and come back; each removal
    // chooses "Normal".
    void RemoveFormat(const CString& name);
    void InsertFormat(int position, const CString& name);

    const ReportContentList& Content() const { return m_content; }
    BOOL OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    void OnFormatChange();
    void OnTracesPerSheetChange();
    void OnReportContentChange();
    void OnCoverOrLogo();
    void OnFooter();
    void OnSelectLogo();
    void OnMoveUp();
    void OnMoveDown();
    void OnAddPageBreak();
    void OnRemovePageBreak();
    void OnSectionChanged(NMHDR* header, LRESULT* result);

    DECLARE_MESSAGE_MAP()

private:
    int Format() const;
    int SelectedRow() const;
    void SelectRow(int row);
    void FillSections();
    void InsertRow(CListCtrl& list, int row, const CString& text, int id, bool checked);
    void SetMultiTraceRow();
    void RefreshForFormat();
    void ShowPreview();
    void ApplyFooterRule();
    void ApplyLogoRule();
    void SetListButtons();
    bool Checked(int id) const;
    void Enable(int id, bool enable);

    shp::CPrintData* m_pPrintData;
    ReportContentList m_content { true };
    bool m_bMarkersAllowed = true;
    bool m_bMultiTraceAllowed = true;
    bool m_bMoving = false;
    CComboBox m_format;
    CComboBox m_reportContent;
    CComboBox m_tracesPerSheet;
    CComboBox m_appendToTitle;
    CListCtrl m_sections;
    CListCtrl m_multiSections;
    CStatic m_preview;
    CStatic m_coverPreview;
    int m_nCoverPage = 0;
    int m_nCustomLogo = 0;
    int m_nFormatIndex = 0;
    int m_nAppendToTitle = 0;
    int m_nTracesPerSheet = 0;
    int m_nReportContent = 0;
    int m_nPageNumberOnly = 0;
    int m_nPrintFooter = 0;
    int m_nIncludeWavelength = 0;
    CString m_strLogoPath;
    CBitmap m_previewPicture;
    CBitmap m_coverPicture;
};
