#include "app/Duve/display/CGraphMainPage.h"

#include "app/Duve/display/CDataPane.h"
#include "app/Duve/display/CGraphWnd.h"
#include "platform/framework/CRuntimeClass.h"
#include "platform/win/WinApi.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CGraphMainPage, CWnd)
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

BOOL CGraphMainPage::Create(CWnd* parent, const RECT& rect, int mainHeight, CFont* font)
{
    m_nMainHeight = mainHeight;
    if (!CWnd::Create(AfxRegisterWndClass(0, LoadCursor(nullptr, IDC_ARROW), nullptr, nullptr), "",
            WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, rect, parent, AFX_IDW_PANE_FIRST + 0x20))
        return FALSE;
    if (!m_splitter.CreateStatic(this, 3, 1, WS_CHILD | WS_VISIBLE, AFX_IDW_PANE_FIRST))
        return TRUE;
    const int graphHeight = InitialGraphHeight(mainHeight);
    if (m_splitter.CreateView(0, 0, RUNTIME_CLASS(CGraphWnd), CSize(400, std::max(graphHeight, 0)), nullptr)) {
        m_pGraph = static_cast<CGraphWnd*>(m_splitter.GetPane(0, 0));
        m_splitter.SetRowInfo(0, graphHeight, kGraphMinimum);
    }
    if (m_splitter.CreateView(1, 0, RUNTIME_CLASS(CDataPane), CSize(400, kDataManagerHeight), nullptr)) {
        m_pDataManagerView = m_splitter.GetPane(1, 0);
        m_splitter.SetRowInfo(1, kDataManagerHeight, kDataManagerHeight);
    }
    m_splitter.SetBarLock(1, 1);
    if (m_splitter.CreateView(2, 0, RUNTIME_CLASS(CDataPane), CSize(400, kDataViewHeight), nullptr)) {
        m_pDataView = m_splitter.GetPane(2, 0);
        m_splitter.SetRowInfo(2, 0, kDataViewHeight);
    }
    CRect client;
    GetClientRect(&client);
    m_splitter.MoveWindow(&client);
    if (m_pGraph)
        setUpGraph(font);
    m_splitter.RecalcLayout();
    return TRUE;
}

void CGraphMainPage::setUpGraph(CFont* font)
{
    CRect splitter;
    m_splitter.GetClientRect(&splitter);
    m_pGraph->CreateGraph({30, 5, 5, 17}, 3, 3, 0);
    m_pGraph->SetLabelFont(font);
    m_pGraph->CreateDragIcon({splitter.Width() / 2, splitter.Height() / 4});
    m_pGraph->SetDragIconId(319);
    m_pGraph->ShowDragIcon(FALSE);
    m_pGraph->CreateMarkerManager(2);
    m_pGraph->CreateTickManager();
}

void CGraphMainPage::ResetRows()
{
    if (m_splitter.GetRowCount() < 3)
        return;
    m_splitter.SetRowInfo(0, InitialGraphHeight(m_nMainHeight), kGraphMinimum);
    m_splitter.SetRowInfo(1, kDataManagerHeight, kDataManagerHeight);
    m_splitter.SetRowInfo(2, 0, kDataViewHeight);
    m_splitter.RecalcLayout();
}

void CGraphMainPage::OnSize(UINT, int cx, int cy)
{
    if (!m_splitter.m_hWnd)
        return;
    m_splitter.MoveWindow(0, 0, cx, cy, TRUE);
    if (m_splitter.GetRowCount() < 3)
        return;
    int dataView = 0;
    int minimum = 0;
    m_splitter.GetRowInfo(2, dataView, minimum);
    if (dataView <= 0)
        return;
    int strip = 0;
    m_splitter.GetRowInfo(1, strip, minimum);
    m_splitter.SetRowInfo(2, dataView, kDataViewHeight);
    m_splitter.SetRowInfo(1, strip, kDataManagerHeight);
    m_splitter.SetRowInfo(0, ResizedGraphHeight(m_nMainHeight, dataView), kGraphMinimum);
    m_splitter.RecalcLayout();
}
