/*
 * Paints a two-state button and turns window messages into changes of its value. OnMessage routes
 * mouse and key input to press and release, which update m_pressed and m_value, repaint, and only
 * then fire the mouse events. Each repaint goes from Redraw through draw to drawBevel, inside a
 * DrawFace call that supplies the size and the text colour. DoPropExchange serves both saving and
 * loading and writes the members it copied to locals only when loading.
 */
#include "controls/Rera3DCtrl/CToggleButton.h"

#include "controls/Rera3DCtrl/ButtonFace.h"
#include "controls/common/StockPropExchange.h"
#include "platform/activex/ControlApi.h"
#include "platform/activex/ControlInput.h"
#include "platform/activex/PropertyOut.h"
#include "platform/framework/CDC.h"
#include "platform/win/VirtualKeys.h"

#include <cmath>

namespace {

constexpr OLE_COLOR kToggleFace = 0x8000000F;
constexpr OLE_COLOR kToggleText = 0x80000012;
constexpr OLE_COLOR k3dLight = 0x80000016;
constexpr OLE_COLOR k3dHighlight = 0x80000014;
constexpr OLE_COLOR k3dDarkShadow = 0x80000015;
constexpr OLE_COLOR kToggleShadow = 0x80000010;

bool isToggleKey(WPARAM key) { return key == VK_SPACE || key == VK_RETURN; }

} // namespace

CToggleButton::CToggleButton()
{
    m_caption = u"ToggleButton";
    m_surface.m_backColor = kToggleFace;
    m_surface.m_foreColor = kToggleText;
}

HRESULT CToggleButton::get_Picture(IPictureDisp** pVal) { return objectOut(m_picture, pVal); }

HRESULT CToggleButton::putref_Picture(IPictureDisp* newVal) { return PictureChanged(m_picture, newVal, "Picture"); }

void CToggleButton::DoPropExchange(CPropExchange* px)
{
    const CString name(AmbientDisplayName());
    // The ambient name is both the start value on loading and the default given to PX_String, so a
    // button stored without a caption shows its own name.
    CString caption = px->IsLoading() ? name : CString(m_caption);
    BOOL value = m_value;
    DWORD downColor = m_downColor;
    ComPtr<IPictureDisp> picture = m_picture;
    PX_BackColor(px, m_surface, kToggleFace);
    PX_ForeColor(px, m_surface, kToggleText);
    PX_Enabled(px, m_surface);
    PX_Font(px, m_surface, AmbientFontObject().get());
    PX_String(px, "Caption", caption, name);
    PX_Bool(px, "Value", value, FALSE);
    PX_Color(px, "DownColor", downColor, kToggleFace);
    PX_Picture(px, "Picture", picture);
    if (!px->IsLoading())
        return;
    m_caption = caption.toUtf16();
    m_value = value != FALSE;
    m_downColor = downColor;
    m_picture = picture;
    ApplyEnabledToWindow();
    Redraw();
}

// Pressing a button whose value is True sets it to False, yet the face stays sunken through
// m_pressed until the release raises it.
HRESULT CToggleButton::Redraw() { return draw(m_value || m_pressed); }

// The bevel of single lines: each line leaves out its end point, the outline includes both corners.
void CToggleButton::drawBevel(bool sunken, double w, double h)
{
    m_surface.m_fillStyle = FillStyle::Transparent;
    m_surface.Line(0, 0, w - 1, h - 1, RGB(0, 0, 0), LineKind::Box);
    const OLE_COLOR outer = sunken ? k3dDarkShadow : k3dLight;
    // This line runs leftwards and leaves out (1, 1), which the next line draws as its start. On a
    // 72 by 23 face it covers columns 70 down to 2, and the next one rows 1 to 21.
    m_surface.Line(w - 2, 1, 1, 1, outer);
    m_surface.Line(1, 1, 1, h - 1, outer);
    const OLE_COLOR inner = sunken ? kToggleShadow : k3dHighlight;
    m_surface.Line(2, 2, w - 2, 2, inner);
    m_surface.Line(2, 2, 2, h - 2, inner);
    const OLE_COLOR bottom = sunken ? kToggleShadow : k3dDarkShadow;
    // On a 72 by 23 face this covers columns 2 to 70 of row 21; the right side then climbs from
    // row 21 to row 2, so the outer line keeps the corner at (70, 1).
    m_surface.Line(2, h - 2, w - 1, h - 2, bottom);
    m_surface.Line(w - 2, h - 2, w - 2, 1, bottom);
    // A sunken face has a single line at the bottom and right; a raised one gets a second, lighter
    // shadow inside it.
    if (sunken)
        return;
    m_surface.Line(3, h - 3, w - 2, h - 3, kToggleShadow);
    m_surface.Line(w - 3, h - 3, w - 3, 2, kToggleShadow);
}

