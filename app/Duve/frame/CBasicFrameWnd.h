#pragma once
// The first layer of the main frame: gives the focus back to the window that had it when the
// frame is activated again, and answers context help for the places no child answers.

#include "platform/framework/CFrameWnd.h"

class CBasicFrameWnd : public CFrameWnd {
protected:
    void OnActivate(UINT state, CWnd* other, BOOL minimized);
    // In help mode: the topic of the smallest visible child under the point, else the frame's own,
    // as a pop-up; help mode ends.
    LRESULT OnHelpHitTest(WPARAM, LPARAM point);

    BOOL m_bRestoreFocus = TRUE;
    HWND m_hLastFocus = nullptr;

    DECLARE_MESSAGE_MAP()
};
