/*
 * Carries print options from CPrintData into member variables, from there into the controls, and
 * back again on saving. The permissions have to be set first, then LoadFromPrintData called, then
 * the window made, because OnInitDialog builds its lists from those members. While the page is
 * open, m_content holds the order, checks and page breaks of the sections, and the list control is
 * only a picture of it that FillSections rebuilds after each change. RefreshForFormat is the
 * centre of the control logic: it enables, hides and refills according to the chosen format.
 */
#include "app/Duve/files/CReportDlg.h"

#include "app/Duve/files/PrintDialogsResource.h"
#include "app/SheetPress/CPrintData.h"

#include "platform/controls/DialogApi.h"
#include "platform/framework/CFileDialog.h"
#include "platform/framework/CRect.h"
#include "platform/framework/DataExchange.h"

#include <algorithm>
#include <array>

// The title, wavelength and page-number controls have no handler here; their values are picked up
// by DoDataExchange when the page is saved.
BEGIN_MESSAGE_MAP(CReportDlg, CXCustomPage)
    ON_CBN_SELCHANGE(IDC_REPORT_FORMAT, OnFormatChange)
    ON_CBN_SELCHANGE(IDC_REPORT_TRACES_PER_SHEET, OnTracesPerSheetChange)
    ON_CBN_SELCHANGE(IDC_REPORT_CONTENT, OnReportContentChange)
    ON_BN_CLICKED(IDC_REPORT_COVER, OnCoverOrLogo)
    ON_BN_CLICKED(IDC_REPORT_CUSTOM_LOGO, OnCoverOrLogo)
    ON_BN_CLICKED(IDC_REPORT_FOOTER, OnFooter)
    ON_BN_CLICKED(IDC_REPORT_LOGO_SELECT, OnSelectLogo)
    ON_BN_CLICKED(IDC_REPORT_MOVE_UP, OnMoveUp)
    ON_BN_CLICKED(IDC_REPORT_MOVE_DOWN, OnMoveDown)
    ON_BN_CLICKED(IDC_REPORT_ADD_BREAK, OnAddPageBreak)
    ON_BN_CLICKED(IDC_REPORT_REMOVE_BREAK, OnRemovePageBreak)
    ON_NOTIFY(LVN_ITEMCHANGED, IDC_REPORT_SECTIONS, OnSectionChanged)
END_MESSAGE_MAP()

namespace {

// The position in this array is the combo box's index: 0 means 4 traces, 1 means 6, 2 means 8. The
// names added in OnInitDialog and the pictures in ShowPreview follow the same order and have to
// change with it.
constexpr std::array<int, 3> kTracesPerSheet { 4, 6, 8 };
// Indexed by kNormal, kCompressed and kMultiTrace. Format() finds the current format by comparing
// with these texts, so they also serve as keys.
constexpr const char* kFormatNames[] = { "Normal", "Compressed", "Multi-Trace" };
// The index of the chosen entry is what SetAddToTitle stores, so a reordering would change the
// meaning of options already saved.
constexpr const char* kAppendToTitle[] = { "Nothing", "Contractor", "File", "Customer", "Operator A", "Operator B",
    "Location A", "Location B", "Cable ID", "Fiber ID", "Job ID", "Test Date" };
// Shown only with the multi-trace format's permission.
constexpr int kMultiTraceControls[] = { IDC_REPORT_MULTI_FRAME, IDC_REPORT_COVER, IDC_REPORT_CUSTOM_LOGO, IDC_REPORT_LOGO_PATH,
    IDC_REPORT_LOGO_SELECT, IDC_REPORT_CONTENT, IDC_REPORT_TRACES_PER_SHEET, IDC_REPORT_CONTENT_LABEL, IDC_REPORT_TRACES_LABEL };

// State images count from 1 in a list with check boxes: image 1 is the empty box, image 2 the
// ticked one.
constexpr UINT kUnchecked = INDEXTOSTATEIMAGEMASK(1);
constexpr UINT kChecked = INDEXTOSTATEIMAGEMASK(2);

} // namespace

// The page keeps the bare pointer and uses it on loading, saving and changes of format, so
// printData has to outlive the page.
CReportDlg::CReportDlg(shp::CPrintData* printData, CWnd* parent)
    : CXCustomPage(IDD_PRINT_REPORT, parent)
    , m_pPrintData(printData)
{
}

void CReportDlg::AllowMarkerInformation(BOOL allow)
{
    m_bMarkersAllowed = allow != FALSE;
    // The whole list is replaced, which drops rows already loaded; this is why the call belongs
    // before LoadFromPrintData.
    m_content = ReportContentList(m_bMarkersAllowed);
}

