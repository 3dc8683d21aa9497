#include "controls/UpDownCommon/CValueArea.h"

#include "platform/framework/CPaintDC.h"
#include "platform/gdi/GdiApi.h"

BOOL CValueArea::Create(HWND parent, UINT id)
{
    m_surface.m_scaleMode = ScaleMode::Pixels;
    return CreateEx(0, AfxRegisterWndClass(0), nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, parent,
        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)));
}

SIZE CValueArea::InnerSize() const
{
    CRect client;
    if (m_hWnd)
        ::GetClientRect(m_hWnd, &client);
    return SIZE{std::max(0, client.Width() - 2 * kBorder), std::max(0, client.Height() - 2 * kBorder)};
}

HDC CValueArea::prepare() { return m_back.Prepare(InnerSize()); }

CValueArea::Drawing::Drawing(CValueArea& area) : m_area(area), m_drawing(area.m_surface, area.prepare(), area.InnerSize())
{
}

CValueArea::Drawing::~Drawing()
{
    if (m_area.m_hWnd)
        m_area.Invalidate(FALSE);
}

LRESULT CValueArea::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_ERASEBKGND)
        return TRUE;
    if (message != WM_PAINT)
        return CWnd::WindowProc(message, wParam, lParam);
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    FillSolidRect(dc.m_hDC, &client, GetSysColor(COLOR_BTNFACE));
    DrawEdge(dc.m_hDC, &client, EDGE_SUNKEN, BF_RECT);
    ::SetViewportOrgEx(dc.m_hDC, kBorder, kBorder, nullptr);
    m_back.Paint(dc.m_hDC);
    ::SetViewportOrgEx(dc.m_hDC, 0, 0, nullptr);
    return 0;
}
