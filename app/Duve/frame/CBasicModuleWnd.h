#pragma once
// The frame as one of the platform's module applications: its slot, the shell's messages that
// bring it forward or ask it to log, and the platform object (which has no behaviour in this
// program).

#include "app/Duve/frame/CBasicFrameWnd.h"

class CBasicModuleWnd : public CBasicFrameWnd {
public:
    // The running application's slot ("SLOT:"), -1 without one.
    static int GetSlot();

protected:
    virtual void OnActivateFromShell() { }

    int OnCreate(LPCREATESTRUCT cs);
    LRESULT OnShellNothing(WPARAM, LPARAM) { return 1; }
    LRESULT OnShellActivate(WPARAM, LPARAM);
    LRESULT OnShellLogCode(WPARAM code, LPARAM);
    LRESULT OnShellLogText(WPARAM code, LPARAM text);

    DECLARE_MESSAGE_MAP()
};
