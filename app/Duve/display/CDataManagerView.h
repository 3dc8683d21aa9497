#pragma once
// The 39-pixel strip between the graph and the data view that holds the zoom and trace
// navigators. It passes the navigators' zoom-mode and refresh requests on to the main frame.

#include "app/Duve/display/CDialogTraceNavigator.h"
#include "app/Duve/display/CDialogZoomNav.h"
#include "platform/framework/CView.h"

#include <memory>

class CGraphWnd;
class CTraceNavigatorHost;

class CDataManagerView : public CView {
    DECLARE_DYNCREATE(CDataManagerView)

public:
    static constexpr UINT kZoomModeMessage = 0x6EB;
    static constexpr UINT kRefreshPageMessage = 0x6EC;

    CDataManagerView();
    ~CDataManagerView() override;

    virtual void SetGraphWnd(CGraphWnd* graph);
    virtual void SetNotifyWindow(HWND window) { m_hNotify = window; }
    // The frame the trace navigator steps through; the navigator is made once it is known.
    void SetNavigatorHost(CTraceNavigatorHost* host);
    virtual void EnableFollowButton(BOOL enable);
    virtual void SetFollowButton(BOOL state);
    virtual void EnableZoomButtons(BOOL enable, BOOL second);
    virtual void UpdateTraceNavigator();
    virtual void ShowTraceNavigator(BOOL show);
    // Without a trace navigator the answer is whether it is switched on.
    virtual BOOL SetTraceNavigatorLocked(BOOL locked);
    CDialogZoomNav* GetZoomNavigator() const { return m_pZoom.get(); }
    CDialogTraceNavigator* GetTraceNavigator() const { return m_pTrace.get(); }

    CGraphWnd* GetGraphWnd() const { return m_pGraph; }
    HWND GetNotifyWindow() const { return m_hNotify; }
    BYTE IsTraceNavigatorOn() const { return m_bTraceNavigatorOn; }

protected:
    void OnDraw(CDC*) override { }
    int OnCreate(LPCREATESTRUCT cs);
    BOOL OnEraseBkgnd(CDC* dc);
    LRESULT OnNavigatorMessage(WPARAM wParam, LPARAM lParam);
    void OnSize(UINT type, int cx, int cy);
    void OnDestroy();
    void CreateTraceNavigator();
    void PlacePanels();

    CGraphWnd* m_pGraph = nullptr;
    HWND m_hNotify = nullptr;
    BYTE m_bTraceNavigatorOn = 1;
    std::unique_ptr<CDialogZoomNav> m_pZoom;
    std::unique_ptr<CDialogTraceNavigator> m_pTrace;
    CTraceNavigatorHost* m_pNavigatorHost = nullptr;

    DECLARE_MESSAGE_MAP()
};
