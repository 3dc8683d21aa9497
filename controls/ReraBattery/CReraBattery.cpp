/*
 * Implements the battery indicator control, which paints a charge from 0 to 100 as an icon, ten
 * segments and a percentage. Property changes and loading only update the state; painting happens
 * when OnDraw binds the drawing surface to the given device context and calls redraw. The surface
 * also holds the stock colours, the font and the enabled flag, so redraw must put back the text
 * colour it changes on the way. Both entrances for the charge, put_Value and DoPropExchange, clamp
 * it, and the drawing loop relies on that.
 */
#include "controls/ReraBattery/CReraBattery.h"

#include "controls/ReraBattery/BatteryIcons.h"
#include "controls/ReraBattery/BatteryLayout.h"
#include "controls/common/StockEvents.h"
#include "controls/common/StockPropExchange.h"
#include "platform/activex/PropertyOut.h"
#include "platform/framework/CDC.h"

#include <algorithm>
#include <string>
#include <utility>

namespace {

constexpr LONG kFullCharge = 100;
constexpr OLE_COLOR kDefaultBackColor = 0x8000000F;
constexpr OLE_COLOR kDefaultForeColor = 0x80000012;
constexpr OLE_COLOR kButtonShadow = 0x80000010;
constexpr OLE_COLOR k3dHighlight = 0x80000014;

std::u16string percentText(LONG value) { return utf8ToUtf16(std::to_string(value)) + u"%"; }

} // namespace

ServerModule& CReraBattery::serverModule()
{
    // Created on the first call and shared by all instances of the control.
    static ServerModule module;
    return module;
}

CReraBattery::CReraBattery()
    : m_batteryIcon(BatteryIcon()), m_plugIcon(PlugIcon())
{
    m_surface.m_backColor = kDefaultBackColor;
    m_surface.m_foreColor = kDefaultForeColor;
}

// The grey text of a disabled indicator waits for the next paint.
HRESULT CReraBattery::StockPropertyChanged(StockProperty property)
{
    PropertyChanged(StockPropertyName(property));
    if (property != StockProperty::Enabled)
        InvalidateControl();
    return S_OK;
}

HRESULT CReraBattery::get_Value(LONG* pVal)
{
    if (!pVal)
        return E_POINTER;
    *pVal = m_value;
    return S_OK;
}

HRESULT CReraBattery::put_Value(LONG newVal)
{
    // Out-of-range values are accepted and limited, so -5 becomes 0 and 250 becomes 100, with S_OK
    // in both cases. The upper limit keeps the filled segments within the ten boxes.
    m_value = std::clamp(newVal, LONG(0), kFullCharge);
    PropertyChanged("Value");
    InvalidateControl();
    return S_OK;
}

// The indicator has no constituent control that could be active.
HRESULT CReraBattery::get_ActiveControl(IDispatch** pVal)
{
    if (!pVal)
        return E_POINTER;
    *pVal = nullptr;
    return S_OK;
}

void CReraBattery::DoPropExchange(CPropExchange* px)
{
    // The flags travel through BOOL copies, since PX_Bool works on BOOL while the members are
    // bool. They are copied back only on loading; saving returns early and leaves the members
    // untouched.
    BOOL plugged = m_plugged;
    BOOL borderSunken = m_borderSunken;
    PX_BackColor(px, m_surface, kDefaultBackColor);
    PX_Long(px, "Value", m_value, kFullCharge);
    PX_Bool(px, "Plugged", plugged, FALSE);
    PX_Enabled(px, m_surface);
    PX_Font(px, m_surface, AmbientFontObject().get());
    PX_ForeColor(px, m_surface, kDefaultForeColor);
    PX_Bool(px, "BorderSunken", borderSunken, FALSE);
    if (!px->IsLoading())
        return;
    // A stored charge outside 0 to 100 would fill segments beyond the boxes.
    m_value = std::clamp(m_value, LONG(0), kFullCharge);
    m_plugged = plugged != FALSE;
    m_borderSunken = borderSunken != FALSE;
    // Runs last because the enabled flag read above has so far changed only the surface, not the
    // window.
    ApplyEnabledToWindow();
}

