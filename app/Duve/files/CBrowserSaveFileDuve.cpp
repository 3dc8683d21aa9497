/*
 * Runs a modal save dialog around a folder tree, a name edit and a format list. Callers set title,
 * filter and folder before DoModal and read the results after OK. OnInitDialog fills the controls,
 * then runs update() and OnFormatChange() once, as later user actions do. From then on update()
 * derives the folder from the tree and decides whether OK is enabled, while OnFormatChange() and
 * choosePart() rewrite the name's extension through applyExtension(). The name lives in the edit
 * and reaches m_strName on a change of extension or on OK.
 */
#include "app/Duve/files/CBrowserSaveFileDuve.h"

#include "app/Duve/core/ProgramStrings.h"
#include "app/Duve/files/BrowserControls.h"
#include "app/Duve/files/CBrowserCreateDirectoryDuve.h"
#include "app/Duve/files/FileBrowsersResource.h"
#include "platform/controls/DialogApi.h"
#include "platform/framework/CFont.h"
#include "platform/framework/CRect.h"
#include "ruro/Ruro/CMultlangMessageBox.h"

BEGIN_MESSAGE_MAP(CBrowserSaveFileDuve, CDialog)
    ON_MESSAGE(CBigListCtrlDuve::kRowTapped, OnRowTapped)
    ON_MESSAGE(CBigListCtrlDuve::kRowDoubleTapped, OnRowDoubleTapped)
    ON_BN_CLICKED(IDC_BROWSER_UP, OnUp)
    ON_BN_CLICKED(IDC_BROWSER_NEW_FOLDER, OnNewFolder)
    ON_EN_CHANGE(IDC_SAVE_NAME, OnNameChange)
    ON_CBN_SELCHANGE(IDC_SAVE_FORMAT, OnFormatChange)
    ON_BN_CLICKED(IDC_SAVE_PART_BIDIR, OnBidirFile)
    ON_BN_CLICKED(IDC_SAVE_PART_AB, OnTraceAB)
    ON_BN_CLICKED(IDC_SAVE_PART_BA, OnTraceBA)
END_MESSAGE_MAP()

namespace {

constexpr int kSavePathWidth = 260;

// MoveWindow on a child takes the dialog's client coordinates while GetWindowRect gives screen
// ones, hence the conversion. The id must belong to an existing control, since the pointer is not
// checked.
CRect saveChildRect(CWnd& dialog, int id)
{
    CRect rect;
    dialog.GetDlgItem(id)->GetWindowRect(&rect);
    dialog.ScreenToClient(&rect);
    return rect;
}

} // namespace

// bidirGroup decides whether the part buttons stay in the dialog; bidirFile only goes into the
// choice of format rows.
CBrowserSaveFileDuve::CBrowserSaveFileDuve(CWnd* parent, bool fixedFormat, bool bidirGroup, ESaveFormat defaultFormat,
    bool restrictedList, bool bidirFile)
    : CDialog(IDD_SAVE_FILE, parent), m_nFormat(defaultFormat), m_bFixedFormat(fixedFormat), m_bBidirGroup(bidirGroup),
      m_bRestricted(restrictedList), m_bBidirFile(bidirFile)
{
}

// The name is expected without its extension, which is appended unchecked: "trace" with "*.trc"
// becomes "trace.trc". The filter has to be stored first because extension() reads it.
void CBrowserSaveFileDuve::SetNameAndFilter(const CString& name, const CString& filter)
{
    m_strName = name;
    m_strFilter = filter;
    if (!filter.IsEmpty() && filter.str() != "*.*")
        m_strName += extension();
}

void CBrowserSaveFileDuve::SetFolder(const CString& folder)
{
    m_strFolder = folder;
}

// Handles both forms m_strFilter can take: "*.trc" from the caller gives ".trc", and the bare
// ".trc" stored by applyExtension() stays as it is. "*.*" gives ".", which the getters treat as no
// extension.
CString CBrowserSaveFileDuve::extension() const
{
    std::string text = m_strFilter.str();
    std::erase(text, '*');
    return CString(text);
}

