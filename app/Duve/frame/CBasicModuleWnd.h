#pragma once
// The frame as one of the platform's module applications: its slot, the shell's messages that
// bring it forward or ask it to log, and the platform object (which has no behaviour in this
// program).

#include "app/Duve/frame/CBasicFrameWnd.h"
#include "app/Duve/frame/CPlatform.h"

class CBasicModuleWnd : public CBasicFrameWnd {
public:
    // Without the shell and with a slot the platform is opened, and scanned when asked
    // ("SCANHARD") or opened; closed again on the same condition.
    CBasicModuleWnd();
    ~CBasicModuleWnd() override;

    // The running application's slot ("SLOT:"), -1 without one.
    static int GetSlot();
    CPlatform& GetPlatform() { return m_platform; }

protected:
    virtual void OnActivateFromShell() { }

    int OnCreate(LPCREATESTRUCT cs);
    void OnDestroy();
    LRESULT OnShellNothing(WPARAM, LPARAM) { return 1; }
    LRESULT OnShellActivate(WPARAM, LPARAM);
    LRESULT OnShellLogCode(WPARAM code, LPARAM);
    LRESULT OnShellLogText(WPARAM code, LPARAM text);

    CPlatform m_platform;

    DECLARE_MESSAGE_MAP()

private:
    static bool OpensPlatform();
    // Slots the platform registers module windows for.
    static bool IsModuleSlot(int slot) { return slot != -1 && slot < 27; }
};
