/*
 * Turns the current row of the folder tree into a chosen file and, when the dialog was built with
 * a preview, loads that file to show its details and curves. Taps, Up, a new file type and a new
 * folder all end in evaluateSelection(), which works out the path, loads a file only when the path
 * has changed, and sets OK and the preview box to match. m_strSelected, m_bLoaded and m_document
 * carry the result between calls. OnOK then gathers the chosen rows into two parallel lists of
 * folders and names, which the caller reads by index.
 */
#include "app/Duve/files/CBrowserOpenFilePreviewDuve.h"

#include "app/Duve/core/ProgramStrings.h"
#include "app/Duve/files/BrowserControls.h"
#include "app/Duve/files/CBrowserCreateDirectoryDuve.h"
#include "app/Duve/files/FileBrowsersResource.h"
#include "app/Duve/files/FileErrorReport.h"
#include "platform/com/Bstr.h"
#include "platform/com/ComError.h"
#include "platform/controls/DialogApi.h"
#include "platform/framework/CRect.h"
#include "platform/server/ComApi.h"
#include "platform/win/WinApi.h"

#include <algorithm>
#include <iterator>


namespace {

constexpr int kOpenPathWidthWithPreview = 415;
constexpr int kOpenPathWidth = 225;
// The converter's words for a file it cannot read, for a failure the file errors have none for.
constexpr char kUnreadableFile[] = "Unable to recall this file.";
// The value fields, emptied together by clearInformation() and hidden together when the dialog has
// no preview.
constexpr int kInformationFields[] = {IDC_OPEN_FORMAT, IDC_OPEN_KIND, IDC_OPEN_CABLE, IDC_OPEN_SUBSET,
    IDC_OPEN_FIBER, IDC_OPEN_WAVELENGTH, IDC_OPEN_DATE};

// GetWindowRect answers in screen coordinates while MoveWindow wants those of the dialog's client
// area, hence the conversion.
CRect openChildRect(CWnd& dialog, int id)
{
    CRect rect;
    dialog.GetDlgItem(id)->GetWindowRect(&rect);
    dialog.ScreenToClient(&rect);
    return rect;
}

void moveBy(CWnd& dialog, int id, int dx, int dy, int dWidth = 0, int dHeight = 0)
{
    CRect rect = openChildRect(dialog, id);
    dialog.GetDlgItem(id)->MoveWindow(rect.left + dx, rect.top + dy, rect.Width() + dWidth, rect.Height() + dHeight);
}

// The touch screen's right button, passed on to the folder list.
const UINT g_rightButtonMessage = ::RegisterWindowMessageW(u"ReraRightButton");

} // namespace

// The right-button message gets its number at run time from RegisterWindowMessageW, so it needs
// ON_REGISTERED_MESSAGE, which reads a variable, and not ON_MESSAGE.
BEGIN_MESSAGE_MAP(CBrowserOpenFilePreviewDuve, CDialog)
    ON_MESSAGE(CBigListCtrlDuve::kRowTapped, OnRowTapped)
    ON_MESSAGE(CBigListCtrlDuve::kRowDoubleTapped, OnRowDoubleTapped)
    ON_BN_CLICKED(IDC_BROWSER_UP, OnUp)
    ON_BN_CLICKED(IDC_BROWSER_NEW_FOLDER, OnNewFolder)
    ON_CBN_SELCHANGE(IDC_OPEN_TYPE, OnTypeChange)
    ON_BN_CLICKED(IDC_OPEN_SHOW_PREVIEW, OnShowPreview)
    ON_BN_CLICKED(IDC_OPEN_MULTIPLE, OnMultipleSelection)
    ON_REGISTERED_MESSAGE(g_rightButtonMessage, OnRightButton)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CBrowserOpenFilePreviewDuve::CBrowserOpenFilePreviewDuve(CWnd* parent, UINT fileTypes, bool allowMultipleSelection,
    bool preview)
    : CDialog(IDD_OPEN_FILE_PREVIEW, parent), m_nFileTypes(fileTypes), m_bAllowMultiple(allowMultipleSelection),
      m_bPreview(preview)
{
}

CBrowserOpenFilePreviewDuve::~CBrowserOpenFilePreviewDuve() = default;