void CReportDlg::LoadFromPrintData()
{
    int use = 0;
    m_pPrintData->GetSignatureFile(use, m_strLogoPath);
    m_nCustomLogo = use;
    const auto& setup = m_pPrintData->Setup();
    m_nAppendToTitle = m_pPrintData->GetAddToTitle();
    m_nIncludeWavelength = m_pPrintData->GetAddWaveLengthToTitle();
    m_nPrintFooter = m_pPrintData->GetPrintFooter();
    m_nPageNumberOnly = m_pPrintData->GetPageNumberOnly();
    m_nFormatIndex = setup.m_nPrintMode;
    m_nCoverPage = setup.m_bCoverPage;
    m_nReportContent = setup.m_nMultiTraceContent;
    if (m_bMultiTraceAllowed) {
        // The stored value is a number of traces, the member an index: 6 becomes 1. A number that
        // is not in the table leaves index 0, four traces.
        m_nTracesPerSheet = 0;
        for (std::size_t i = 0; i < kTracesPerSheet.size(); ++i)
            if (kTracesPerSheet[i] == setup.m_nTracesPerSheet)
                m_nTracesPerSheet = int(i);
    }
    m_content.Load(*m_pPrintData);
}

void CReportDlg::SaveToPrintData()
{
    // Without a window the members still hold what was loaded, and those values are written back
    // as they are.
    if (GetSafeHwnd())
        UpdateData(TRUE);
    m_pPrintData->SetSignatureFile(m_nCustomLogo, m_strLogoPath);
    m_pPrintData->SetAddWaveLengthToTitle(m_nIncludeWavelength);
    m_pPrintData->SetAddToTitle(m_nAppendToTitle);
    m_pPrintData->SetPrintFooter(m_nPrintFooter);
    m_pPrintData->SetPageNumberOnly(m_nPageNumberOnly);
    auto& setup = m_pPrintData->Setup();
    setup.m_nPrintMode = m_nFormatIndex;
    setup.m_bCoverPage = m_nCoverPage;
    setup.m_nMultiTraceContent = m_nReportContent;
    // Without the permission the stored number of traces stays untouched. The clamp turns the
    // combo box's -1 for no selection into index 0, so 4 is stored.
    if (m_bMultiTraceAllowed)
        setup.m_nTracesPerSheet = kTracesPerSheet[std::size_t(std::clamp(m_nTracesPerSheet, 0, 2))];
    m_content.Save(*m_pPrintData);
}

void CReportDlg::DoDataExchange(CDataExchange* dx)
{
    // The controls are attached before any value is exchanged, since the format code at the end
    // calls m_format directly.
    DDX_Control(dx, IDC_REPORT_FORMAT, m_format);
    DDX_Control(dx, IDC_REPORT_CONTENT, m_reportContent);
    DDX_Control(dx, IDC_REPORT_TRACES_PER_SHEET, m_tracesPerSheet);
    DDX_Control(dx, IDC_REPORT_APPEND_TITLE, m_appendToTitle);
    DDX_Control(dx, IDC_REPORT_SECTIONS, m_sections);
    DDX_Control(dx, IDC_REPORT_MULTI_SECTIONS, m_multiSections);
    DDX_Control(dx, IDC_REPORT_PREVIEW, m_preview);
    DDX_Control(dx, IDC_REPORT_COVER_PREVIEW, m_coverPreview);
    DDX_Check(dx, IDC_REPORT_COVER, m_nCoverPage);
    DDX_Check(dx, IDC_REPORT_CUSTOM_LOGO, m_nCustomLogo);
    DDX_Text(dx, IDC_REPORT_LOGO_PATH, m_strLogoPath);
    DDX_CBIndex(dx, IDC_REPORT_APPEND_TITLE, m_nAppendToTitle);
    DDX_CBIndex(dx, IDC_REPORT_TRACES_PER_SHEET, m_nTracesPerSheet);
    DDX_CBIndex(dx, IDC_REPORT_CONTENT, m_nReportContent);
    DDX_Check(dx, IDC_REPORT_PAGE_NUMBER_ONLY, m_nPageNumberOnly);
    DDX_Check(dx, IDC_REPORT_FOOTER, m_nPrintFooter);
    DDX_Check(dx, IDC_REPORT_WAVELENGTH, m_nIncludeWavelength);
    // The format is exchanged by name and not by index, because RemoveFormat and InsertFormat
    // shift the entries. A stored 2 on a page without "Multi-Trace" finds nothing and selects the
    // first entry.
    if (dx->m_bSaveAndValidate) {
        m_nFormatIndex = Format();
    } else {
        const int at = m_format.FindStringExact(-1, kFormatNames[std::clamp(m_nFormatIndex, 0, 2)]);
        m_format.SetCurSel(at < 0 ? 0 : at);
    }
}

