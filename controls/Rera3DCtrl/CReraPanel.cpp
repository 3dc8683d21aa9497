/*
 * Draws a flat panel with an edge and one line of caption, and reports mouse and key input. The
 * two border masks hold the edge's kinds and sides as bits: the indexed properties read and change
 * them, DoPropExchange stores each as one number, and OnDraw hands them to DrawEdge and to the
 * caption's clip. GDI calls work in pixels, but the surface and the mouse events work in twips.
 */
#include "controls/Rera3DCtrl/CReraPanel.h"

#include "controls/Rera3DCtrl/PanelGeometry.h"
#include "controls/common/PanelCaptionClip.h"
#include "controls/common/StockEvents.h"
#include "controls/common/StockPropExchange.h"
#include "platform/activex/PropertyOut.h"
#include "platform/activex/ScaleUnits.h"
#include "platform/framework/CDC.h"
#include "platform/gdi/GdiApi.h"

#include <utility>

using namespace rera3d;

namespace {

constexpr OLE_COLOR kPanelBackColor = 0x8000000F;
constexpr OLE_COLOR kPanelForeColor = 0x80000012;

// Switches just the given bits and keeps the others: a mask of 15 with bits 2 switched off becomes
// 13.
void setBits(LONG& mask, LONG bits, VARIANT_BOOL on) { mask = on ? (mask | bits) : (mask & ~bits); }

} // namespace

CReraPanel::CReraPanel()
{
    m_surface.m_backColor = kPanelBackColor;
    m_surface.m_foreColor = kPanelForeColor;
}

HRESULT CReraPanel::Redraw() { return Draw(); }

HRESULT CReraPanel::get_BorderPart(EDEDBorderParts ePart, VARIANT_BOOL* pVal)
{
    // True only when every bit of ePart is set: with a mask of 13, asking for 3 finds just bit 1
    // and gives false.
    return flagOut((m_partMask & ePart) == ePart, pVal);
}

HRESULT CReraPanel::put_BorderPart(EDEDBorderParts ePart, VARIANT_BOOL newVal)
{
    setBits(m_partMask, ePart, newVal);
    return changed("BorderPart");
}

HRESULT CReraPanel::get_BorderStyle(EDEDBorderStyle eStyle, VARIANT_BOOL* pVal)
{
    return flagOut((m_styleMask & eStyle) == eStyle, pVal);
}

HRESULT CReraPanel::put_BorderStyle(EDEDBorderStyle eStyle, VARIANT_BOOL newVal)
{
    setBits(m_styleMask, eStyle, newVal);
    return changed("BorderStyle");
}

HRESULT CReraPanel::Draw() { return RefreshControl(); }

HRESULT CReraPanel::InitNew()
{
    HRESULT hr = COleControl::InitNew();
    m_caption = u"Panel";
    return hr;
}

void CReraPanel::DoPropExchange(CPropExchange* px)
{
    CString caption(m_caption);
    PX_BackColor(px, m_surface, kPanelBackColor);
    PX_ForeColor(px, m_surface, kPanelForeColor);
    PX_Enabled(px, m_surface);
    PX_Font(px, m_surface, AmbientFontObject().get());
    PX_Short(px, "BackStyle", m_backStyle, 1);
    PX_String(px, "Caption", caption, "Panel");
    // The defaults 2, 15 and 0, and 1 for BackStyle, repeat the member initialisers. Keep the two
    // in step, or a new panel and one loaded with defaults would look different.
    PX_Long(px, "BorderStyle", m_styleMask, 2);
    PX_Long(px, "BorderPart", m_partMask, 15);
    PX_Long(px, "Alignment", m_alignment, 0);
    if (!px->IsLoading())
        return;
    m_caption = caption.toUtf16();
    ApplyEnabledToWindow();
}

void CReraPanel::OnDraw(CDC* dc, const CRect& bounds)
{
    HDC hdc = dc->GetSafeHdc();
    // Removes any clip region already set on the DC, so that the background and the edge reach the
    // whole panel.
    SelectClipRgn(hdc, nullptr);
    CControlSurface::Drawing drawing(m_surface, hdc, SIZE{bounds.Width(), bounds.Height()});
    m_surface.m_scaleMode = ScaleMode::Twips;
    // The ambient colour is lent to the surface for Cls only and the panel's own is put back, so
    // the BackColor property is not changed by painting.
    if (m_backStyle == 0) {
        // Transparent: the container's colour shows through.
        OLE_COLOR own = std::exchange(m_surface.m_backColor, AmbientBackColor(GetSysColor(COLOR_BTNFACE)));
        m_surface.Cls();
        m_surface.m_backColor = own;
    } else {
        m_surface.Cls();
    }
    const LONG width = bounds.Width();
    const LONG height = bounds.Height();
    RECT whole{0, 0, width, height};
    DrawEdge(hdc, &whole, static_cast<UINT>(m_styleMask), static_cast<UINT>(m_partMask));
    // Set up after DrawEdge, since a clip inside the edge would cut the edge off. It stays in
    // force until the caption is printed.
    PanelCaptionClip clip(m_surface, hdc, PanelClip(width, height, m_styleMask, m_partMask));
    const double surfaceWidth = m_surface.ScaleWidth();
    const double textWidth = m_surface.TextWidth(m_caption);
    // At 15 twips a pixel, a surface 3000 wide and a text 900 wide give x = 60 for left, 2040 for
    // right and 1050 for centred. Another alignment value leaves x at 0.
    double x = 0;
    if (m_alignment == AlignLeft)
        x = 4 * TwipsPerPixelX();
    else if (m_alignment == AlignRight)
        x = surfaceWidth - textWidth - 4 * TwipsPerPixelX();
    else if (m_alignment == AlignCenter)
        x = surfaceWidth / 2 - textWidth / 2;
    m_surface.m_currentX = x;
    m_surface.m_currentY = m_surface.ScaleHeight() / 2 - m_surface.TextHeight(m_caption) / 2;
    if (!m_caption.empty())
        m_surface.Print(m_caption);
}

// Positions in the panel's events are in twips.
bool CReraPanel::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    result = 0;
    // The lambda converts each position just before the event is fired. Key handling is tried only
    // when the mouse handling returns false.
    return FireSurfaceMouseEvents(*this, m_click, m_window, message, wParam, lParam, [](const MouseEventArgs& args) {
        return std::pair{static_cast<float>(PixelsToTwips(args.x, Axis::Horizontal)),
            static_cast<float>(PixelsToTwips(args.y, Axis::Vertical))};
    }) || FireStockKeyEvent(*this, message, wParam);
}