// With the filter "*.trc", "trace1" is returned as "trace1.trc" and "trace1.trc" unchanged.
CString CBrowserSaveFileDuve::GetFileName() const
{
    const CString ext = extension();
    const std::string name = m_strName.str();
    if (ext.IsEmpty() || ext.str() == "." || (name.find('.') != std::string::npos && name.find(ext.str()) != std::string::npos))
        return m_strName;
    return m_strName + ext;
}

CString CBrowserSaveFileDuve::GetFullPath() const
{
    const CString ext = extension();
    // Folder and name are joined with nothing between them, so the folder must already end in its
    // separator.
    const CString path = m_strFolder + m_strName;
    if (ext.IsEmpty() || ext.str() == ".")
        return path;
    const bool hasPoint = path.str().find('.') != std::string::npos;
    if (hasPoint && m_strName.str().find(ext.str()) != std::string::npos)
        return path;
    return path + ext;
}

BOOL CBrowserSaveFileDuve::OnInitDialog()
{
    // The base call comes first; the controls are then attached to their members before anything
    // below uses them.
    CDialog::OnInitDialog();
    m_list.SubclassDlgItem(IDC_SAVE_LIST, this);
    m_name.SubclassDlgItem(IDC_SAVE_NAME, this);
    m_formats.SubclassDlgItem(IDC_SAVE_FORMAT, this);
    if (!m_bBidirGroup)
        dropBidirGroup();
    browser_controls::GrowListToTheScreen(*this, m_list);
    fillFormats();
    if (m_bFixedFormat)
        m_formats.EnableWindow(FALSE);
    // Matches the initial m_nBidirPart, which is BidirFile until another button is clicked.
    if (m_bBidirGroup)
        ::CheckDlgButton(GetSafeHwnd(), IDC_SAVE_PART_BIDIR, BST_CHECKED);
    // With a format label the list has one row that stands for no format, so there is nothing to
    // look up.
    if (m_strFormatLabel.IsEmpty())
        selectFormatRow(m_nFormat);
    m_name.LimitText(80);
    m_name.SetTitle(ProgramString(2018, "Filename:").c_str());
    browser_controls::SetButtonIcon(*this, IDC_BROWSER_UP, IDI_BROWSER_UP);
    browser_controls::SetButtonIcon(*this, IDC_BROWSER_NEW_FOLDER, IDI_BROWSER_NEW_FOLDER);
    GetDlgItem(IDOK)->EnableWindow(FALSE);
    ::SetForegroundWindow(GetSafeHwnd());
    SetWindowText(m_strTitle.IsEmpty() ? CString(ProgramString(2013, "Save As")) : m_strTitle);
    SetDlgItemText(IDC_SAVE_NAME_LABEL, CString(ProgramString(2018, "Filename:")));
    m_list.SetShowFiles(true);
    m_list.SetPath(m_strFolder + m_strName);
    m_list.Start();
    // A new file's name is not in the folder yet: the folder itself is then the place to save.
    if (m_list.GetCurrentRow() <= 0 && !m_strFolder.IsEmpty())
        m_list.Navigate(m_strFolder);
    // Returning FALSE at the end makes the dialog manager keep this focus instead of giving it to
    // the first control.
    m_list.SetFocus();
    m_name.SetWindowText(m_strName);
    ::CheckDlgButton(GetSafeHwnd(), IDC_SAVE_ALWAYS_SHOW, m_bAlwaysShow ? BST_CHECKED : BST_UNCHECKED);
    GetDlgItem(IDC_SAVE_ALWAYS_SHOW)->ShowWindow(m_bShowAlwaysShowBox ? SW_SHOW : SW_HIDE);
    // Settles the folder and the OK button, and takes over the file's name if the tree opened on a
    // file.
    update();
    CenterWindow();
    // Selecting a row from code sends no CBN_SELCHANGE, so the handler is called by hand to give
    // the name its extension. If the starting row warns, the question appears now.
    OnFormatChange();
    return FALSE;
}

