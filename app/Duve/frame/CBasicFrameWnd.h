#pragma once
// The first layer of the main frame: gives the focus back to the window that had it when the
// frame is activated again.

#include "platform/framework/CFrameWnd.h"

class CBasicFrameWnd : public CFrameWnd {
protected:
    void OnActivate(UINT state, CWnd* other, BOOL minimized);

    BOOL m_bRestoreFocus = TRUE;
    HWND m_hLastFocus = nullptr;

    DECLARE_MESSAGE_MAP()
};