BOOL CReportDlg::OnInitDialog()
{
    CXCustomPage::OnInitDialog();
    m_coverPicture.LoadBitmap(IDB_REPORT_COVER);
    m_coverPreview.SetBitmap(static_cast<HBITMAP>(m_coverPicture.GetSafeHandle()));
    for (CListCtrl* list : { &m_sections, &m_multiSections }) {
        list->SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_CHECKBOXES);
        CRect client;
        list->GetClientRect(&client);
        list->InsertColumn(0, "", LVCFMT_LEFT, 25);
        // The first column holds just the check box. Together the two columns are 17 pixels
        // narrower than the list: 300 gives 25 and 258.
        list->InsertColumn(1, "", LVCFMT_LEFT, client.Width() - 42);
    }
    InsertRow(m_multiSections, 0, ReportContentList::TextOf(3), 3, true);
    SetMultiTraceRow();
    // The multi-trace rows are for display only: the list is disabled and its second row follows
    // the content combo box.
    m_multiSections.EnableWindow(FALSE);
    for (int i = 0; i < (m_bMultiTraceAllowed ? 3 : 2); ++i)
        m_format.AddString(kFormatNames[i]);
    m_reportContent.AddString("Marker Information");
    m_reportContent.AddString("Link Measurements");
    for (const char* name : { "Four", "Six", "Eight" })
        m_tracesPerSheet.AddString(name);
    for (const char* name : kAppendToTitle)
        m_appendToTitle.AddString(name);
    if (!m_bMultiTraceAllowed) {
        for (const int id : kMultiTraceControls)
            GetDlgItem(id)->ShowWindow(SW_HIDE);
    }
    // A second exchange after the lists are filled: selecting by index or by name has no effect on
    // an empty combo box. The refresh comes next because it reads the selected format.
    UpdateData(FALSE);
    RefreshForFormat();
    SelectRow(0);
    ApplyFooterRule();
    ApplyLogoRule();
    SetListButtons();
    return TRUE;
}

// Reads the control itself, so the rules below see a click before the member variables are
// updated.
bool CReportDlg::Checked(int id) const { return ::IsDlgButtonChecked(GetSafeHwnd(), id) == BST_CHECKED; }

void CReportDlg::Enable(int id, bool enable) { GetDlgItem(id)->EnableWindow(enable); }

// Returns the format constant whatever the entry's position in the list. No selection or an
// unknown name counts as kNormal.
int CReportDlg::Format() const
{
    const int at = m_format.GetCurSel();
    if (at < 0)
        return kNormal;
    CString name;
    m_format.GetLBText(at, name);
    for (int i = 0; i < 3; ++i)
        if (name == kFormatNames[i])
            return i;
    return kNormal;
}

int CReportDlg::SelectedRow() const { return m_sections.GetNextItem(-1, LVNI_SELECTED); }

// A row outside the list is ignored, so callers may pass the -1 that an empty list produces.
void CReportDlg::SelectRow(int row)
{
    if (row < 0 || row >= m_sections.GetItemCount())
        return;
    m_sections.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    m_sections.EnsureVisible(row, FALSE);
}

void CReportDlg::InsertRow(CListCtrl& list, int row, const CString& text, int id, bool checked)
{
    const int at = list.InsertItem(row, "");
    list.SetItemText(at, 1, text);
    // The content id travels with the row as item data; the visible text is in column 1.
    list.SetItemData(at, DWORD_PTR(id));
    list.SetItemState(at, checked ? kChecked : kUnchecked, LVIS_STATEIMAGEMASK);
}

void CReportDlg::SetMultiTraceRow()
{
    // Row 1 is missing on the first call from OnInitDialog and is replaced on later ones; row 0
    // never changes.
    if (m_multiSections.GetItemCount() > 1)
        m_multiSections.DeleteItem(1);
    const int id = m_nReportContent == 1 ? 7 : ReportContentList::kMarkerInformation;
    InsertRow(m_multiSections, 1, ReportContentList::TextOf(id), id, true);
}

