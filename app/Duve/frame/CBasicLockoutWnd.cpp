/*
 * A lockout runs as a chain of messages the frame posts to itself. OnShellLockout looks for a
 * pop-up of the frame, tries one way of closing it and posts the message again with the next step
 * in its second parameter. When no pop-up but the lockout dialog is left, it posts the request
 * that opens that dialog, or ends the dialog if the lockout is over. Posting lets a closing
 * dialog's own message loop finish before the next look.
 */
#include "app/Duve/frame/CBasicLockoutWnd.h"

#include "app/Duve/frame/CLockout.h"
#include "platform/controls/DialogApi.h"
#include "platform/shell/ShellProtocol.h"
#include "platform/win/WinApi.h"

#include <string>

namespace {

// A pop-up of the frame: a window that is not a child, whose owner or parent chain reaches it.
bool descendsFrom(HWND window, HWND frame)
{
    if (!window || (GetWindowLongW(window, GWL_STYLE) & WS_CHILD))
        return false;
    for (HWND step = window; step; step = GetParent(step)) {
        if (step == frame)
            return true;
        // GetParent returns an owner only for WS_POPUP windows, so the owner is also asked for
        // directly; this finds an overlapped window owned by the frame.
        if (GetWindow(step, GW_OWNER) == frame)
            return true;
    }
    return false;
}

struct PopupSearch {
    HWND frame = nullptr;
    HWND last = nullptr;
};

BOOL findPopup(HWND candidate, LPARAM context)
{
    auto& search = *reinterpret_cast<PopupSearch*>(context);
    if (candidate != search.frame && IsWindowVisible(candidate) && descendsFrom(candidate, search.frame))
        search.last = candidate;
    // TRUE continues the enumeration, so a later match replaces an earlier one.
    return TRUE;
}

bool isDialogBox(HWND window)
{
    char16_t name[64] = {};
    GetClassNameW(window, name, 64);
    // "#32770" is the system's window class for dialog boxes.
    return std::u16string(name) == u"#32770";
}

} // namespace

BEGIN_MESSAGE_MAP(CBasicLockoutWnd, CBasicIpcWnd)
    ON_MESSAGE(shell::kLockoutMessage, OnShellLockout)
    ON_MESSAGE(shell::kShowLockoutMessage, ShowLockoutDialog)
END_MESSAGE_MAP()

CBasicLockoutWnd::~CBasicLockoutWnd()
{
    delete m_pLockout;
}

LRESULT CBasicLockoutWnd::SetLockout(BOOL lock)
{
    // The flag covers just the synchronous call below; steps posted from there pass the check
    // through m_bClosingDialogs.
    m_bSelfLockout = true;
    const auto result = SendMessage(shell::kLockoutMessage, lock, 0);
    m_bSelfLockout = false;
    return result;
}

HWND CBasicLockoutWnd::LastActivePopup() const
{
    HWND active = ::GetActiveWindow();
    if (active && active != m_hWnd && descendsFrom(active, m_hWnd))
        return active;
    PopupSearch search{ m_hWnd, nullptr };
    EnumWindows(&findPopup, reinterpret_cast<LPARAM>(&search));
    return search.last ? search.last : m_hWnd;
}

LRESULT CBasicLockoutWnd::OnShellLockout(WPARAM lock, LPARAM step)
{
    // A lockout starts from the shell (or the frame itself); its own re-posted steps follow.
    if (!m_bClosingDialogs && !m_bSelfLockout && !IsShellTrusted())
        return 0;
    HWND popup = LastActivePopup();
    const bool lockoutShown = m_pLockout && m_pLockout->m_hWnd == popup;
    if (!lockoutShown && popup != m_hWnd && descendsFrom(popup, m_hWnd)) {
        // A pop-up that is not a dialog box is sent nothing; the message is posted again with step
        // 0 until that window is gone.
        LPARAM next = 0;
        if (isDialogBox(popup)) {
            LPARAM current = step;
            // A different pop-up restarts at Cancel, whatever step arrived. A dialog that stays
            // open gets Cancel at step 0, OK at step 1 and EndDialog at step 2, then begins again
            // at 0.
            if (popup != m_hClosing) {
                m_hClosing = popup;
                current = 0;
            }
            if (current == 0) {
                ::SendMessageW(popup, WM_COMMAND, IDCANCEL, 0);
                next = 1;
            } else if (current == 1) {
                ::SendMessageW(popup, WM_COMMAND, IDOK, 0);
                next = 2;
            } else {
                ::EndDialog(popup, 0);
                next = 0;
            }
        }
        m_bClosingDialogs = true;
        PostMessage(shell::kLockoutMessage, lock, next);
        return 1;
    }
    m_bClosingDialogs = false;
    // The dialog is opened by a posted message because DoModal does not return until the dialog
    // ends, and the sender would wait that long for its answer.
    if (lock)
        PostMessage(shell::kShowLockoutMessage);
    else
        EndLockoutDialog();
    return 0;
}

LRESULT CBasicLockoutWnd::ShowLockoutDialog(WPARAM, LPARAM)
{
    if (!IsWindow(m_hWnd))
        return 1;
    EndLockoutDialog();
    CSingleLock guard(&m_lockoutLock, TRUE);
    m_bDialogShown = true;
    m_pLockout = new CLockout(this);
    m_pLockout->DoModal();
    delete m_pLockout;
    m_pLockout = nullptr;
    m_bDialogShown = false;
    return 1;
}

void CBasicLockoutWnd::EndLockoutDialog()
{
    if (!m_bDialogShown)
        return;
    // Cleared before EndDialog, so a second call returns at once.
    m_bDialogShown = false;
    if (m_pLockout && m_pLockout->m_hWnd)
        m_pLockout->EndDialog(0);
}