// An index outside the lists gives an empty path. The folder ends with "/", so "/data/" and
// "a.sor" join to "/data/a.sor" with nothing between.
CString CBrowserOpenFilePreviewDuve::GetSelectedPath(int n) const
{
    return n >= 0 && n < GetSelectedCount() ? m_folders[static_cast<size_t>(n)] + m_names[static_cast<size_t>(n)]
                                            : CString();
}

CString CBrowserOpenFilePreviewDuve::GetSelectedFolder(int n) const
{
    return n >= 0 && n < GetSelectedCount() ? m_folders[static_cast<size_t>(n)] : CString();
}

BOOL CBrowserOpenFilePreviewDuve::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_list.SubclassDlgItem(IDC_OPEN_LIST, this);
    m_types.SubclassDlgItem(IDC_OPEN_TYPE, this);
    // The group is dropped before the list grows, so that growing starts from the reduced layout.
    // placePreview() comes after both and takes the placeholder's final position.
    if (!m_bPreview)
        dropInformationGroup();
    browser_controls::GrowListToTheScreen(*this, m_list);
    browser_controls::SetButtonIcon(*this, IDC_BROWSER_UP, IDI_BROWSER_UP);
    browser_controls::SetButtonIcon(*this, IDC_BROWSER_NEW_FOLDER, IDI_BROWSER_NEW_FOLDER);
    GetDlgItem(IDOK)->EnableWindow(FALSE);
    CenterWindow();
    ::SetForegroundWindow(GetSafeHwnd());
    SetWindowText(m_strTitle.IsEmpty() ? CString(ProgramString(2004, "Open")) : m_strTitle);
    SetDlgItemText(IDC_OPEN_TYPE_LABEL, CString(ProgramString(1074, "File Type")));
    SetDlgItemText(IDC_OPEN_MULTIPLE, CString(ProgramString(1075, "Allow Multiple Selection")));
    m_rows = open_file_types::RowsFor(m_nFileTypes);
    for (const auto& row : m_rows)
        m_types.AddString(row.text);
    placePreview();
    clearInformation();
    // placePreview() creates the window visible, even where dropInformationGroup() had hidden the
    // placeholder, so it is hidden here until there is something to show.
    m_preview.ShowWindow(SW_HIDE);
    m_list.SetShowFiles(true);
    ::CheckDlgButton(GetSafeHwnd(), IDC_OPEN_SHOW_PREVIEW, m_bShowPreview ? BST_CHECKED : BST_UNCHECKED);
    ::CheckDlgButton(GetSafeHwnd(), IDC_OPEN_MULTIPLE, BST_UNCHECKED);
    m_bMultipleSelection = false;
    if (!m_bAllowMultiple)
        GetDlgItem(IDC_OPEN_MULTIPLE)->EnableWindow(FALSE);
    // Settles the type row first, because the filter on the next line is looked up by the combo's
    // selection. Filter and path must both be in the list before Start opens the tree.
    selectTypeRow(m_nFileTypeChoice);
    m_list.SetFilter(m_rows[static_cast<size_t>(m_types.GetCurSel())].filter);
    m_list.SetPath(m_strFolder);
    m_list.Start();
    evaluateSelection();
    m_list.SetFocus();
    return FALSE;
}

// Takes the width of the information group out of the dialog. With a group 200 wide, the window
// and the path field lose 216, Up and New Folder move 216 to the left, and OK and Cancel move 224
// to the left and 7 up. The list and its frame become 16 shorter, and the file type row moves up
// by the same 16. The multiple selection box is hidden as well.
void CBrowserOpenFilePreviewDuve::dropInformationGroup()
{
    const int group = openChildRect(*this, IDC_OPEN_INFO_GROUP).Width();
    CRect window;
    GetWindowRect(&window);
    SetWindowPos(nullptr, 0, 0, window.Width() - group - 16, window.Height(), SWP_NOMOVE | SWP_NOZORDER);
    for (int id : {IDOK, IDCANCEL})
        moveBy(*this, id, -(group + 24), -7);
    for (int id : {IDC_BROWSER_UP, IDC_BROWSER_NEW_FOLDER})
        moveBy(*this, id, -(group + 16), 0);
    moveBy(*this, IDC_OPEN_PATH, 0, 0, -(group + 16));
    moveBy(*this, IDC_OPEN_LIST, 0, 0, 0, -16);
    moveBy(*this, IDC_OPEN_SELECT_GROUP, 0, 0, 0, -16);
    for (int id : {IDC_OPEN_TYPE_LABEL, IDC_OPEN_TYPE})
        moveBy(*this, id, 0, -16);
    GetDlgItem(IDC_OPEN_MULTIPLE)->ShowWindow(SW_HIDE);
    for (int id : {IDC_OPEN_INFO_GROUP, IDC_OPEN_FORMAT_LABEL, IDC_OPEN_KIND_LABEL, IDC_OPEN_CABLE_LABEL,
             IDC_OPEN_SUBSET_LABEL, IDC_OPEN_FIBER_LABEL, IDC_OPEN_WAVELENGTH_LABEL, IDC_OPEN_DATE_LABEL,
             IDC_OPEN_SHOW_PREVIEW, IDC_OPEN_PREVIEW})
        GetDlgItem(id)->ShowWindow(SW_HIDE);
    for (int id : kInformationFields)
        GetDlgItem(id)->ShowWindow(SW_HIDE);
}