void CReportDlg::FillSections()
{
    // Inserting rows and setting their boxes sends LVN_ITEMCHANGED. Without this flag
    // OnSectionChanged would take these for the user's clicks and write into m_content while its
    // rows are being read. The rebuild also loses the selection, which callers restore with
    // SelectRow.
    m_bMoving = true;
    m_sections.DeleteAllItems();
    int row = 0;
    for (const auto& record : m_content.Rows(Format()))
        InsertRow(m_sections, row++, ReportContentList::TextOf(record.m_nContentId), record.m_nContentId, record.m_bSelected != 0);
    m_bMoving = false;
}

void CReportDlg::RefreshForFormat()
{
    const int format = Format();
    const bool multi = format == kMultiTrace;
    if (multi) {
        Enable(IDC_REPORT_COVER, true);
        Enable(IDC_REPORT_FOOTER, true);
    } else {
        FillSections();
        if (format == kCompressed) {
            Enable(IDC_REPORT_FOOTER, false);
            Enable(IDC_REPORT_PAGE_NUMBER_ONLY, false);
        } else {
            Enable(IDC_REPORT_FOOTER, true);
        }
        ::CheckDlgButton(GetSafeHwnd(), IDC_REPORT_COVER, BST_UNCHECKED);
        // Setting a check box from code sends no click, so ApplyLogoRule has to be called
        // afterwards to pass the cleared cover on to the logo controls. The tick does not come
        // back when multi-trace is chosen again.
        Enable(IDC_REPORT_COVER, false);
    }
    ApplyLogoRule();
    // In the compressed format the page-number box has just been disabled along with the footer,
    // so there is nothing left to decide.
    if (format != kCompressed)
        ApplyFooterRule();
    Enable(IDC_REPORT_CONTENT, multi);
    Enable(IDC_REPORT_TRACES_PER_SHEET, multi);
    m_sections.ShowWindow(multi ? SW_HIDE : SW_SHOW);
    m_multiSections.ShowWindow(multi ? SW_SHOW : SW_HIDE);
    Enable(IDC_REPORT_MOVE_UP, !multi);
    Enable(IDC_REPORT_MOVE_DOWN, !multi);
    if (multi) {
        Enable(IDC_REPORT_ADD_BREAK, false);
        Enable(IDC_REPORT_REMOVE_BREAK, false);
    } else {
        SetListButtons();
    }
    ShowPreview();
}

void CReportDlg::ShowPreview()
{
    static constexpr UINT kSheets[] = { IDB_REPORT_FOUR, IDB_REPORT_SIX, IDB_REPORT_EIGHT };
    const int format = Format();
    const int traces = m_tracesPerSheet.GetCurSel();
    const UINT id = format == kNormal ? IDB_REPORT_NORMAL
        : format == kCompressed       ? IDB_REPORT_COMPRESSED
                                      : kSheets[std::clamp(traces, 0, 2)];
    CBitmap picture;
    picture.LoadBitmap(id);
    m_preview.SetBitmap(static_cast<HBITMAP>(picture.GetSafeHandle()));
    // The static shows the new picture before the old one goes.
    m_previewPicture.DeleteObject();
    // Detach hands the bitmap over to the member; otherwise the local object would delete it on
    // return while the static still shows it.
    m_previewPicture.Attach(picture.Detach());
}

void CReportDlg::ApplyFooterRule()
{
    // A footer box that is ticked but disabled, as in the compressed format, counts as off.
    const bool footer = Checked(IDC_REPORT_FOOTER) && GetDlgItem(IDC_REPORT_FOOTER)->IsWindowEnabled();
    Enable(IDC_REPORT_PAGE_NUMBER_ONLY, footer);
}

// The controls depend on each other in a chain: the cover allows the custom logo, and the logo
// allows the path and its button. Losing the cover clears the logo's tick but keeps the path text.
void CReportDlg::ApplyLogoRule()
{
    const bool cover = Checked(IDC_REPORT_COVER);
    if (!cover)
        ::CheckDlgButton(GetSafeHwnd(), IDC_REPORT_CUSTOM_LOGO, BST_UNCHECKED);
    Enable(IDC_REPORT_CUSTOM_LOGO, cover);
    const bool logo = cover && Checked(IDC_REPORT_CUSTOM_LOGO);
    Enable(IDC_REPORT_LOGO_PATH, logo);
    Enable(IDC_REPORT_LOGO_SELECT, logo);
    m_coverPreview.ShowWindow(cover ? SW_SHOW : SW_HIDE);
}

