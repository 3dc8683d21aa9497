#pragma once
// The shell's lockout: the frame closes its dialogs one posted message at a time (Cancel, then OK,
// then ending the dialog), then shows the lockout dialog until the shell ends the lockout.

#include "app/Duve/frame/CBasicIpcWnd.h"
#include "platform/framework/CCriticalSection.h"
#include "platform/framework/CSingleLock.h"

#include <memory>

class CLockout;

class CBasicLockoutWnd : public CBasicIpcWnd {
public:
    ~CBasicLockoutWnd() override;

    virtual LRESULT SetLockout(BOOL lock);
    void EndLockoutDialog();
    bool IsLockedOut() const { return m_bDialogShown; }

    // The frame's last active pop-up: the active window when it belongs to the frame, else the
    // last visible window owned by it; the frame itself when there is none.
    HWND LastActivePopup() const;

protected:
    LRESULT OnShellLockout(WPARAM lock, LPARAM step);
    LRESULT ShowLockoutDialog(WPARAM, LPARAM);

    CCriticalSection m_lockoutLock;
    CLockout* m_pLockout = nullptr;
    bool m_bDialogShown = false;
    HWND m_hClosing = nullptr;
    // Set while the frame locks itself (SetLockout), whose request needs no shell.
    bool m_bSelfLockout = false;
    // Set while the frame's dialogs are being closed by re-posted steps.
    bool m_bClosingDialogs = false;

    DECLARE_MESSAGE_MAP()
};
