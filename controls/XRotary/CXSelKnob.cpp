/*
 * Keeps the knob's picture in a back image and its selection in m_tickPosition, a zero-based
 * index. Changes to the look go through changed to drawKnob, which paints everything; a mere turn
 * calls drawKnobPosition, which repaints only the face and dot. OnMessage hands window messages to
 * the button, move and focus handlers or to rotate, and KnobGeometry turns pointer places into
 * positions. Events are fired after m_tickPosition is set. Item numbers start at 1 and positions
 * at 0, so methods that cross between them add or take off one.
 */
#include "controls/XRotary/CXSelKnob.h"

#include "controls/XRotary/KnobGeometry.h"
#include "controls/common/BackImagePaint.h"
#include "controls/common/ErrorSource.h"
#include "controls/common/StockPropExchange.h"
#include "platform/activex/CControlSurface.h"
#include "platform/activex/ControlErrors.h"
#include "platform/activex/PropertyOut.h"
#include "platform/activex/RaiseError.h"
#include "platform/com/VariantValue.h"
#include "platform/framework/CDC.h"
#include "platform/gdi/GdiApi.h"
#include "platform/vbrt/Rounding.h"
#include "platform/win/VirtualKeys.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>

namespace xrotary {

namespace {

constexpr OLE_COLOR kButtonShadow = 0x80000010;
constexpr OLE_COLOR k3dHighlight = 0x80000014;
constexpr OLE_COLOR k3dLight = 0x80000016;
constexpr OLE_COLOR k3dDarkShadow = 0x80000015;
constexpr OLE_COLOR kButtonText = 0x80000012;
// 45 and 225 degrees in radians, counter-clockwise with y upwards, which is why upperLeftSector
// subtracts the sine. Tick and pointer angles run clockwise instead and add it.
constexpr float kUpperLeftFrom = 0.7853982F;
constexpr float kUpperLeftTo = 3.9269908F;
constexpr UINT kMeasureFormat = 0x0C20;
// Positions are 16-bit: a stored count beyond them names items no position can reach.
constexpr LONG kMostItems = std::numeric_limits<SHORT>::max();

int whole(float value) { return static_cast<int>(vb::RoundHalfEven(value)); }

// A circle of radius r round (x, y), handed over in single precision; outlined in line, filled
// with fill when there is one.
void circle(HDC dc, double x, double y, double r, OLE_COLOR line, std::optional<OLE_COLOR> fill)
{
    const auto fx = static_cast<float>(x);
    const auto fy = static_cast<float>(y);
    const auto fr = static_cast<float>(r);
    HPEN pen = CreatePen(PS_SOLID, 1, TranslateColor(line));
    HBRUSH brush = fill ? CreateSolidBrush(TranslateColor(*fill)) : nullptr;
    HGDIOBJ previousPen = SelectObject(dc, pen);
    HGDIOBJ previousBrush = SelectObject(dc, brush ? brush : GetStockObject(NULL_BRUSH));
    // Ellipse leaves out the right and bottom edge of its box, so one is added there: r = 35 round
    // x = 100 gives 65 to 136, which is 71 pixels centred on 100.
    Ellipse(dc, whole(fx - fr), whole(fy - fr), whole(fx + fr) + 1, whole(fy + fr) + 1);
    SelectObject(dc, previousBrush);
    SelectObject(dc, previousPen);
    if (brush)
        DeleteObject(brush);
    DeleteObject(pen);
}

// The upper-left half of the disc: the arc counter-clockwise from half past one to half past
// seven, closed by its radii.
void upperLeftSector(HDC dc, double x, double y, double r, OLE_COLOR colour)
{
    const auto fx = static_cast<float>(x);
    const auto fy = static_cast<float>(y);
    const auto fr = static_cast<float>(r);
    HPEN pen = CreatePen(PS_SOLID, 1, TranslateColor(colour));
    HBRUSH brush = CreateSolidBrush(TranslateColor(colour));
    HGDIOBJ previousPen = SelectObject(dc, pen);
    HGDIOBJ previousBrush = SelectObject(dc, brush);
    Pie(dc, whole(fx - fr), whole(fy - fr), whole(fx + fr) + 1, whole(fy + fr) + 1,
        whole(fx + fr * std::cos(kUpperLeftFrom)), whole(fy - fr * std::sin(kUpperLeftFrom)),
        whole(fx + fr * std::cos(kUpperLeftTo)), whole(fy - fr * std::sin(kUpperLeftTo)));
    SelectObject(dc, previousBrush);
    SelectObject(dc, previousPen);
    DeleteObject(brush);
    DeleteObject(pen);
}

// A line without its end point.
void line(HDC dc, int x1, int y1, int x2, int y2, OLE_COLOR colour)
{
    HPEN pen = CreatePen(PS_SOLID, 1, TranslateColor(colour));
    HGDIOBJ previous = SelectObject(dc, pen);
    MoveToEx(dc, x1, y1, nullptr);
    LineTo(dc, x2, y2);
    SelectObject(dc, previous);
    DeleteObject(pen);
}

// The 3 x 3 mark of a tick: its middle row and column dark, its corners in shadow.
void tickMark(HDC dc, KnobPoint at)
{
    // Each end lies one past the last pixel, since LineTo omits it: x - 1 to x + 2 paints three
    // pixels. The dark column comes last, over the middle of the two shadow rows.
    line(dc, at.x - 1, at.y - 1, at.x + 2, at.y - 1, kButtonShadow);
    line(dc, at.x - 1, at.y + 1, at.x + 2, at.y + 1, kButtonShadow);
    line(dc, at.x - 1, at.y, at.x + 2, at.y, k3dDarkShadow);
    line(dc, at.x, at.y - 1, at.x, at.y + 2, k3dDarkShadow);
}

bool isNumeric(VARTYPE type)
{
    switch (type) {
    // An empty variant passes as the number 0, which put_TickPositionByKey turns into position -1.
    // A type outside this list, such as a date, leaves the position as it was and still succeeds.
    case VT_EMPTY:
    case VT_I1:
    case VT_I2:
    case VT_I4:
    case VT_I8:
    case VT_UI1:
    case VT_UI2:
    case VT_UI4:
    case VT_UI8:
    case VT_INT:
    case VT_UINT:
    case VT_R4:
    case VT_R8:
    case VT_CY:
    case VT_DECIMAL:
    case VT_BOOL:
        return true;
    default:
        return false;
    }
}

// Pads to at least two digits, so item 1 is stored under TickCaption01 and item 100 under
// TickCaption100. Saved controls are read back by these names; another format would lose their
// captions.
CString numberedKey(const char* name, LONG n)
{
    char key[48];
    std::snprintf(key, sizeof key, "%s%02ld", name, static_cast<long>(n));
    return CString(key);
}

} // namespace

CXSelKnob::CXSelKnob() : m_items(ComObject<colKnobItems>::make()) { m_surface.m_scaleMode = ScaleMode::Pixels; }

HRESULT CXSelKnob::changed(LPCTSTR name)
{
    PropertyChanged(name);
    drawKnob();
    return S_OK;
}

HRESULT CXSelKnob::StockPropertyChanged(StockProperty property) { return changed(StockPropertyName(property)); }

// A text names an item by its exact key; a number names item n.
HRESULT CXSelKnob::put_TickPositionByKey(VARIANT newVal)
{
    VARIANT value;
    VariantInit(&value);
    // Follows a by-reference argument to its value, so that the type tests below see VT_BSTR or a
    // number rather than a VT_BYREF type.
    if (HRESULT hr = VariantCopyInd(&value, &newVal); FAILED(hr))
        return PrefixErrorSource(hr, u"XSelKnob:Let_TickPositionKey:");
    HRESULT hr = S_OK;
    if (value.vt == VT_BSTR) {
        // The first match wins and an unknown key changes nothing. SysStringLen gives 0 for a null
        // BSTR, so a null string looks for an item with an empty key.
        const std::u16string_view key(value.bstrVal ? value.bstrVal : u"", SysStringLen(value.bstrVal));
        for (int position = 0; position < m_items->Count(); ++position) {
            if (m_items->At(position)->Key() == key) {
                m_tickPosition = static_cast<SHORT>(position);
                break;
            }
        }
    } else if (isNumeric(value.vt)) {
        VARIANT number;
        VariantInit(&number);
        hr = VariantChangeType(&number, &value, 0, VT_R8);
        // Item numbers start at 1: 3 becomes position 2, while 2.5 rounds to the even 2 and
        // becomes 1. The range is tested on the double, before the cast, so 32768 still fits as
        // 32767 and 32769 raises the overflow error.
        const double position = SUCCEEDED(hr) ? static_cast<double>(vb::RoundHalfEven(number.dblVal)) - 1 : 0;
        if (SUCCEEDED(hr) && (position < std::numeric_limits<SHORT>::min() || position > std::numeric_limits<SHORT>::max()))
            hr = RaiseError(CTL_E_OVERFLOW, u"", u"Overflow");
        if (SUCCEEDED(hr))
            m_tickPosition = static_cast<SHORT>(position);
    }
    VariantClear(&value);
    drawKnobPosition(m_tickPosition);
    return PrefixErrorSource(hr, u"XSelKnob:Let_TickPositionKey:");
}

HRESULT CXSelKnob::get_TicksSpacingAngle(float* pVal) { return valueOut(m_spacingAngle, pVal); }

// A spacing of no angle is ignored, without an error.
HRESULT CXSelKnob::put_TicksSpacingAngle(float newVal)
{
    if (!(newVal > 0))
        return S_OK;
    m_spacingAngle = newVal;
    return changed("TickAngle");
}

HRESULT CXSelKnob::get_KnobItems(_colKnobItems** pVal)
{
    if (!pVal)
        return E_POINTER;
    *pVal = m_items.get();
    (*pVal)->AddRef();
    return S_OK;
}

HRESULT CXSelKnob::get_SelectedItem(_CKnobItem** pVal)
{
    return PrefixErrorSource(m_items->get_Item(*Variant(m_tickPosition + 1).get(), pVal), u"XSelKnob:Get_SelectedItem:");
}

HRESULT CXSelKnob::Refresh()
{
    drawKnob();
    return S_OK;
}

// A new knob takes the container's font through its property, which tells the container.
HRESULT CXSelKnob::InitNew()
{
    HRESULT hr = COleControl::InitNew();
    if (SUCCEEDED(hr))
        hr = putref_Font(AmbientFontObject().get());
    return hr;
}

void CXSelKnob::DoPropExchange(CPropExchange* px)
{
    const bool loading = px->IsLoading();
    auto knobColor = static_cast<LONG>(m_knobColor);
    auto indicatorColor = static_cast<LONG>(m_indicatorColor);
    LONG count = m_items->Count();
    // Font and Enabled are always written: the default differs from the value when saving.
    PX_Font(px, m_surface, loading ? AmbientFontObject().get() : nullptr);
    PX_Double(px, "KnobRadius", m_knobRadius, 35);
    PX_Float(px, "StartAngle", m_startAngle, 270);
    PX_Float(px, "TickAngle", m_spacingAngle, 45);
    PX_Long(px, "KnobColor", knobColor, 0);
    PX_Long(px, "DivotColor", indicatorColor, 0xFFFFFF);
    PX_Enabled(px, m_surface, loading ? TRUE : !m_surface.m_enabled);
    PX_Short(px, "TickPosition", m_tickPosition, 0);
    PX_Long(px, "TickCount", count, 0);
    if (loading) {
        // Loading replaces the items instead of adding to them. A negative stored count becomes 0
        // and one above 32767 is cut to it, before the count drives the loop.
        m_items->Clear();
        count = std::clamp(count, LONG(0), kMostItems);
    }
    for (LONG n = 1; n <= count; ++n) {
        CKnobItem* item = loading ? nullptr : m_items->At(static_cast<int>(n - 1));
        CString caption(item ? CString(item->Caption()) : CString(""));
        BOOL itemEnabled = item ? item->Enabled() : TRUE;
        // Item keys and tags are not part of the exchange: those set by the host do not come back
        // with a load.
        PX_String(px, numberedKey("TickCaption", n), caption, "");
        PX_Bool(px, numberedKey("TickEnabled", n), itemEnabled, TRUE);
        if (!loading)
            continue;
        const Variant captionArg(Bstr(caption.toUtf16()));
        m_items->Add(*captionArg.get(), *Variant(itemEnabled != FALSE).get(), *Variant::missing().get(), nullptr);
    }
    if (!loading)
        return;
    m_knobColor = static_cast<OLE_COLOR>(knobColor);
    m_indicatorColor = static_cast<OLE_COLOR>(indicatorColor);
    ApplyEnabledToWindow();
    drawKnob();
}

SIZE CXSelKnob::clientSize() const
{
    CRect bounds;
    if (m_window.m_hWnd)
        m_window.GetClientRect(&bounds);
    return SIZE{bounds.Width(), bounds.Height()};
}

// Body, ticks, captions, then the face with the indicator.
void CXSelKnob::drawKnob()
{
    const SIZE size = clientSize();
    HDC dc = m_back.Prepare(size);
    if (!dc)
        return;
    const RECT all{0, 0, size.cx, size.cy};
    FillSolidRect(dc, &all, TranslateColor(m_surface.m_backColor));
    const int cx = size.cx / 2;
    const int cy = size.cy / 2;
    const double r = m_knobRadius;
    // Each layer covers part of the one before, which leaves a bevel. With the default radius 35
    // the shaded disc and the highlight reach 35, the lighter half 33 and the face 32; the ticks
    // then sit at 42 and the captions are anchored at 47.
    circle(dc, cx, cy, r, kButtonShadow, kButtonShadow);
    upperLeftSector(dc, cx, cy, r, k3dHighlight);
    upperLeftSector(dc, cx, cy, r - 2, k3dLight);
    circle(dc, cx, cy, r, k3dDarkShadow, std::nullopt);
    circle(dc, cx, cy, r - 3, m_knobColor, m_knobColor);
    for (int i = 0; i < m_items->Count(); ++i)
        tickMark(dc, PointOnCircle(r + 7, PositionAngle(i, m_startAngle, m_spacingAngle), cx, cy));
    drawCaptions(dc, cx, cy);
    // Comes last: it adds the dot and, through InvalidateControl, asks for the paint that shows
    // the whole new image.
    drawKnobPosition(m_tickPosition);
}

void CXSelKnob::drawCaptions(HDC dc, int cx, int cy)
{
    CControlSurface::SelectedFont font(dc, m_surface.m_font.get());
    SetTextColor(dc, TranslateColor(kButtonText));
    SetBkMode(dc, TRANSPARENT);
    for (int i = 0; i < m_items->Count(); ++i) {
        const CKnobItem* item = m_items->At(i);
        const std::u16string& caption = item->Caption();
        // CaptionOffset compares angles within one turn, so the angle is reduced first: with start
        // 270 and spacing 45, position 3 lies at 405 degrees and is placed as 45.
        const double theta = ReducedAngle(PositionAngle(i, m_startAngle, m_spacingAngle));
        const KnobPoint anchor = PointOnCircle(m_knobRadius + 12, theta, cx, cy);
        // The box starts 2 x 2 at the anchor and DrawTextW sizes it to the caption; that size then
        // decides how far the text shifts to lie outside the ring.
        RECT box{anchor.x, anchor.y, anchor.x + 2, anchor.y + 2};
        DrawTextW(dc, caption.c_str(), -1, &box, kMeasureFormat);
        const int w = box.right - box.left;
        const int h = box.bottom - box.top;
        const KnobPoint offset = CaptionOffset(theta, w, h);
        const UINT state = m_surface.m_enabled && item->Enabled() ? 0 : DSS_DISABLED;
        DrawStateW(dc, nullptr, nullptr, reinterpret_cast<LPARAM>(caption.c_str()), caption.size(), box.left + offset.x,
            box.top + offset.y, w, h, DST_TEXT | state);
    }
}

// The face painted over the old indicator, the dot, and the focus mark inside it.
void CXSelKnob::drawKnobPosition(int position)
{
    const SIZE size = clientSize();
    HDC dc = m_back.Prepare(size);
    if (!dc)
        return;
    const int cx = size.cx / 2;
    const int cy = size.cy / 2;
    const KnobPoint at = PointOnCircle(
        m_knobRadius - 12, ReducedAngle(PositionAngle(position, m_startAngle, m_spacingAngle)), cx, cy);
    // Repainting the face wipes the old dot without touching the body, ticks or captions, which
    // stay from the last drawKnob. That works because the dot fits inside the face: at radius 35
    // it reaches 23 + 5 = 28, the face 32.
    circle(dc, cx, cy, m_knobRadius - 3, m_knobColor, m_knobColor);
    circle(dc, at.x, at.y, 5, m_indicatorColor, m_indicatorColor);
    if (m_surface.m_enabled && m_hasFocus) {
        circle(dc, at.x, at.y, 3, 0, OLE_COLOR{0});
        SetPixel(dc, at.x - 1, at.y - 1, RGB(255, 255, 255));
    }
    InvalidateControl();
}

void CXSelKnob::OnDraw(CDC* dc, const CRect& bounds)
{
    PaintBackImage(dc->GetSafeHdc(), bounds, m_back, TranslateColor(m_surface.m_backColor));
}

bool CXSelKnob::onKnob(int x, int y) const
{
    const SIZE size = clientSize();
    const double dx = x - size.cx / 2.0;
    const double dy = y - size.cy / 2.0;
    return std::sqrt(dy * dy + dx * dx) <= m_knobRadius;
}

int CXSelKnob::tickAt(int x, int y) const
{
    const SIZE size = clientSize();
    return ClosestTick(PointerAngle(x - size.cx / 2.0, y - size.cy / 2.0), m_startAngle, m_spacingAngle, m_items->Count());
}

// With no items there is nothing to turn to.
void CXSelKnob::rotate(bool forward)
{
    m_tickPosition = static_cast<SHORT>(RotatedPosition(m_tickPosition, forward, m_items->EnabledFlags()));
    drawKnobPosition(m_tickPosition);
}

// A press off the face jumps to the nearest enabled position; one on the face may start a drag.
void CXSelKnob::onButtonDown(int x, int y)
{
    // Set for a press on or off the face, so that onButtonUp reports it; a jump made here fires no
    // event of its own.
    m_mouseDown = true;
    m_dragging = onKnob(x, y);
    if (m_dragging)
        return;
    const int tick = tickAt(x, y);
    if (tick >= 0 && tick != m_tickPosition && m_items->At(tick)->Enabled()) {
        m_tickPosition = static_cast<SHORT>(tick);
        drawKnobPosition(tick);
    }
}

void CXSelKnob::onMouseMove(WPARAM buttons, int x, int y)
{
    // A drag starts on the face but turns the knob only while the pointer is off it, with the left
    // button alone held down. Moves that stay nearest to the same tick, or to a disabled one, fire
    // nothing.
    if (!m_dragging || (buttons & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)) != MK_LBUTTON || onKnob(x, y))
        return;
    const int tick = tickAt(x, y);
    if (tick < 0 || tick == m_tickPosition || !m_items->At(tick)->Enabled())
        return;
    m_tickPosition = static_cast<SHORT>(tick);
    drawKnobPosition(tick);
    Fire_PositionIsChanging(m_tickPosition);
}

