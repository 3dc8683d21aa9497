#include "app/Duve/mainwin/CMainView.h"

#include "platform/framework/CDC.h"
#include "platform/gdi/GdiApi.h"

BEGIN_MESSAGE_MAP(CMainView, CView)
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

void CMainView::SetTitle(const CString& title)
{
    m_strTitle = title;
    if (m_hWnd)
        Invalidate();
}

void CMainView::OnDraw(CDC* dc)
{
    CRect client;
    GetClientRect(&client);
    dc->FillSolidRect(&client, RGB(255, 255, 255));
    dc->SetBkMode(TRANSPARENT);
    client.DeflateRect(20, 20);
    dc->DrawText(m_strTitle, &client, DT_CENTER | DT_VCENTER | DT_WORDBREAK);
}