// Example: with the part label at 200 and the name label at 240, the shift is 40; the controls
// below rise by 40 and the window gets 40 shorter.
void CBrowserSaveFileDuve::dropBidirGroup()
{
    // What stands below the group moves up into its place.
    const int shift = saveChildRect(*this, IDC_SAVE_NAME_LABEL).top - saveChildRect(*this, IDC_SAVE_PART_LABEL).top;
    for (int id : {IDC_SAVE_PART_LABEL, IDC_SAVE_PART_BIDIR, IDC_SAVE_PART_AB, IDC_SAVE_PART_BA})
        GetDlgItem(id)->ShowWindow(SW_HIDE);
    for (int id : {IDC_SAVE_NAME_LABEL, IDC_SAVE_NAME, IDC_SAVE_FORMAT_LABEL, IDC_SAVE_FORMAT, IDOK, IDCANCEL,
             IDC_SAVE_ALWAYS_SHOW}) {
        CRect rect = saveChildRect(*this, id);
        rect.OffsetRect(0, -shift);
        GetDlgItem(id)->MoveWindow(&rect);
    }
    CRect window;
    GetWindowRect(&window);
    // SWP_NOMOVE makes the two zero coordinates ignored; only the height changes.
    SetWindowPos(nullptr, 0, 0, window.Width(), window.Height() - shift, SWP_NOMOVE | SWP_NOZORDER);
}

void CBrowserSaveFileDuve::fillFormats()
{
    m_formats.ResetContent();
    m_rows.clear();
    if (!m_strFormatLabel.IsEmpty()) {
        m_formats.SetItemData(m_formats.AddString(m_strFormatLabel), 0);
    } else {
        // Each row's item data ties a list entry to its SaveFormatRow, so lookups don't depend on
        // the order of the list.
        m_rows = SaveFormatRowsFor(IsOwnMachine(), m_bRestricted, m_bBidirFile);
        for (const auto& row : m_rows)
            m_formats.SetItemData(m_formats.AddString(CString(ProgramString(row.textId, row.text))),
                static_cast<DWORD_PTR>(row.itemData));
    }
    m_formats.SetCurSel(0);
}

// If no row carries the format, the selection stays where it was, which is row 0 after
// fillFormats().
void CBrowserSaveFileDuve::selectFormatRow(ESaveFormat format)
{
    const auto wanted = static_cast<DWORD_PTR>(SaveFormatItemData(format));
    for (int i = 0; i < m_formats.GetCount(); ++i)
        if (m_formats.GetItemData(i) == wanted)
            m_formats.SetCurSel(i);
}

void CBrowserSaveFileDuve::OnFormatChange()
{
    if (!m_strFormatLabel.IsEmpty())
        return;
    const int selected = m_formats.GetCurSel();
    const SaveFormatRow* row = nullptr;
    for (const auto& each : m_rows)
        if (selected >= 0 && static_cast<DWORD_PTR>(each.itemData) == m_formats.GetItemData(selected))
            row = &each;
    // Reached with no selection or with an entry that matches no row; format and name then stay
    // unchanged.
    if (!row)
        return;
    if (row->warns) {
        CFont font;
        font.CreatePointFont(90, "Tahoma");
        CMultlangMessageBox box(ProgramString(5075,
                                    "If you save this data in a format other than the QVT-290 format, some of the data "
                                    "may be lost.")
                                    .c_str(),
            nullptr, MB_OKCANCEL, 0, &font, nullptr);
        // m_nFormat still holds the previous format here, since it is assigned only after the user
        // agrees. Putting the old row back raises no notification, so the question is not asked
        // twice.
        if (box.DoModal(this) == IDCANCEL) {
            selectFormatRow(m_nFormat);
            return;
        }
    }
    m_nFormat = row->format;
    applyExtension(row->extension);
}