// A click on the face steps forward; every release of a press reports the position.
void CXSelKnob::onButtonUp(int x, int y)
{
    if (!m_mouseDown)
        return;
    m_mouseDown = false;
    m_dragging = false;
    if (onKnob(x, y))
        rotate(true);
    Fire_PositionChanged(m_tickPosition);
}

void CXSelKnob::onFocus(bool gained)
{
    m_hasFocus = gained;
    drawKnobPosition(m_tickPosition);
    if (!gained)
        m_dragging = false;
}

bool CXSelKnob::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    result = 0;
    const bool hasItems = m_items->Count() > 0;
    // The macros keep the sign, as the pointer can lie left of or above a window that holds the
    // mouse capture. For the wheel these are screen coordinates, and they are not used.
    const int x = GET_X_LPARAM(lParam);
    const int y = GET_Y_LPARAM(lParam);
    switch (message) {
    case WM_SIZE:
        drawKnob();
        return false;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        onFocus(message == WM_SETFOCUS);
        return false;
    case WM_LBUTTONDOWN:
        m_press.Press(m_window);
        m_window.SetFocus();
        if (hasItems)
            onButtonDown(x, y);
        return true;
    case WM_LBUTTONDBLCLK:
        m_press.Press(m_window);
        // The second press of a quick pair comes as a double click, not as WM_LBUTTONDOWN. Noting
        // it lets a release on the face step the knob again; no drag starts and no jump is made.
        if (hasItems)
            m_mouseDown = true;
        return true;
    case WM_MOUSEMOVE:
        if (hasItems)
            onMouseMove(wParam, x, y);
        return true;
    case WM_LBUTTONUP:
        m_press.Release(m_window);
        if (hasItems)
            onButtonUp(x, y);
        return true;
    case WM_KEYUP:
        // The keys act on release: a held key repeats WM_KEYDOWN but sends one WM_KEYUP, so it
        // turns the knob by one position.
        if (!hasItems)
            return true;
        if (wParam == VK_RETURN || wParam == VK_SPACE || wParam == VK_RIGHT || wParam == VK_DOWN)
            rotate(true);
        else if (wParam == VK_LEFT || wParam == VK_UP)
            rotate(false);
        else
            return true;
        // Fired even when rotate found no other enabled item and the position is unchanged.
        Fire_PositionChanged(m_tickPosition);
        return true;
    case WM_MOUSEWHEEL:
        // One message is one step whatever its distance, so -240 turns as far as -120.
        if (!m_hasFocus || !hasItems)
            return true;
        // Towards the user (no or a negative distance) turns forward.
        rotate(static_cast<SHORT>(HIWORD(wParam)) <= 0);
        Fire_PositionChanged(m_tickPosition);
        return true;
    default:
        return false;
    }
}

} // namespace xrotary
