/*
 * Runs the common open and save dialogs over one OPENFILENAMEW record whose text pointers lead
 * into members of the object. DoModal passes the object along in lCustData, and the hook uses it
 * to subclass the dialog and to turn its notifications into handler calls. While the window is
 * attached, the path getters ask it by message; afterwards they read what the dialog left in the
 * record.
 */
#include "platform/framework/CFileDialog.h"

#include "platform/com/Bstr.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CFileDialog, CDialog)

namespace {

// Room for a multiple choice of a few hundred names.
constexpr std::size_t kFileRoom = 32768;
constexpr std::size_t kTitleRoom = 260;

} // namespace

CFileDialog::CFileDialog(BOOL openFileDialog, LPCTSTR defaultExtension, LPCTSTR fileName, DWORD flags,
                         LPCTSTR filter, CWnd* parent)
    : m_openFileDialog(openFileDialog), m_file(kFileRoom, u'\0'), m_title(kTitleRoom, u'\0')
{
    m_pParentWnd = parent;
    // Both flags are forced on, because hookProcedure is called only with the hook flag and
    // expects Explorer style notifications.
    m_ofn.Flags = flags | OFN_EXPLORER | OFN_ENABLEHOOK;
    if (defaultExtension) {
        // The record keeps a bare pointer, so the converted text has to live in a member.
        m_defaultExtension = utf8ToUtf16(defaultExtension);
        m_ofn.lpstrDefExt = m_defaultExtension.c_str();
    }
    if (fileName) {
        auto name = utf8ToUtf16(fileName);
        // The buffer starts out all NULs and one is left over, so a name that is too long is cut
        // but still terminated.
        std::copy_n(name.begin(), std::min(name.size(), kFileRoom - 1), m_file.begin());
    }
    if (filter) {
        m_filter = utf8ToUtf16(filter);
        // "Text|*.txt" becomes two strings parted by a NUL. The NUL pushed next, with the one
        // c_str supplies, gives the double NUL that ends the list. The pointer is taken last
        // because push_back may move the text.
        std::replace(m_filter.begin(), m_filter.end(), u'|', u'\0');
        m_filter.push_back(u'\0');
        m_ofn.lpstrFilter = m_filter.c_str();
    }
    m_ofn.lpstrFile = m_file.data();
    m_ofn.nMaxFile = static_cast<DWORD>(kFileRoom);
    m_ofn.lpstrFileTitle = m_title.data();
    m_ofn.nMaxFileTitle = static_cast<DWORD>(kTitleRoom);
}

UINT_PTR CFileDialog::hookProcedure(HWND hwnd, UINT message, WPARAM, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        auto* dialog = reinterpret_cast<CFileDialog*>(reinterpret_cast<const OPENFILENAMEW*>(lParam)->lCustData);
        // In Explorer style the hook receives a child window; the dialog itself is its parent.
        dialog->SubclassWindow(::GetParent(hwnd));
        return TRUE;
    }
    if (message != WM_NOTIFY)
        return 0;
    const auto* note = reinterpret_cast<const OFNOTIFYW*>(lParam);
    auto* dialog = reinterpret_cast<CFileDialog*>(note->lpOFN->lCustData);
    switch (note->hdr.code) {
    case CDN_INITDONE:
        dialog->OnInitDone();
        return 0;
    case CDN_SELCHANGE:
        dialog->OnFileNameChange();
        return 0;
    case CDN_FOLDERCHANGE:
        dialog->OnFolderChange();
        return 0;
    case CDN_TYPECHANGE:
        dialog->OnTypeChange();
        return 0;
    case CDN_FILEOK:
        // Zero from OnFileNameOK accepts the choice. Anything else stores 1 as the message result,
        // which keeps the dialog open.
        if (!dialog->OnFileNameOK())
            return 0;
        ::SetWindowLongPtrW(hwnd, DWLP_MSGRESULT, 1);
        return TRUE;
    default:
        return 0;
    }
}

INT_PTR CFileDialog::DoModal()
{
    m_ofn.hwndOwner = m_pParentWnd ? m_pParentWnd->GetSafeHwnd() : nullptr;
    m_ofn.lpfnHook = &CFileDialog::hookProcedure;
    m_ofn.lCustData = reinterpret_cast<LPARAM>(this);
    auto chosen = m_openFileDialog ? ::GetOpenFileNameW(&m_ofn) : ::GetSaveFileNameW(&m_ofn);
    // Detaching makes GetSafeHwnd null, which switches the getters over to the record.
    if (GetSafeHwnd())
        UnsubclassWindow();
    return chosen ? IDOK : IDCANCEL;
}

// The common dialog ends itself and keeps the choice.
void CFileDialog::OnOK()
{
    Default();
}