void CReraBattery::OnDraw(CDC* dc, const CRect& bounds)
{
    // The drawing object ties the surface to this context for its lifetime, so redraw has to run
    // before it goes out of scope.
    CControlSurface::Drawing drawing(m_surface, dc->GetSafeHdc(), SIZE{bounds.Width(), bounds.Height()});
    redraw();
}

void CReraBattery::redraw()
{
    // Kept because a disabled indicator prints in the shadow colour through the same member.
    // Without the restore at the end, that grey would become the control's ForeColor and be saved
    // with it.
    const OLE_COLOR foreColor = m_surface.m_foreColor;
    // Set before anything is measured, since the layout computes in pixels.
    m_surface.m_scaleMode = ScaleMode::Pixels;
    m_surface.Cls();
    const SIZE size = m_surface.PixelSize();
    const SIZE iconSize = PictureSizeInPixels(m_batteryIcon.get());
    const std::u16string text = percentText(m_value);
    // The width comes from the battery icon even while the plug is shown, so plugging in does not
    // shift the segments; the height is that of the icon actually drawn.
    const auto layout = BatteryLayout::compute(size.cx, size.cy, iconSize.cx,
        PictureSizeInPixels(m_plugged ? m_plugIcon.get() : m_batteryIcon.get()).cy,
        static_cast<int>(m_surface.TextWidth(u"100%")), static_cast<int>(m_surface.TextWidth(text)),
        static_cast<int>(RoundHalfEven(m_surface.TextHeight(utf8ToUtf16(std::to_string(m_value))))));
    m_surface.PaintPicture(m_plugged ? m_plugIcon.get() : m_batteryIcon.get(), layout.iconX, layout.iconY);
    if (m_borderSunken) {
        m_surface.Line(0, 0, size.cx, 0, kButtonShadow);
        m_surface.Line(0, 0, 0, size.cy, kButtonShadow);
        m_surface.Line(0, size.cy - 1, size.cx, size.cy - 1, k3dHighlight);
        m_surface.Line(size.cx - 1, 0, size.cx - 1, size.cy, k3dHighlight);
    }
    m_surface.m_fillStyle = FillStyle::Transparent;
    // All ten boxes are outlined first, and the filled ones are then drawn over them from the
    // left. A charge of 35 fills 34 / 10 + 1 = 4 boxes, two red and two yellow.
    for (const auto& box : layout.segments)
        m_surface.Line(box.left, box.top, box.right, box.bottom, RGB(0, 0, 0), LineKind::Box);
    m_surface.m_fillStyle = FillStyle::Solid;
    const int filled = BatteryFilledSegments(m_value);
    for (int i = 0; i < filled; ++i) {
        const auto& box = layout.segments[static_cast<std::size_t>(i)];
        m_surface.m_fillColor = BatterySegmentColor(i);
        m_surface.Line(box.left, box.top, box.right, box.bottom, RGB(0, 0, 0), LineKind::Box);
    }
    m_surface.m_fillStyle = FillStyle::Transparent;
    m_surface.m_foreColor = m_surface.m_enabled ? foreColor : kButtonShadow;
    m_surface.m_currentX = layout.textX;
    m_surface.m_currentY = layout.textY;
    m_surface.Print(text);
    m_surface.m_foreColor = foreColor;
}

bool CReraBattery::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    // Mouse messages are tried first, and the key handler runs only if they were not consumed. The
    // lambda converts pixel positions to the surface's units before the event is raised.
    result = 0;
    return FireSurfaceMouseEvents(*this, m_click, m_window, message, wParam, lParam, [this](const MouseEventArgs& args) {
        return std::pair{static_cast<float>(m_surface.FromPixelsX(args.x)), static_cast<float>(m_surface.FromPixelsY(args.y))};
    }) || FireStockKeyEvent(*this, message, wParam);
}