HRESULT CToggleButton::draw(bool sunken)
{
    return DrawFace([&](HDC, SIZE size, OLE_COLOR foreColor) {
        const double w = size.cx;
        const double h = size.cy;
        const int d = sunken ? 1 : 0;
        drawBevel(sunken, w, h);
        // A sunken face sets its text colour before the layout and, when disabled, prints once in
        // shadow; the engraved double print belongs to the raised face.
        if (sunken)
            m_surface.m_foreColor = m_surface.m_enabled ? foreColor : kToggleShadow;
        HRESULT hr = S_OK;
        const auto layout = PlaceButtonFace(m_surface, m_picture.get(), m_caption, w, h, d, hr);
        // If placing the picture fails, no caption is printed and the failure goes back through
        // DrawFace to the caller.
        if (SUCCEEDED(hr) && layout.captionTop) {
            // The floor keeps the text on whole pixels: a face 73 wide with text 30 wide gives
            // 21.5, so 21, and 22 when sunken.
            const double x = std::floor(w / 2 - m_surface.TextWidth(m_caption) / 2) + d;
            const double top = *layout.captionTop;
            if (!sunken && !m_surface.m_enabled) {
                // Engraved: the highlight, then the shadow one pixel up and left.
                m_surface.m_foreColor = k3dHighlight;
                m_surface.m_currentX = x;
                m_surface.m_currentY = top;
                m_surface.Print(m_caption);
                m_surface.m_foreColor = kToggleShadow;
                m_surface.m_currentX = x - 1;
                m_surface.m_currentY = top - 1;
            } else {
                if (!sunken)
                    m_surface.m_foreColor = foreColor;
                m_surface.m_currentX = x;
                m_surface.m_currentY = top;
            }
            m_surface.Print(m_caption);
        }
        return hr;
    });
}

// The value flips on the press, not on the release, and the container is not told of it.
void CToggleButton::press(SHORT button, SHORT shift, float x, float y)
{
    // Both flags change and the face is repainted before the event, so a MouseDown handler already
    // reads the new Value.
    m_pressed = true;
    m_value = !m_value;
    Redraw();
    Fire_MouseDown(button, shift, x, y);
}

void CToggleButton::release(SHORT button, SHORT shift, float x, float y)
{
    m_pressed = false;
    Redraw();
    Fire_MouseUp(button, shift, x, y);
}

bool CToggleButton::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    result = 0;
    if (RedrawForFocusOrSize(message))
        return false;
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN: {
        const MouseEventArgs args = MouseArgsOf(message, wParam, lParam);
        m_click.Press(m_window);
        press(args.button, args.shift, static_cast<float>(args.x), static_cast<float>(args.y));
        return true;
    }
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP: {
        const MouseEventArgs args = MouseArgsOf(message, wParam, lParam);
        const bool pressed = m_click.Release(m_window);
        release(args.button, args.shift, static_cast<float>(args.x), static_cast<float>(args.y));
        // Click follows MouseUp and needs a tracked press released inside the window. A release
        // outside fires no Click, but the value flipped by the press stays flipped.
        if (pressed && ClickTracker::Inside(m_window, args.x, args.y, ClickTracker::Edges::Excluded))
            Fire_Click();
        return true;
    }
    case WM_MOUSEMOVE: {
        const MouseEventArgs args = MouseArgsOf(message, wParam, lParam);
        Fire_MouseMove(args.button, args.shift, static_cast<float>(args.x), static_cast<float>(args.y));
        return true;
    }
    case WM_KEYDOWN:
        // The keys act as button 1 at position 0, 0, so they raise MouseDown and MouseUp; the
        // break then lets the stock key event follow.
        if (isToggleKey(wParam))
            press(1, 0, 0, 0);
        break;
    case WM_KEYUP:
        if (isToggleKey(wParam))
            release(1, 0, 0, 0);
        break;
    default:
        break;
    }
    return FireStockKeyEvent(*this, message, wParam);
}
