/*
 * Hosts two child panels: a zoom navigator made together with the window, and a trace navigator
 * made once the window, a host and the on switch are all there, in whatever order they come. The
 * graph pointer is kept, so a panel created later still gets it. Button calls are relayed to the
 * panel concerned and dropped while its window is missing, so callers need not wait for creation.
 * Requests from the panels arrive as messages and go on to the notify window.
 */
#include "app/Duve/display/CDataManagerView.h"

#include "platform/framework/CDC.h"
#include "platform/framework/CRect.h"
#include "platform/win/WinApi.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CDataManagerView, CView)

BEGIN_MESSAGE_MAP(CDataManagerView, CView)
    ON_WM_CREATE()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_DESTROY()
    ON_MESSAGE(kZoomModeMessage, OnNavigatorMessage)
    ON_MESSAGE(kRefreshPageMessage, OnNavigatorMessage)
END_MESSAGE_MAP()

CDataManagerView::CDataManagerView() = default;

CDataManagerView::~CDataManagerView() = default;

int CDataManagerView::OnCreate(LPCREATESTRUCT cs)
{
    if (CView::OnCreate(cs) == -1)
        return -1;
    ModifyStyle(0, WS_CLIPCHILDREN);
    m_pZoom = std::make_unique<CDialogZoomNav>();
    // When this fails the object stays without a window, which is why the relaying methods test
    // m_hWnd as well as the pointer.
    if (m_pZoom->Create(this)) {
        m_pZoom->SetGraph(m_pGraph);
        m_pZoom->SetMainWindow(GetTopLevelParent());
        m_pZoom->ShowWindow(SW_SHOW);
    }
    CreateTraceNavigator();
    return 0;
}

void CDataManagerView::OnDestroy()
{
    for (CWnd* panel : {static_cast<CWnd*>(m_pTrace.get()), static_cast<CWnd*>(m_pZoom.get())}) {
        if (panel && panel->m_hWnd)
            panel->DestroyWindow();
    }
    CView::OnDestroy();
}

void CDataManagerView::CreateTraceNavigator()
{
    // Reached from OnCreate, SetNavigatorHost and ShowTraceNavigator; the call that finds the last
    // condition met makes the panel, and later calls stop at m_pTrace.
    if (m_pTrace || !m_hWnd || !m_pNavigatorHost || !m_bTraceNavigatorOn)
        return;
    m_pTrace = std::make_unique<CDialogTraceNavigator>(m_pNavigatorHost);
    if (!m_pTrace->Create(this)) {
        m_pTrace.reset();
        return;
    }
    m_pTrace->SetGraph(m_pGraph);
    m_pTrace->SetMainWindow(GetTopLevelParent());
    m_pTrace->UpdateButtons();
    m_pTrace->ShowWindow(SW_SHOW);
    PlacePanels();
}

// The zoom strip at the left, the trace strip after it, both centred in the strip's height.
void CDataManagerView::PlacePanels()
{
    CRect client;
    GetClientRect(&client);
    int left = 2;
    for (CWnd* panel : {static_cast<CWnd*>(m_pZoom.get()), static_cast<CWnd*>(m_pTrace.get())}) {
        if (!panel || !panel->m_hWnd)
            continue;
        CRect rect;
        panel->GetWindowRect(&rect);
        // Only the size is used from the screen rectangle. In a client 39 high, a panel 25 high
        // gets top (39 - 25) / 2 = 7; a panel taller than the strip would give a negative top and
        // is held at 0.
        panel->MoveWindow(left, std::max(0, (client.Height() - rect.Height()) / 2), rect.Width(), rect.Height());
        left += rect.Width() + 8;
    }
}

void CDataManagerView::OnSize(UINT type, int cx, int cy)
{
    CView::OnSize(type, cx, cy);
    PlacePanels();
}

void CDataManagerView::SetGraphWnd(CGraphWnd* graph)
{
    m_pGraph = graph;
    if (m_pZoom)
        m_pZoom->SetGraph(graph);
    if (m_pTrace)
        m_pTrace->SetGraph(graph);
}

void CDataManagerView::SetNavigatorHost(CTraceNavigatorHost* host)
{
    m_pNavigatorHost = host;
    CreateTraceNavigator();
}

void CDataManagerView::EnableFollowButton(BOOL enable)
{
    if (m_pZoom && m_pZoom->m_hWnd)
        m_pZoom->EnableFollow(enable);
}

void CDataManagerView::SetFollowButton(BOOL state)
{
    if (m_pZoom && m_pZoom->m_hWnd)
        m_pZoom->SetFollowCheck(state);
}

void CDataManagerView::EnableZoomButtons(BOOL enable, BOOL second)
{
    if (m_pZoom && m_pZoom->m_hWnd)
        m_pZoom->EnableZoomControls(enable, second);
}

void CDataManagerView::UpdateTraceNavigator()
{
    if (m_pTrace && m_pTrace->m_hWnd)
        m_pTrace->UpdateButtons();
}

void CDataManagerView::ShowTraceNavigator(BOOL show)
{
    m_bTraceNavigatorOn = show ? 1 : 0;
    if (show)
        CreateTraceNavigator();
    if (m_pTrace && m_pTrace->m_hWnd)
        m_pTrace->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

BOOL CDataManagerView::SetTraceNavigatorLocked(BOOL locked)
{
    if (!m_pTrace || !m_pTrace->m_hWnd)
        return m_bTraceNavigatorOn;
    m_pTrace->SetLocked(locked != FALSE);
    return TRUE;
}

BOOL CDataManagerView::OnEraseBkgnd(CDC* dc)
{
    CRect client;
    GetClientRect(&client);
    dc->FillSolidRect(&client, ::GetSysColor(COLOR_BTNFACE));
    return TRUE;
}

LRESULT CDataManagerView::OnNavigatorMessage(WPARAM wParam, LPARAM lParam)
{
    // Both mapped messages share this handler, so the number to send on is read from the message
    // being handled.
    if (m_hNotify)
        ::SendMessageW(m_hNotify, GetCurrentMessage()->message, wParam, lParam);
    return 0;
}