void CReportDlg::SetListButtons()
{
    // SelectedRow gives -1 when nothing is selected, and ButtonsFor receives it as it is.
    const auto buttons = m_content.ButtonsFor(SelectedRow(), Format());
    Enable(IDC_REPORT_ADD_BREAK, buttons.m_addBreak);
    Enable(IDC_REPORT_REMOVE_BREAK, buttons.m_removeBreak);
    Enable(IDC_REPORT_MOVE_UP, buttons.m_up);
    Enable(IDC_REPORT_MOVE_DOWN, buttons.m_down);
}

// A name that is not in the list changes nothing, not even the selection. SetCurSel sends no
// change message, so the stored mode and the page are updated here by hand.
void CReportDlg::RemoveFormat(const CString& name)
{
    const int at = m_format.FindStringExact(-1, name);
    if (at < 0)
        return;
    m_format.DeleteString(UINT(at));
    m_format.SetCurSel(0);
    m_pPrintData->Setup().m_nPrintMode = kNormal;
    RefreshForFormat();
}

void CReportDlg::InsertFormat(int position, const CString& name)
{
    // The check keeps a format from being listed twice when the call is repeated.
    if (m_format.FindStringExact(-1, name) < 0)
        m_format.InsertString(position, name);
}

// The options page reads the format when its tab is shown: stored at once.
void CReportDlg::OnFormatChange()
{
    m_pPrintData->Setup().m_nPrintMode = Format();
    RefreshForFormat();
    SelectRow(0);
}

void CReportDlg::OnTracesPerSheetChange() { ShowPreview(); }

void CReportDlg::OnReportContentChange()
{
    // SetMultiTraceRow reads the member, so it is updated before the call and not left to the next
    // exchange.
    m_nReportContent = m_reportContent.GetCurSel();
    SetMultiTraceRow();
}

void CReportDlg::OnCoverOrLogo() { ApplyLogoRule(); }

void CReportDlg::OnFooter() { ApplyFooterRule(); }

void CReportDlg::OnSelectLogo()
{
    // Fetches a path typed by hand, so that the file dialog starts from it.
    UpdateData(TRUE);
    CFileDialog dialog(TRUE, ".BMP", m_strLogoPath, OFN_HIDEREADONLY, "Image Files (*.bmp)|*.bmp||", this);
    if (dialog.DoModal() != IDOK)
        return;
    m_strLogoPath = dialog.GetPathName();
    // The control needs the path as well: the next UpdateData(TRUE) reads it from there and would
    // otherwise bring back the old one.
    SetDlgItemText(IDC_REPORT_LOGO_PATH, m_strLogoPath);
}

void CReportDlg::OnMoveUp()
{
    const int row = SelectedRow();
    // The content list decides whether the move is possible; on refusal the display stays as it
    // is.
    if (!m_content.MoveUp(row, Format()))
        return;
    FillSections();
    // The selection follows the moved section, so that pressing the button repeatedly carries it
    // further: from row 3 it goes to 2, then to 1.
    SelectRow(row - 1);
    SetListButtons();
}

void CReportDlg::OnMoveDown()
{
    const int row = SelectedRow();
    if (!m_content.MoveDown(row, Format()))
        return;
    FillSections();
    SelectRow(row + 1);
    SetListButtons();
}

void CReportDlg::OnAddPageBreak()
{
    const int row = SelectedRow();
    if (!m_content.AddPageBreak(row, Format()))
        return;
    FillSections();
    SelectRow(row);
    SetListButtons();
}

void CReportDlg::OnRemovePageBreak()
{
    const int row = SelectedRow();
    if (!m_content.RemovePageBreak(row, Format()))
        return;
    FillSections();
    // Removing the last row leaves its index past the end: with six rows and row 5 removed, row 4
    // is selected.
    SelectRow(std::min(row, m_sections.GetItemCount() - 1));
    SetListButtons();
}

void CReportDlg::OnSectionChanged(NMHDR* header, LRESULT* result)
{
    *result = 0;
    if (m_bMoving || Format() == kMultiTrace)
        return;
    const auto* change = reinterpret_cast<const NMLISTVIEW*>(header);
    // The notification also comes for changes of selection or focus, when the same check is simply
    // stored again. An index of -1 names no single row, so only the buttons are refreshed.
    if (change->iItem >= 0 && (change->uChanged & LVIF_STATE))
        m_content.SetSelected(change->iItem, Format(), m_sections.GetItemState(change->iItem, LVIS_STATEIMAGEMASK) == kChecked);
    SetListButtons();
}
