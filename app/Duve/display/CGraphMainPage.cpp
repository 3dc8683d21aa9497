/*
 * Builds a splitter of three rows, holding the graph, the data manager strip and the data view,
 * and shares the main window's height among them. OnInitDialog creates the panes while the page is
 * being created, so the heights, the font and the direction mode have to be set before that. On a
 * resize the two lower rows keep their heights and the graph takes up the change. Each pane
 * pointer stays null if its view could not be made, and the other methods test for that.
 */
#include "app/Duve/display/CGraphMainPage.h"

#include "app/Duve/display/CDataManagerView.h"
#include "app/Duve/display/CDataViewBidir.h"
#include "app/Duve/display/CDataViewDuve.h"
#include "app/Duve/display/CGraphWnd.h"
#include "app/Duve/display/CModeFrame.h"
#include "app/Duve/display/CModeManager.h"
#include "platform/framework/CRect.h"
#include "platform/framework/CRuntimeClass.h"
#include "platform/framework/CWinApp.h"
#include "platform/win/WinApi.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CGraphMainPage, CXCustomPage)
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_WM_SHOWWINDOW()
END_MESSAGE_MAP()

BOOL CGraphMainPage::Create(CWnd* parent, int mainHeight, CFont* labelFont)
{
    // Stored before the base call, because OnInitDialog runs during it and reads both values.
    m_nMainHeight = mainHeight;
    m_pLabelFont = labelFont;
    return CXCustomPage::Create(kTemplate, parent);
}

BOOL CGraphMainPage::Create(CWnd* parent, const RECT& rect, int mainHeight, CFont* labelFont)
{
    if (!Create(parent, mainHeight, labelFont))
        return FALSE;
    MoveWindow(&rect, TRUE);
    // Made at the template's size, the rows start again from the page's own.
    ResetRows();
    ShowWindow(SW_SHOW);
    return TRUE;
}

BOOL CGraphMainPage::OnInitDialog()
{
    CXCustomPage::OnInitDialog();
    if (m_nMainHeight <= 0) {
        CRect main;
        if (CWnd* frame = AfxGetMainWnd())
            frame->GetClientRect(&main);
        m_nMainHeight = main.Height();
    }
    // A failed splitter leaves the page empty, with its pane pointers null.
    if (!m_splitter.CreateStatic(this, 3, 1, WS_CHILD | WS_VISIBLE, AFX_IDW_PANE_FIRST))
        return TRUE;
    // A main height of 900 gives the graph 592; below 308 the result is negative, hence the floor
    // of 0 for the view's size.
    const int graphHeight = InitialGraphHeight(m_nMainHeight);
    if (m_splitter.CreateView(0, 0, RUNTIME_CLASS(CGraphWnd), CSize(400, std::max(graphHeight, 0)), nullptr)) {
        m_pGraph = static_cast<CGraphWnd*>(m_splitter.GetPane(0, 0));
        m_splitter.SetRowInfo(0, graphHeight, kGraphMinimum);
    }
    if (m_splitter.CreateView(1, 0, RUNTIME_CLASS(CDataManagerView), CSize(400, kDataManagerHeight), nullptr)) {
        m_pDataManagerView = static_cast<CDataManagerView*>(m_splitter.GetPane(1, 0));
        m_splitter.SetRowInfo(1, kDataManagerHeight, kDataManagerHeight);
        if (m_bBidirectional)
            m_pDataManagerView->ShowTraceNavigator(FALSE);
    }
    m_splitter.SetBarLock(1, 1);
    m_splitter.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(GetFontHandle()), FALSE);
    // The class is chosen once, so SetBidirectional has to be called before Create to affect the
    // panes.
    const CRuntimeClass* dataView = m_bBidirectional ? RUNTIME_CLASS(CDataViewBidir) : RUNTIME_CLASS(CDataViewDuve);
    if (m_splitter.CreateView(2, 0, dataView, CSize(400, kDataViewHeight), nullptr)) {
        m_pDataView = static_cast<CDataView*>(m_splitter.GetPane(2, 0));
        m_pDataView->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(GetFontHandle()), FALSE);
        m_splitter.SetRowInfo(2, 0, kDataViewHeight);
    }
    CRect client;
    GetClientRect(&client);
    // The splitter gets its real size before setUpGraph, which places the drag icon by it.
    m_splitter.MoveWindow(&client);
    if (m_pGraph)
        setUpGraph();
    m_splitter.RecalcLayout();
    return TRUE;
}

