#pragma once
// The frame's side of the shell protocol: finding the shell, answering it, reporting status and
// telling it when the application leaves. Only the user's registered shell is listened to: a
// window that is not the registered shell cannot make itself the shell, close the frame or lock
// it out.

#include "app/Duve/frame/CBasicConfigWnd.h"

#include <string_view>

class CBasicCommWnd : public CBasicConfigWnd {
public:
    virtual BOOL RegisterShellMessages();
    virtual void CloseApplication() { PostMessage(WM_CLOSE); }
    virtual BOOL IsShell() { return FALSE; }

    void FindShellWindow();
    BOOL HasShell() const { return m_hShellWnd != nullptr; }
    HWND GetShellWindow() const { return m_hShellWnd; }
    LRESULT SendToShell(UINT message, WPARAM wParam, LPARAM lParam);
    void PostToShell(UINT message, WPARAM wParam, LPARAM lParam);
    // Sends the status record when status reports are on and a shell is known; its answer, else 0.
    LRESULT SendStatusToShell(int value, std::string_view text);
    void EnableShellStatus() { m_bReportStatus = TRUE; }

protected:
    virtual LRESULT OnFrameReady(WPARAM, LPARAM);
    virtual LRESULT OnCheckForApplication(WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnCheckForShell(WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnGeneralCommunicationNotify(WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnCloseRequest(WPARAM wParam, LPARAM lParam);

    int OnCreate(LPCREATESTRUCT cs);
    void OnDestroy();
    LRESULT OnSlotQuery(WPARAM, LPARAM);
    LRESULT OnShellClose(WPARAM, LPARAM);
    LRESULT OnCloseRequestMessage(WPARAM wParam, LPARAM lParam) { return OnCloseRequest(wParam, lParam); }
    LRESULT OnFrameReadyMessage(WPARAM wParam, LPARAM lParam) { return OnFrameReady(wParam, lParam); }
    LRESULT OnCheckForApplicationMessage(WPARAM wParam, LPARAM lParam) { return OnCheckForApplication(wParam, lParam); }
    LRESULT OnCheckForShellMessage(WPARAM wParam, LPARAM lParam) { return OnCheckForShell(wParam, lParam); }
    LRESULT OnGeneralCommunicationNotifyMessage(WPARAM wParam, LPARAM lParam)
    {
        return OnGeneralCommunicationNotify(wParam, lParam);
    }
    // Whether the shell is known and still the user's registered shell: the shell's commands are
    // taken only then.
    bool IsShellTrusted() const;

    HWND m_hShellWnd = nullptr;
    BOOL m_bReportStatus = FALSE;

    DECLARE_MESSAGE_MAP()
};
