#include "ruro/Ruro/CBasicDialog.h"

#include "ruro/Ruro/ContextHelp.h"

#include "platform/com/Bstr.h"
#include "platform/framework/CWinApp.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CBasicDialog, CDialog)
    ON_MESSAGE(WM_HELPHITTEST, OnHelpHitTest)
END_MESSAGE_MAP()

LRESULT CBasicDialog::OnHelpHitTest(WPARAM, LPARAM lParam) { return ruroHelpHitTest(this, lParam); }

BOOL CBasicDialog::EnumChildProc(HWND hwnd, LPARAM point) { return ruroHelpEnumChildProc(hwnd, point); }

namespace {

std::string classNameOf(HWND window)
{
    // Long enough for any class name: a short buffer cut "msctls_progress32".
    char16_t name[256] = {};
    int length = ::GetClassNameW(window, name, 256);
    return CString(std::u16string_view(name, static_cast<std::size_t>(std::max(length, 0)))).str();
}

RECT rectInParent(HWND child, HWND parent)
{
    RECT rect{};
    ::GetWindowRect(child, &rect);
    POINT corners[2] = {{rect.left, rect.top}, {rect.right, rect.bottom}};
    ::MapWindowPoints(nullptr, parent, corners, 2);
    return {corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

} // namespace

BOOL CBasicDialog::Create(UINT templateId, CWnd* parent)
{
    BOOL created = CDialog::Create(templateId, parent);
    if (created)
        SetWindowContextHelpId(templateId + 0x20000);
    return created;
}

INT_PTR CBasicDialog::DoModal()
{
    m_bTranslateAccel = FALSE;
    return CDialog::DoModal();
}

BOOL CBasicDialog::PreTranslateMessage(MSG* msg)
{
    if (CWnd* main = AfxGetMainWnd(); main && main->GetSafeHwnd())
        main->SendMessage(RURO_WM_MESSAGE_ECHO, msg->message, 0);
    return CDialog::PreTranslateMessage(msg);
}

BOOL CBasicDialog::RegisterChild(CWnd* window, int createMode)
{
    if (!window || !window->GetSafeHwnd())
        return FALSE;
    CChildInfo info;
    info.nID = window->GetDlgCtrlID();
    info.nCreateMode = createMode;
    info.pWnd = window;
    info.strClass = classNameOf(window->GetSafeHwnd());
    m_arrChilds.push_back(std::move(info));
    return TRUE;
}

BOOL CBasicDialog::UnRegisterChild(CWnd* window)
{
    if (!window || !window->GetSafeHwnd())
        return FALSE;
    int id = window->GetDlgCtrlID();
    auto found = std::ranges::find(m_arrChilds, id, &CChildInfo::nID);
    if (found == m_arrChilds.end())
        return FALSE;
    m_arrChilds.erase(found);
    return TRUE;
}

void CBasicDialog::DestroyChilds()
{
    if (m_bChildsDestroyed)
        return;
    std::vector<CChildInfo> found;
    HWND previous = nullptr;
    for (HWND child = ::GetWindow(GetSafeHwnd(), GW_CHILD); child; previous = child, child = ::GetWindow(child, GW_HWNDNEXT)) {
        int id = ::GetDlgCtrlID(child);
        auto entry = std::ranges::find(m_arrChilds, id, &CChildInfo::nID);
        if (entry == m_arrChilds.end())
            continue;
        CChildInfo info = *entry;
        info.nPrevID = previous ? ::GetDlgCtrlID(previous) : 0;
        info.rect = rectInParent(child, GetSafeHwnd());
        info.hFont = reinterpret_cast<HFONT>(::SendMessageW(child, WM_GETFONT, 0, 0));
        info.dwStyle = static_cast<DWORD>(::GetWindowLongW(child, GWL_STYLE));
        info.dwExStyle = static_cast<DWORD>(::GetWindowLongW(child, GWL_EXSTYLE));
        info.strText = CWnd::FromHandle(child)->GetWindowText();
        found.push_back(std::move(info));
    }
    m_arrChilds.clear();
    for (auto& info : found) {
        if (CWnd* control = GetDlgItem(info.nID))
            control->DestroyWindow();
        m_arrChilds.push_back(std::move(info));
    }
    m_bChildsDestroyed = TRUE;
}

void CBasicDialog::RestoreChilds()
{
    if (!m_bChildsDestroyed)
        return;
    for (const auto& info : m_arrChilds) {
        if (::GetDlgItem(GetSafeHwnd(), info.nID))
            continue;
        const RECT& r = info.rect;
        if (info.nCreateMode == kRecreateThroughObject && info.pWnd) {
            info.pWnd->CreateEx(info.dwExStyle, info.strClass.c_str(), info.strText, info.dwStyle, r.left, r.top,
                r.right - r.left, r.bottom - r.top, GetSafeHwnd(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(info.nID)));
            info.pWnd->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(info.hFont), TRUE);
            continue;
        }
        ::CreateWindowExW(info.dwExStyle, utf8ToUtf16(info.strClass).c_str(), utf8ToUtf16(info.strText.str()).c_str(),
            info.dwStyle, r.left, r.top, r.right - r.left, r.bottom - r.top, GetSafeHwnd(),
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(info.nID)), nullptr, nullptr);
        ::SendMessageW(::GetDlgItem(GetSafeHwnd(), info.nID), WM_SETFONT, reinterpret_cast<WPARAM>(info.hFont), TRUE);
    }
    for (const auto& info : m_arrChilds) {
        HWND control = ::GetDlgItem(GetSafeHwnd(), info.nID);
        HWND after = info.nPrevID ? ::GetDlgItem(GetSafeHwnd(), info.nPrevID) : nullptr;
        ::SetWindowPos(control, after ? after : HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    }
    m_bChildsDestroyed = FALSE;
}
