/*
 * Keeps one state in step with the tree and the name field: the place for the new folder, in
 * m_strPath, and whether OK may be pressed. Taps and the Up button go through update(), which asks
 * the drive for its free space and takes the place from the current entry; typing only checks the
 * name again. OnOK joins place and name, has makeFolder create the folder, and leaves the result
 * in m_strPath for the caller.
 */
#include "app/Duve/files/CBrowserCreateDirectoryDuve.h"

#include "app/Duve/core/CLastErrorMessage.h"
#include "app/Duve/core/ProgramStrings.h"
#include "app/Duve/files/BrowserControls.h"
#include "app/Duve/files/FileBrowsersResource.h"
#include "platform/com/LastError.h"
#include "platform/com/WindowsError.h"

#include <cerrno>
#include <filesystem>
#include <sys/stat.h>

BEGIN_MESSAGE_MAP(CBrowserCreateDirectoryDuve, CDialog)
    ON_MESSAGE(CBigListCtrlDuve::kRowTapped, OnRowTapped)
    ON_MESSAGE(CBigListCtrlDuve::kRowDoubleTapped, OnRowDoubleTapped)
    ON_BN_CLICKED(IDC_BROWSER_UP, OnUp)
    ON_EN_CHANGE(IDC_CREATE_NAME, OnNameChange)
END_MESSAGE_MAP()

namespace {

constexpr int kCreatePathWidth = 305;

} // namespace

CBrowserCreateDirectoryDuve::CBrowserCreateDirectoryDuve(CWnd* parent) : CDialog(IDD_CREATE_DIRECTORY, parent) { }

BOOL CBrowserCreateDirectoryDuve::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_list.SubclassDlgItem(IDC_CREATE_LIST, this);
    m_name.SubclassDlgItem(IDC_CREATE_NAME, this);
    browser_controls::GrowListToTheScreen(*this, m_list);
    m_name.LimitText(80);
    m_name.SetTitle(ProgramString(1051, "Directory Name:").c_str());
    browser_controls::SetButtonIcon(*this, IDC_BROWSER_UP, IDI_BROWSER_UP);
    GetDlgItem(IDOK)->EnableWindow(FALSE);
    CenterWindow();
    ::SetForegroundWindow(GetSafeHwnd());
    SetWindowText(m_strTitle.IsEmpty() ? CString(ProgramString(2010, "Create Directory")) : m_strTitle);
    // Files are switched off and the path is set before Start, because Start builds the tree from
    // both.
    m_list.SetShowFiles(false);
    m_list.SetPath(m_strPath);
    m_list.Start();
    m_name.SetFocus();
    update();
    // FALSE keeps the focus on the name field; TRUE would let the dialog move it to its first
    // control.
    return FALSE;
}

bool CBrowserCreateDirectoryDuve::nameAccepted() const
{
    return folder_entries::IsValidBrowserName(m_name.GetWindowText());
}

// An empty m_strPath means that no folder can be made here: the root is current, or the drive gave
// no free space. OK follows from that and from the name.
void CBrowserCreateDirectoryDuve::update()
{
    const STRUCTDIRECTORY* entry = m_list.GetCurrentEntry();
    CString path;
    CString free;
    if (entry && entry->type != STRUCTDIRECTORY::Root) {
        const STRUCTDIRECTORY* drive = entry;
        while (drive->parent && !drive->isDrive())
            drive = drive->parent;
        free = m_list.FreeSpace(CBigQvtListCtrlDuve::PathOf(drive));
        // The tree may have moved up from a drive that does not answer.
        entry = m_list.GetCurrentEntry();
        if (!free.IsEmpty() && entry)
            path = CString(CBigQvtListCtrlDuve::PathOf(entry));
    }
    SetDlgItemText(IDC_CREATE_FREE, free);
    GetDlgItem(IDOK)->EnableWindow(!path.IsEmpty() && nameAccepted());
    m_strPath = path;
    browser_controls::ShowPath(*this, IDC_CREATE_PATH, path, kCreatePathWidth);
}

LRESULT CBrowserCreateDirectoryDuve::OnRowTapped(WPARAM, LPARAM)
{
    update();
    return 0;
}

LRESULT CBrowserCreateDirectoryDuve::OnRowDoubleTapped(WPARAM, LPARAM)
{
    if (GetDlgItem(IDOK)->IsWindowEnabled() && nameAccepted())
        OnOK();
    return 0;
}

void CBrowserCreateDirectoryDuve::OnUp()
{
    m_list.Up();
    update();
}

// Goes by the path on display instead of calling update(), so a keystroke does not query the drive
// and cannot bring up its retry prompt.
void CBrowserCreateDirectoryDuve::OnNameChange()
{
    if (!GetDlgItem(IDC_CREATE_PATH)->GetWindowText().IsEmpty())
        GetDlgItem(IDOK)->EnableWindow(nameAccepted());
}

bool CBrowserCreateDirectoryDuve::makeFolder(const std::string& folder)
{
    for (;;) {
        if (::mkdir(folder.c_str(), 0777) == 0)
            return true;
        // errno is copied at once, since the directory check below may change it.
        const int error = errno;
        std::error_code ignored;
        // A folder already there counts as made, so OK on an existing name succeeds.
        if (error == EEXIST && std::filesystem::is_directory(folder, ignored))
            return true;
        // A file of that name is in the way: no folder can be made there.
        SetLastError(error == EEXIST ? ERROR_ACCESS_DENIED : WindowsErrorOf(error));
        CLastErrorMessage message(nullptr, true);
        message.Report();
        if (message.GetResult() != IDRETRY)
            return false;
    }
}

void CBrowserCreateDirectoryDuve::OnOK()
{
    if (m_strPath.IsEmpty() || !nameAccepted())
        return;
    // The place already ends with "/": "/data/" and "new" give "/data/new/", and mkdir gets
    // "/data/new" without the last character.
    const CString folder = m_strPath + m_name.GetWindowText() + "/";
    if (!makeFolder(folder.str().substr(0, folder.GetLength() - 1))) {
        m_name.SetFocus();
        return;
    }
    m_strPath = folder;
    EndDialog(IDOK);
}
