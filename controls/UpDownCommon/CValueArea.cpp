/*
 * Draws a list's value into an image held in m_back and copies that image to the window on
 * WM_PAINT. DrawValue opens a Drawing scope, which prepares the image at the inner size and ties
 * m_surface to it; the end of the scope asks for a repaint. Sizing and painting both count on
 * kBorder, so the image lands exactly inside the sunken edge.
 */
#include "controls/UpDownCommon/CValueArea.h"

#include "controls/UpDownCommon/UpDownItems.h"
#include "platform/framework/CPaintDC.h"
#include "platform/gdi/GdiApi.h"

BOOL CValueArea::Create(HWND parent, UINT id)
{
    m_surface.m_scaleMode = ScaleMode::Pixels;
    // Created with no size; the owner's layout gives the window its place later. For a child
    // window the menu argument carries the control id.
    return CreateEx(0, AfxRegisterWndClass(0), nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, parent,
        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)));
}

SIZE CValueArea::InnerSize() const
{
    CRect client;
    if (m_hWnd)
        ::GetClientRect(m_hWnd, &client);
    // A client of 100 x 20 leaves 96 x 16; one smaller than both borders gives 0, never a negative
    // size.
    return SIZE{std::max(0, client.Width() - 2 * kBorder), std::max(0, client.Height() - 2 * kBorder)};
}

HDC CValueArea::prepare() { return m_back.Prepare(InnerSize()); }

CValueArea::Drawing::Drawing(CValueArea& area)
    : m_area(area), m_drawing(area.m_surface, area.prepare(), area.InnerSize())
{
}

CValueArea::Drawing::~Drawing()
{
    // Runs before m_drawing is destroyed, but Invalidate only queues the paint, so WM_PAINT comes
    // after the drawing has ended.
    if (m_area.m_hWnd)
        m_area.Invalidate(FALSE);
}

namespace {

constexpr OLE_COLOR kAreaWindow = 0x80000005;
constexpr OLE_COLOR kAreaButtonFace = 0x8000000F;
constexpr OLE_COLOR kAreaShadow = 0x80000010;
constexpr OLE_COLOR kAreaHighlight = 0x80000014;

} // namespace

void CValueArea::DrawValue(const ValueLook& look, const std::u16string& previous, const std::u16string& text)
{
    Drawing drawing(*this);
    m_surface.m_font = look.font;
    const SIZE inner = InnerSize();
    const double w = inner.cx;
    const double h = inner.cy;
    m_surface.m_backColor = look.enabled ? kAreaWindow : kAreaButtonFace;
    m_surface.Cls();
    const OLE_COLOR boxFill = look.enabled ? look.box : kAreaButtonFace;
    m_surface.m_foreColor = boxFill;
    m_surface.m_fillColor = boxFill;
    m_surface.m_fillStyle = FillStyle::Solid;
    m_surface.Line(2, 2, w - 3, h - 3, LineKind::Box);
    // Halves are taken separately: an inner height of 16 and a text height of 12 give 8 - 6 = 2.
    const double y = static_cast<double>(RoundHalfEven(h) / 2 - RoundHalfEven(m_surface.TextHeight(previous)) / 2);
    const std::u16string shown = FitValueText(text, static_cast<double>(RoundHalfEven(w - 6)),
        [&](const std::u16string& candidate) { return m_surface.TextWidth(candidate); });
    const double x = ValueTextX(look.alignment, w, m_surface.TextWidth(shown));
    m_surface.m_foreColor = look.enabled ? look.text : kAreaShadow;
    // The highlight copy goes down first, one pixel right and down, so that the shadow text
    // printed at x, y lies on top of it.
    if (!look.enabled) {
        const OLE_COLOR shadow = m_surface.m_foreColor;
        m_surface.m_foreColor = kAreaHighlight;
        m_surface.m_currentX = x + 1;
        m_surface.m_currentY = y + 1;
        m_surface.Print(shown);
        m_surface.m_foreColor = shadow;
    }
    m_surface.m_currentX = x;
    m_surface.m_currentY = y;
    m_surface.Print(shown);
}

LRESULT CValueArea::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Skipping the erase avoids flicker, as WM_PAINT fills the whole client area itself.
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
    // The shifted origin puts the image's 0, 0 at the inner corner of the border.
    m_back.Paint(dc.m_hDC);
    ::SetViewportOrgEx(dc.m_hDC, 0, 0, nullptr);
    return 0;
}