void CBrowserOpenFilePreviewDuve::placePreview()
{
    CWnd* place = GetDlgItem(IDC_OPEN_PREVIEW);
    if (!place)
        return;
    // The rectangle and the preceding sibling have to be read while the placeholder still exists.
    // The preview takes over its control id, so lookups by IDC_OPEN_PREVIEW go on working.
    const CRect rect = openChildRect(*this, IDC_OPEN_PREVIEW);
    HWND after = ::GetWindow(place->GetSafeHwnd(), GW_HWNDPREV);
    place->DestroyWindow();
    m_preview.Create(rect, this, IDC_OPEN_PREVIEW, WS_CHILD | WS_VISIBLE);
    // The same place in the tab order as the placeholder had.
    ::SetWindowPos(m_preview.GetSafeHwnd(), after ? after : HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

// Selects the row carrying the flag. When no row has it, the last row is selected and the choice
// is recorded as kAll, so combo and m_nFileTypeChoice change together.
void CBrowserOpenFilePreviewDuve::selectTypeRow(UINT flag)
{
    for (size_t i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i].flag == flag) {
            m_types.SetCurSel(static_cast<int>(i));
            m_nFileTypeChoice = flag;
            return;
        }
    }
    m_types.SetCurSel(static_cast<int>(m_rows.size()) - 1);
    m_nFileTypeChoice = open_file_types::kAll;
}

void CBrowserOpenFilePreviewDuve::applyFilter()
{
    const int row = m_types.GetCurSel();
    if (row >= 0)
        m_list.SetFilter(m_rows[static_cast<size_t>(row)].filter);
}

void CBrowserOpenFilePreviewDuve::OnTypeChange()
{
    const int row = m_types.GetCurSel();
    selectTypeRow(row >= 0 ? m_rows[static_cast<size_t>(row)].flag : 0);
    applyFilter();
    // The folder is read from the current entry before Refresh rebuilds the rows. If a file was
    // current, the tree reopens at its folder, so the file has to be tapped again under the new
    // type.
    m_list.SetPath(m_list.CurrentFolderPath());
    m_list.Refresh();
    evaluateSelection();
    m_list.SetFocus();
}

void CBrowserOpenFilePreviewDuve::clearInformation()
{
    for (int id : kInformationFields)
        SetDlgItemText(id, CString());
}

// Each step runs only if the ones before it succeeded. The members are assigned at the end, so
// document, path and format always belong to the same file, and a failure leaves all three as they
// were.
HRESULT CBrowserOpenFilePreviewDuve::load(const CString& path)
{
    ComPtr<ITraceTranscoder> converter;
    HRESULT result = createInstance(CLSID_TraceTranscoder, converter);
    ComPtr<ITraceStore> document;
    if (SUCCEEDED(result))
        result = converter->LoadFromFile(Bstr::fromUtf8(path.str()).get(), document.put());
    ESaveFormat format = TraceStoreFormat;
    // A load that reports success but hands over no document is treated as a failure.
    if (SUCCEEDED(result))
        result = document ? converter->get_Format(&format) : E_POINTER;
    if (FAILED(result))
        return result;
    m_document = document;
    m_strDocumentPath = path;
    m_nLoadedFormat = format;
    return S_OK;
}

