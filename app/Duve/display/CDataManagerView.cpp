#include "app/Duve/display/CDataManagerView.h"

#include "platform/framework/CDC.h"
#include "platform/framework/CRect.h"
#include "platform/win/WinApi.h"

IMPLEMENT_DYNCREATE(CDataManagerView, CView)

BEGIN_MESSAGE_MAP(CDataManagerView, CView)
    ON_WM_CREATE()
    ON_WM_ERASEBKGND()
    ON_MESSAGE(kZoomModeMessage, OnNavigatorMessage)
    ON_MESSAGE(kRefreshPageMessage, OnNavigatorMessage)
END_MESSAGE_MAP()

int CDataManagerView::OnCreate(LPCREATESTRUCT cs)
{
    if (CView::OnCreate(cs) == -1)
        return -1;
    ModifyStyle(0, WS_CLIPCHILDREN);
    return 0;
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
    if (m_hNotify)
        ::SendMessageW(m_hNotify, GetCurrentMessage()->message, wParam, lParam);
    return 0;
}
