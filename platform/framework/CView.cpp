/*
 * Ties a view window to its document and frame. Creation attaches the view to the document named
 * in the create context, painting runs OnPrepareDC and then OnDraw, and commands the view does not
 * handle go on to the document. The destructor undoes the ties.
 */
#include "platform/framework/CView.h"

#include "platform/framework/CCreateContext.h"
#include "platform/framework/CDocument.h"
#include "platform/framework/CFrameWnd.h"
#include "platform/framework/CPaintDC.h"
#include "platform/framework/CSplitterWnd.h"

IMPLEMENT_DYNAMIC(CView, CWnd)

BEGIN_MESSAGE_MAP(CView, CWnd)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_MESSAGE(WM_INITIALUPDATE, OnInitialUpdateMessage)
END_MESSAGE_MAP()

CView::~CView()
{
    // The frame and the document both keep pointers to the view, so each must let go before the
    // object is gone.
    if (CFrameWnd* frame = GetParentFrame(); frame && frame->GetActiveView() == this)
        frame->SetActiveView(nullptr, FALSE);
    if (m_pDocument)
        m_pDocument->RemoveView(this);
}

void CView::OnInitialUpdate() { OnUpdate(nullptr, 0, nullptr); }

void CView::OnUpdate(CView*, LPARAM, CObject*) { Invalidate(TRUE); }

void CView::OnActivateView(BOOL, CView*, CView*) { }

BOOL CView::PreCreateWindow(CREATESTRUCTW& cs)
{
    // A class name already chosen by a derived view is kept.
    if (!cs.lpszClass)
        cs.lpszClass = kAfxFrameOrViewClassW;
    cs.style |= static_cast<LONG>(WS_CLIPSIBLINGS);
    return TRUE;
}

BOOL CView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* handlerInfo)
{
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, handlerInfo))
        return TRUE;
    // A view with no document ends the search here with FALSE.
    return m_pDocument && m_pDocument->OnCmdMsg(nID, nCode, pExtra, handlerInfo);
}

int CView::OnCreate(LPCREATESTRUCT cs)
{
    if (CWnd::OnCreate(cs) == -1)
        return -1;
    // The creation parameter is cast unchecked, so code creating a view must pass a CCreateContext
    // or null. With null, no document is attached here.
    auto* context = static_cast<CCreateContext*>(cs->lpCreateParams);
    if (context && context->m_pCurrentDoc)
        context->m_pCurrentDoc->AddView(this);
    return 0;
}

void CView::OnPaint()
{
    // Begins painting and ends it when the object leaves scope, so drawing must finish inside this
    // method.
    CPaintDC dc(this);
    OnPrepareDC(&dc);
    OnDraw(&dc);
}

LRESULT CView::OnInitialUpdateMessage(WPARAM, LPARAM)
{
    OnInitialUpdate();
    return 0;
}

CScrollBar* CView::GetScrollBarCtrl(int bar) const
{
    auto* splitter = dynamicDowncast<CSplitterWnd>(GetParent());
    int row = 0;
    int col = 0;
    // IsChildPane fills row and col, which select the shared bar; outside a splitter the view's
    // own bar is used.
    if (!splitter || !splitter->IsChildPane(const_cast<CView*>(this), &row, &col))
        return CWnd::GetScrollBarCtrl(bar);
    return splitter->GetScrollBar(bar, row, col);
}