void CGraphMainPage::setUpGraph()
{
    CRect splitter;
    m_splitter.GetClientRect(&splitter);
    // This comes first: it makes the engine and the plot rectangle that bound the drag icon and
    // lay out the markers.
    m_pGraph->CreateGraph({30, 5, 5, 17}, 3, 3, 0);
    m_pGraph->SetLabelFont(m_pLabelFont);
    // Half the width and a quarter of the height down, then clamped into the plot.
    m_pGraph->CreateDragIcon({splitter.Width() / 2, splitter.Height() / 4});
    m_pGraph->SetDragIconId(319);
    m_pGraph->ShowDragIcon(FALSE);
    m_pGraph->CreateMarkerManager(2);
    m_pGraph->CreateTickManager();
}

void CGraphMainPage::ResetRows()
{
    // Until the splitter has its three rows there is nothing to reset.
    if (m_splitter.GetRowCount() < 3)
        return;
    m_splitter.SetRowInfo(0, InitialGraphHeight(m_nMainHeight), kGraphMinimum);
    m_splitter.SetRowInfo(1, kDataManagerHeight, kDataManagerHeight);
    m_splitter.SetRowInfo(2, 0, kDataViewHeight);
    m_splitter.RecalcLayout();
}

void CGraphMainPage::OnSize(UINT, int cx, int cy)
{
    // WM_SIZE can arrive before OnInitDialog has made the splitter.
    if (!m_splitter.m_hWnd)
        return;
    m_splitter.MoveWindow(0, 0, cx, cy, TRUE);
    if (m_splitter.GetRowCount() < 3)
        return;
    int dataView = 0;
    int minimum = 0;
    // The minimum read back is not used; the constants are set again below.
    m_splitter.GetRowInfo(2, dataView, minimum);
    // A data view row without a height has no size to keep yet, so the rows stay as they are.
    if (dataView <= 0)
        return;
    int strip = 0;
    m_splitter.GetRowInfo(1, strip, minimum);
    m_splitter.SetRowInfo(2, dataView, kDataViewHeight);
    m_splitter.SetRowInfo(1, strip, kDataManagerHeight);
    // With a main height of 900 and a data view of 207 the graph gets 575; a data view dragged to
    // 300 leaves it 482.
    m_splitter.SetRowInfo(0, ResizedGraphHeight(m_nMainHeight, dataView), kGraphMinimum);
    m_splitter.RecalcLayout();
}

void CGraphMainPage::OnShowWindow(BOOL show, UINT)
{
    const int command = show ? SW_SHOW : SW_HIDE;
    if (m_pDataView)
        m_pDataView->ShowWindow(command);
    if (m_pDataManagerView)
        m_pDataManagerView->ShowWindow(command);
}

// Back on the graph: the data view's page takes the graph's markers and ticks again, except in
// the template mode without an instrument.
BOOL CGraphMainPage::OnSetActive()
{
    // Without a data view or a mode manager the template test is false.
    CModeManager* modes = m_pDataView ? m_pDataView->GetModeManager() : nullptr;
    const bool templateWithoutInstrument = modes && modes->GetApplicationMode() == CModeManager::kTemplate
        && !modes->IsInstrumentAvailable();
    if (m_pDataView && !m_bBidirectional && !templateWithoutInstrument)
        m_pDataView->ActivateCurrentPage();
    // User rights are applied at each activation, whether or not the data view's page was
    // activated.
    if (m_pFrame)
        m_pFrame->ApplyUserRights();
    return TRUE;
}
