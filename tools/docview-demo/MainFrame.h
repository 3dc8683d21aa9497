#pragma once
// The demonstration's frame: a status bar with the cursor and the loss, and a static splitter
// with the summary on the left and the graph on the right. With a screenshot path it writes
// what it shows once it is up, and closes when asked to.

#include "platform/framework/CFrameWnd.h"
#include "platform/framework/CSplitterWnd.h"
#include "platform/framework/CStatusBar.h"

class CMainFrame : public CFrameWnd {
    DECLARE_DYNCREATE(CMainFrame)

public:
    static constexpr UINT WM_TAKE_SCREENSHOT = WM_APP + 1;

    CStatusBar m_wndStatusBar;
    CSplitterWnd m_wndSplitter;

protected:
    BOOL OnCreateClient(LPCREATESTRUCT cs, CCreateContext* context) override;
    int OnCreate(LPCREATESTRUCT cs);
    void OnUpdateCursor(CCmdUI* ui);
    void OnUpdateLoss(CCmdUI* ui);
    LRESULT OnTakeScreenshot(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()
};
