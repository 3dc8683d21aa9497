#include "app/Duve/mainwin/CMainView.h"

#include "app/Duve/display/CGraphWnd.h"
#include "platform/framework/CDC.h"
#include "platform/gdi/GdiApi.h"

BEGIN_MESSAGE_MAP(CMainView, CView)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

int CMainView::OnCreate(LPCREATESTRUCT cs)
{
    if (CView::OnCreate(cs) == -1)
        return -1;
    m_graphPage.Create(this, CRect(0, 0, cs->cx, cs->cy), cs->cy + CGraphMainPage::kAroundPage, nullptr);
    if (CGraphWnd* graph = GetGraphWnd())
        graph->SetTitle(m_strTitle);
    return 0;
}

void CMainView::OnSize(UINT, int cx, int cy)
{
    if (!m_graphPage.m_hWnd)
        return;
    // Until the page sits in the result sheet, the view stands in for the main window's client,
    // whose size the rows are derived from again.
    m_graphPage.SetMainHeight(cy + CGraphMainPage::kAroundPage);
    m_graphPage.ResetRows();
    m_graphPage.MoveWindow(0, 0, cx, cy, TRUE);
}

void CMainView::SetTitle(const CString& title)
{
    m_strTitle = title;
    if (CGraphWnd* graph = GetGraphWnd())
        graph->SetTitle(title);
}

void CMainView::OnDraw(CDC*)
{
}
