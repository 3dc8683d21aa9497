#pragma once
// The 39-pixel strip between the graph and the data view that holds the zoom and trace
// navigators. It passes the navigators' zoom-mode and refresh requests on to the main frame.

#include "platform/framework/CView.h"

class CGraphWnd;

class CDataManagerView : public CView {
    DECLARE_DYNCREATE(CDataManagerView)

public:
    static constexpr UINT kZoomModeMessage = 0x6EB;
    static constexpr UINT kRefreshPageMessage = 0x6EC;

    virtual void SetGraphWnd(CGraphWnd* graph) { m_pGraph = graph; }
    virtual void SetNotifyWindow(HWND window) { m_hNotify = window; }
    virtual void EnableFollowButton(BOOL) { }
    virtual void SetFollowButton(BOOL) { }
    virtual void EnableZoomButtons(BOOL, BOOL) { }
    virtual void UpdateTraceNavigator() { }
    virtual void ShowTraceNavigator(BOOL show) { m_bTraceNavigatorOn = show ? 1 : 0; }
    // Without a trace navigator the answer is whether it is switched on.
    virtual BOOL SetTraceNavigatorLocked(BOOL) { return m_bTraceNavigatorOn; }

    CGraphWnd* GetGraphWnd() const { return m_pGraph; }
    HWND GetNotifyWindow() const { return m_hNotify; }
    BYTE IsTraceNavigatorOn() const { return m_bTraceNavigatorOn; }

protected:
    void OnDraw(CDC*) override { }
    int OnCreate(LPCREATESTRUCT cs);
    BOOL OnEraseBkgnd(CDC* dc);
    LRESULT OnNavigatorMessage(WPARAM wParam, LPARAM lParam);

    CGraphWnd* m_pGraph = nullptr;
    HWND m_hNotify = nullptr;
    BYTE m_bTraceNavigatorOn = 1;

    DECLARE_MESSAGE_MAP()
};