// Left to the dialog's own procedure, as in OnOK, so that it ends itself and GetOpenFileNameW or
// GetSaveFileNameW can return.
void CFileDialog::OnCancel()
{
    Default();
}

CString CFileDialog::askDialog(UINT message) const
{
    std::u16string text(kFileRoom, u'\0');
    auto needed = ::SendMessageW(GetSafeHwnd(), message, text.size(), reinterpret_cast<LPARAM>(text.data()));
    // The count includes the closing NUL: "/tmp/a" reports 7 and is resized to 6. A failure, or a
    // text larger than the buffer, gives an empty string.
    if (needed <= 0 || static_cast<std::size_t>(needed) > text.size())
        return CString();
    text.resize(static_cast<std::size_t>(needed) - 1);
    return CString(std::u16string_view(text));
}

CString CFileDialog::GetPathName() const
{
    if (GetSafeHwnd())
        return askDialog(CDM_GETFILEPATH);
    return CString(m_ofn.lpstrFile);
}

CString CFileDialog::GetFileName() const
{
    if (GetSafeHwnd())
        return askDialog(CDM_GETSPEC);
    std::u16string_view path(m_ofn.lpstrFile);
    // The offset is clamped because substr throws when it starts beyond the end.
    return CString(path.substr(std::min<std::size_t>(m_ofn.nFileOffset, path.size())));
}

CString CFileDialog::GetFileExt() const
{
    auto name = GetFileName();
    // Only the last dot counts: "a.tar.gz" has the extension "gz" and, in GetFileTitle, the title
    // "a.tar".
    auto dot = name.ReverseFind('.');
    return dot < 0 ? CString() : name.Mid(dot + 1);
}

CString CFileDialog::GetFileTitle() const
{
    auto name = GetFileName();
    auto dot = name.ReverseFind('.');
    return dot < 0 ? name : name.Left(dot);
}

CString CFileDialog::GetFolderPath() const
{
    if (GetSafeHwnd())
        return askDialog(CDM_GETFOLDERPATH);
    std::u16string_view path(m_ofn.lpstrFile);
    auto offset = std::min<std::size_t>(m_ofn.nFileOffset, path.size());
    // With the single path "/tmp/a.txt" the name starts at 5, so 4 characters, "/tmp", remain. For
    // "/a" the offset is 1 and the root slash is kept.
    return CString(path.substr(0, offset > 1 ? offset - 1 : offset));
}

POSITION CFileDialog::GetStartPosition() const
{
    return m_ofn.lpstrFile && m_ofn.lpstrFile[0] ? positionOfIndex(0) : nullptr;
}

// One full path, or the folder then the names, each ended by a NUL and the whole by another.
CString CFileDialog::GetNextPathName(POSITION& position) const
{
    if (!position)
        return CString();
    const char16_t* text = m_ofn.lpstrFile;
    std::u16string_view first(text);
    // Text after the first NUL means a folder followed by names; a single path has another NUL
    // there.
    bool several = (m_ofn.Flags & OFN_ALLOWMULTISELECT) && text[first.size() + 1] != 0;
    if (!several) {
        position = nullptr;
        return CString(first);
    }
    // Position 0 is the start, later ones are offsets into the buffer. In "/tmp\0a\0b\0\0" the
    // first call moves from 0 to 5, returns "/tmp/a" and leaves 7; the second returns "/tmp/b",
    // finds a NUL at 9 and leaves null.
    auto at = indexOfPosition(position);
    if (at == 0)
        at = first.size() + 1;
    std::u16string_view name(text + at);
    auto next = at + name.size() + 1;
    position = text[next] ? positionOfIndex(next) : nullptr;
    std::u16string folder(first);
    // A root folder already ends in a slash and gets no second one.
    if (folder.empty() || folder.back() != u'/')
        folder += u'/';
    return CString(folder + std::u16string(name));
}

// Needs the dialog's window, so it belongs in OnInitDone or a later handler, not before DoModal.
// Null text is sent as an empty string.
void CFileDialog::SetControlText(int id, LPCTSTR text)
{
    auto wide = utf8ToUtf16(text ? text : "");
    ::SendMessageW(GetSafeHwnd(), CDM_SETCONTROLTEXT, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(wide.c_str()));
}

void CFileDialog::HideControl(int id)
{
    ::SendMessageW(GetSafeHwnd(), CDM_HIDECONTROL, static_cast<WPARAM>(id), 0);
}

void CFileDialog::SetDefExt(LPCTSTR extension)
{
    // Changes only the running dialog; m_defaultExtension and the record keep the constructor's
    // value.
    auto wide = utf8ToUtf16(extension ? extension : "");
    ::SendMessageW(GetSafeHwnd(), CDM_SETDEFEXT, 0, reinterpret_cast<LPARAM>(wide.c_str()));
}