namespace {

// The converter reports a file whose content runs short (a SOR block past the file's end) as a
// read fault; the browser has just listed the file, so what failed to read is its content.
HRESULT reasonOf(HRESULT failure)
{
    // These codes have the top bit set and do not fit a signed HRESULT, so without the casts the
    // braces would reject them as narrowing. A failure not in the list passes through unchanged.
    constexpr HRESULT kReadFaults[] = {static_cast<HRESULT>(0x8007001E), static_cast<HRESULT>(0x8003001E),
        static_cast<HRESULT>(0x80040202)};
    constexpr auto kFileCorrupt = static_cast<HRESULT>(0x80070570);
    return std::find(std::begin(kReadFaults), std::end(kReadFaults), failure) != std::end(kReadFaults) ? kFileCorrupt
                                                                                                    : failure;
}

} // namespace

// The preview's place says why the file cannot be chosen, in the words the program's file
// errors use, and names it.
void CBrowserOpenFilePreviewDuve::showUnreadable(const CString& path, HRESULT failure)
{
    const auto known = FileErrorTextOf(reasonOf(failure));
    const CString reason(known ? known->text : kUnreadableFile);
    const std::string file = path.str();
    // Cuts the path down to the file name: in "/data/a.sor" the last separator is at 5, so the
    // name starts at 6. With no separator, npos + 1 wraps to 0 and the whole text is kept.
    m_preview.ShowText({reason, CString("File: " + file.substr(file.find_last_of("/\\") + 1))});
    // Shown whether or not the preview box is ticked, since this text explains why OK is disabled.
    m_preview.ShowWindow(SW_SHOW);
}

// Brings the whole dialog in line with the current entry. A folder, a drive, the root or no entry
// counts as nothing selected.
void CBrowserOpenFilePreviewDuve::evaluateSelection()
{
    const STRUCTDIRECTORY* entry = m_list.GetCurrentEntry();
    const bool isFile = entry && entry->type == STRUCTDIRECTORY::File;
    CString selected;
    if (isFile) {
        const STRUCTDIRECTORY* drive = entry;
        while (drive->parent && !drive->isDrive())
            drive = drive->parent;
        // FreeSpace may move the list up when the drive does not answer, but it then returns an
        // empty text, so entry is used only while the list has stayed where it was.
        if (!m_list.FreeSpace(CBigQvtListCtrlDuve::PathOf(drive)).IsEmpty())
            selected = CString(CBigQvtListCtrlDuve::PathOf(entry));
    }
    // Loading depends on the path having changed: a second tap on the same file neither reads it
    // again nor retries one that failed, whose message stays in place.
    if (selected != m_strSelected) {
        m_strSelected = selected;
        m_bLoaded = false;
        if (!selected.IsEmpty() && m_bPreview) {
            const HRESULT loaded = load(selected);
            m_bLoaded = SUCCEEDED(loaded);
            if (!m_bLoaded) {
                m_nLoadedFormat = 0;
                clearInformation();
                showUnreadable(selected, loaded);
            }
        } else if (selected.IsEmpty()) {
            // A second tap on the file already loaded keeps its format; another entry has none.
            m_nLoadedFormat = 0;
            clearInformation();
            m_preview.ShowWindow(SW_HIDE);
        }
    }
    // Without a preview nothing is loaded, so being a file on a drive that answers is enough. With
    // one, the file must also have loaded: an unreadable file leaves OK and the preview box
    // disabled.
    const bool usable = !selected.IsEmpty() && (m_bPreview ? m_bLoaded : true);
    GetDlgItem(IDOK)->EnableWindow(usable);
    GetDlgItem(IDC_OPEN_SHOW_PREVIEW)->EnableWindow(usable);
    browser_controls::ShowPath(*this, IDC_OPEN_PATH, selected,
        m_bPreview ? kOpenPathWidthWithPreview : kOpenPathWidth);
    if (m_bLoaded && !selected.IsEmpty())
        showInformation();
}

void CBrowserOpenFilePreviewDuve::showInformation()
{
    clearInformation();
    const PreviewInfo info = PreviewInfoOf(m_document.get(), m_nLoadedFormat);
    SetDlgItemText(IDC_OPEN_FORMAT, info.format);
    SetDlgItemText(IDC_OPEN_KIND, info.kind);
    SetDlgItemText(IDC_OPEN_CABLE, info.cable);
    SetDlgItemText(IDC_OPEN_SUBSET, info.subset);
    SetDlgItemText(IDC_OPEN_FIBER, info.fiber);
    SetDlgItemText(IDC_OPEN_WAVELENGTH, info.wavelengths);
    SetDlgItemText(IDC_OPEN_DATE, info.date);
    // Without the preview asked for, what it said of a file tapped before goes as well.
    showPreview();
}