void CBrowserSaveFileDuve::applyExtension(const CString& extension)
{
    // The edit wins over m_strName because it may hold typing not stored yet; an emptied edit
    // falls back to the last stored name.
    CString name = m_name.GetWindowText();
    if (name.IsEmpty())
        name = m_strName;
    m_strName = ReplaceExtension(name, extension);
    m_name.SetWindowText(m_strName);
    // Keeps extension() in step with the name, so the getters don't add the previous format's
    // extension.
    m_strFilter = extension;
}

void CBrowserSaveFileDuve::choosePart(int part, const char* extension)
{
    applyExtension(extension);
    m_nBidirPart = part;
}

bool CBrowserSaveFileDuve::nameAccepted() const
{
    return folder_entries::IsValidBrowserName(m_name.GetWindowText());
}

// No selection or the root gives an empty folder and a disabled OK. The folder is written back
// even when empty, so m_strFolder follows the tree and not the caller's SetFolder().
void CBrowserSaveFileDuve::update()
{
    const STRUCTDIRECTORY* entry = m_list.GetCurrentEntry();
    CString folder;
    bool enable = false;
    if (entry && entry->type != STRUCTDIRECTORY::Root) {
        // Tapping a file offers its name for overwriting and takes the folder it lies in.
        if (entry->type == STRUCTDIRECTORY::File) {
            m_name.SetWindowText(entry->name);
            entry = entry->parent;
        }
        // Climbs to the drive, or to the topmost node if no drive is met, because free space is
        // asked of the drive.
        const STRUCTDIRECTORY* drive = entry;
        while (drive->parent && !drive->isDrive())
            drive = drive->parent;
        // A drive that does not answer gives no folder.
        if (!m_list.FreeSpace(CBigQvtListCtrlDuve::PathOf(drive)).IsEmpty() && m_list.GetCurrentEntry())
            folder = CString(CBigQvtListCtrlDuve::PathOf(entry));
        enable = !folder.IsEmpty() && nameAccepted();
    }
    GetDlgItem(IDOK)->EnableWindow(enable);
    m_strFolder = folder;
    browser_controls::ShowPath(*this, IDC_SAVE_PATH, folder, kSavePathWidth);
}

LRESULT CBrowserSaveFileDuve::OnRowTapped(WPARAM, LPARAM)
{
    update();
    return 0;
}

LRESULT CBrowserSaveFileDuve::OnRowDoubleTapped(WPARAM, LPARAM)
{
    if (GetDlgItem(IDOK)->IsWindowEnabled() && nameAccepted())
        OnOK();
    return 0;
}

void CBrowserSaveFileDuve::OnNameChange()
{
    // A path on display stands for a chosen folder. Without one OK is left alone, and a valid name
    // can't enable it.
    if (!GetDlgItem(IDC_SAVE_PATH)->GetWindowText().IsEmpty())
        GetDlgItem(IDOK)->EnableWindow(nameAccepted());
}

void CBrowserSaveFileDuve::OnUp()
{
    m_list.Up();
    update();
}

void CBrowserSaveFileDuve::OnNewFolder()
{
    CBrowserCreateDirectoryDuve create(this);
    // Where the user is in the tree, which the path set before the dialog may no longer say.
    create.SetPath(m_list.CurrentFolderPath());
    const INT_PTR result = create.DoModal();
    // Focus goes back to the tree whether or not a folder was created.
    m_list.SetFocus();
    if (result != IDOK)
        return;
    m_list.SetPath(create.GetPath());
    m_list.Refresh();
    update();
}

void CBrowserSaveFileDuve::OnOK()
{
    if (!GetDlgItem(IDOK)->IsWindowEnabled())
        return;
    // The check box and the typed name are copied only on acceptance; Cancel leaves m_bAlwaysShow
    // as the caller set it.
    m_bAlwaysShow = ::IsDlgButtonChecked(GetSafeHwnd(), IDC_SAVE_ALWAYS_SHOW) == BST_CHECKED;
    m_strName = m_name.GetWindowText();
    EndDialog(IDOK);
}
