#include "ruro/Ruro/CButtonConnector.h"

#include "platform/framework/CBrush.h"
#include "platform/framework/CPen.h"

IMPLEMENT_DYNCREATE(CButtonConnector, CButtonGraph)

BEGIN_MESSAGE_MAP(CButtonConnector, CButtonGraph)
END_MESSAGE_MAP()

void CButtonConnector::DrawItem(DRAWITEMSTRUCT* item)
{
    if (m_bDrawLocked || !item)
        return;
    const bool down = (m_nState & kDown) != 0;
    Connector(item);
    if (!IsWindowEnabled()) {
        if (down)
            Disabled(item);
        else
            Off(item);
        return;
    }
    if (down)
        On(item);
    else
        Off(item);
    if ((item->itemAction & ODA_FOCUS) && m_bShowFocus)
        DrawFocus(item);
}

void CButtonConnector::Connector(DRAWITEMSTRUCT* item)
{
    CDC& dc = *duveTemporaryDC(item->hDC);
    CRect client;
    GetClientRect(&client);
    const int W = client.Width();
    const int H = client.Height();
    CBrush body((item->itemState & ODS_FOCUS) ? RGB(192, 192, 192) : RGB(255, 255, 255));
    CPen thin(PS_SOLID, 1, RGB(0, 0, 0));
    CBrush* oldBrush = dc.SelectObject(&body);
    CPen* oldPen = dc.SelectObject(&thin);
    dc.RoundRect(&client, CPoint(W / 4, H / 4));

    CBrush white(RGB(255, 255, 255));
    CPen thick(PS_SOLID, 2, RGB(0, 0, 0));
    dc.SelectObject(&white);
    dc.SelectObject(&thick);
    const int sw = W / 4;
    const int sh = H / 4;
    const POINT screws[] = {{W / 12, H / 12}, {W / 12, H - sh - H / 12}, {W - sw - W / 12, H / 12},
        {W - sw - W / 12, H - sh - H / 12}};
    for (const auto& corner : screws) {
        dc.Ellipse(corner.x, corner.y, corner.x + sw, corner.y + sh);
        dc.MoveTo(corner.x, corner.y + sh / 2);
        dc.LineTo(corner.x + sw - 1, corner.y + sh / 2);
    }
    dc.Ellipse(W / 4, H / 4, W / 4 + W / 2, H / 4 + H / 2);
    dc.SelectObject(oldPen);
    dc.SelectObject(oldBrush);
}

void CButtonConnector::drawDot(DRAWITEMSTRUCT* item, COLORREF colour)
{
    CDC& dc = *duveTemporaryDC(item->hDC);
    CRect client;
    GetClientRect(&client);
    const int W = client.Width();
    const int H = client.Height();
    CBrush fill(colour);
    CPen outline(PS_SOLID, 1, RGB(0, 0, 0));
    CBrush* oldBrush = dc.SelectObject(&fill);
    CPen* oldPen = dc.SelectObject(&outline);
    const int x = W / 8 + W / 4 - 1;
    const int y = H / 8 + H / 4 - 1;
    dc.Ellipse(x, y, x + W / 4, y + H / 4);
    dc.SelectObject(oldPen);
    dc.SelectObject(oldBrush);
}