// All three conditions are needed: m_document may still hold an earlier file after a failed load,
// and m_bLoaded tells whether it belongs to the current selection.
void CBrowserOpenFilePreviewDuve::showPreview()
{
    if (!m_bShowPreview || !m_document || !m_bLoaded) {
        m_preview.ShowWindow(SW_HIDE);
        return;
    }
    try {
        m_preview.SetDocument(m_document.get(), m_strDocumentPath);
    } catch (const ComError&) {
        // A document without what the curves are drawn from shows the curves it had.
    }
    m_preview.ShowWindow(SW_SHOW);
}

// The box is enabled only for a usable file, so unticking it does not take away the message of an
// unreadable one.
void CBrowserOpenFilePreviewDuve::OnShowPreview()
{
    m_list.SetFocus();
    m_bShowPreview = ::IsDlgButtonChecked(GetSafeHwnd(), IDC_OPEN_SHOW_PREVIEW) == BST_CHECKED;
    showPreview();
}

void CBrowserOpenFilePreviewDuve::OnMultipleSelection()
{
    m_bMultipleSelection = ::IsDlgButtonChecked(GetSafeHwnd(), IDC_OPEN_MULTIPLE) == BST_CHECKED;
    m_list.SetFocus();
    // The list keeps its own mode, and that is the one OnOK asks for; m_bMultipleSelection holds
    // the same value for the caller.
    m_list.SetMultipleSelection(m_bMultipleSelection);
}

LRESULT CBrowserOpenFilePreviewDuve::OnRowTapped(WPARAM, LPARAM)
{
    evaluateSelection();
    return 0;
}

// An unreadable file also has a selected path, but OnOK returns without closing because its button
// is disabled.
LRESULT CBrowserOpenFilePreviewDuve::OnRowDoubleTapped(WPARAM, LPARAM)
{
    if (!m_strSelected.IsEmpty())
        OnOK();
    return 0;
}

LRESULT CBrowserOpenFilePreviewDuve::OnRightButton(WPARAM wParam, LPARAM lParam)
{
    return m_list.SendMessage(g_rightButtonMessage, wParam, lParam);
}

void CBrowserOpenFilePreviewDuve::OnUp()
{
    m_list.Up();
    evaluateSelection();
}

void CBrowserOpenFilePreviewDuve::OnNewFolder()
{
    CBrowserCreateDirectoryDuve create(this);
    create.SetPath(m_list.CurrentFolderPath());
    const INT_PTR result = create.DoModal();
    m_list.SetFocus();
    // After a cancel the tree is as it was, so there is nothing to rebuild. After OK the path is
    // the new folder, and Refresh opens the tree there.
    if (result != IDOK)
        return;
    m_list.SetPath(create.GetPath());
    m_list.Refresh();
    evaluateSelection();
}

// The button is checked here too, because a double tap calls this directly. The button reflects
// the current entry alone, while in multiple selection the loop takes every selected row; folders
// and drives among them are passed over.
void CBrowserOpenFilePreviewDuve::OnOK()
{
    if (!GetDlgItem(IDOK)->IsWindowEnabled())
        return;
    m_folders.clear();
    m_names.clear();
    for (int row = 0; row < m_list.GetRowCount(); ++row) {
        const STRUCTDIRECTORY* entry = m_list.GetEntry(row);
        const bool chosen = m_list.IsMultipleSelection() ? m_list.GetItemState(row, LVIS_SELECTED) != 0
                                                         : row == m_list.GetCurrentRow();
        if (!chosen || entry->type != STRUCTDIRECTORY::File)
            continue;
        // Both lists grow together, so index n names the same file in each. They are emptied
        // above, so an earlier OK leaves nothing behind.
        m_folders.emplace_back(CBigQvtListCtrlDuve::PathOf(entry->parent));
        m_names.push_back(entry->name);
    }
    EndDialog(IDOK);
}

void CBrowserOpenFilePreviewDuve::OnDestroy()
{
    // The dialog gets this message before its child windows are destroyed, so the preview's window
    // still exists and can be taken down first.
    if (m_preview.GetSafeHwnd())
        m_preview.DestroyWindow();
    CDialog::OnDestroy();
}
