/*
 * Draws a button face with picture and caption, and turns mouse, keyboard and mnemonic input into
 * pressed or raised faces and events. Input handlers call drawPressed or drawRaised directly,
 * while property changes go through Redraw, which picks the face from m_pressed. Both end in draw,
 * which places the parts with PlaceButtonFace and prints the caption line by line. m_dragPressed
 * separately tracks the face shown while the mouse moves with the left button down.
 */
#include "controls/Rera3DCtrl/CPushButton.h"

#include "controls/Rera3DCtrl/ButtonFace.h"
#include "controls/common/StockPropExchange.h"
#include "platform/activex/ControlApi.h"
#include "platform/activex/PropertyOut.h"
#include "platform/activex/ScopedFlag.h"
#include "platform/framework/CDC.h"
#include "platform/win/VirtualKeys.h"

#include <cmath>

namespace {

constexpr OLE_COLOR kDefaultBackColor = 0x8000000F;
constexpr OLE_COLOR kDefaultForeColor = 0x80000012;
// The high bit marks a system colour index, not an RGB value, so it has to pass through
// TranslateColor before GDI can use it.
constexpr OLE_COLOR kButtonShadow = 0x80000010;
constexpr SHORT kLeftButton = 1;

} // namespace

CPushButton::CPushButton()
{
    m_surface.m_backColor = kDefaultBackColor;
    m_surface.m_foreColor = kDefaultForeColor;
}

// A disabled button drops its pressed look and its focus rectangle.
HRESULT CPushButton::StockPropertyChanged(StockProperty property)
{
    PropertyChanged(StockPropertyName(property));
    if (property == StockProperty::Enabled && !m_surface.m_enabled) {
        m_hasFocus = false;
        m_pressed = false;
    }
    return Redraw();
}

HRESULT CPushButton::get_Picture(IPictureDisp** pVal) { return objectOut(m_picture, pVal); }

HRESULT CPushButton::putref_Picture(IPictureDisp* newVal) { return PictureChanged(m_picture, newVal, "Picture"); }

void CPushButton::DoPropExchange(CPropExchange* px)
{
    // The exchange works on a CString copy, so m_caption is replaced only on loading. The access
    // key is then derived from the new caption, and the face is redrawn because a paint only
    // copies the back image.
    CString caption(m_caption);
    PX_BackColor(px, m_surface, kDefaultBackColor);
    PX_ForeColor(px, m_surface, kDefaultForeColor);
    PX_Enabled(px, m_surface);
    PX_Font(px, m_surface, AmbientFontObject().get());
    PX_String(px, "Caption", caption, "");
    PX_Picture(px, "Picture", m_picture);
    if (!px->IsLoading())
        return;
    m_caption = caption.toUtf16();
    updateAccessKey();
    ApplyEnabledToWindow();
    Redraw();
}

void CPushButton::updateAccessKey() { SetAccessKeys(AccessKeyOf(m_caption)); }

HRESULT CPushButton::Redraw() { return m_pressed ? drawPressed() : drawRaised(); }

// The busy flag guards against the same draw re-entering during the yield; it is cleared however
// the draw ends, so that a failed draw does not stop every later one.
HRESULT CPushButton::draw(bool pressed)
{
    // Each face has its own flag, so a raised draw can still run while a pressed one is in
    // progress, and the reverse. A draw that finds its own flag set returns S_OK without drawing.
    bool& busy = pressed ? m_pressedBusy : m_raisedBusy;
    if (busy)
        return S_OK;
    ScopedFlag guard(busy);
    return DrawFace([&](HDC dc, SIZE size, OLE_COLOR foreColor) {
        const double w = size.cx;
        const double h = size.cy;
        const int d = pressed ? 1 : 0;
        m_surface.m_foreColor = RGB(0, 0, 0);
        m_surface.m_fillStyle = FillStyle::Transparent;
        m_surface.Line(0, 0, w - 1, h - 1, RGB(0, 0, 0), LineKind::Box);
        // Leaves the one-pixel outline uncovered. A RECT excludes its right and bottom edges, so
        // on a face of 80 x 24 the rectangle {1, 1, 79, 23} fills columns 1 to 78 and rows 1 to
        // 22.
        RECT face{1, 1, static_cast<LONG>(RoundHalfEven(w - 1)), static_cast<LONG>(RoundHalfEven(h - 1))};
        DrawFrameControl(dc, &face, DFC_BUTTON, pressed ? DFCS_BUTTONPUSH | DFCS_PUSHED : DFCS_BUTTONPUSH);
        // A raised caption keeps the black set above; a pressed one takes the foreColor passed in,
        // or the shadow colour when the button is disabled.
        if (pressed)
            m_surface.m_foreColor = m_surface.m_enabled ? foreColor : kButtonShadow;

        const auto lines = CaptionLines(m_caption);
        HRESULT hr = S_OK;
        const auto layout = PlaceButtonFace(m_surface, m_picture.get(), m_caption, w, h, d, hr);
        // A picture that could not be drawn also suppresses the caption, and its error is
        // returned. Without a picture, captionTop is set even for an empty caption, but lines is
        // then empty and the loop prints nothing.
        if (SUCCEEDED(hr) && layout.captionTop) {
            CControlSurface::SelectedFont font(dc, m_surface.m_font.get());
            SetTextColor(dc, TranslateColor(m_surface.m_foreColor));
            SetBkMode(dc, TRANSPARENT);
            const UINT flags = DST_PREFIXTEXT | (m_surface.m_enabled ? 0 : DSS_DISABLED);
            for (std::size_t i = 0; i < lines.size(); ++i) {
                // DST_PREFIXTEXT shows "&" as an underline and not as a character, so the width is
                // measured without it. With w = 80 and a text 31 wide, x is floor(24.5) = 24, or
                // 25 when pressed.
                const double tw = m_surface.TextWidth(WithoutAmpersands(lines[i]));
                const int x = static_cast<int>(std::floor(w / 2 - tw / 2)) + d;
                const double lineHeight = m_surface.TextHeight(lines[i]);
                const auto y = static_cast<int>(RoundHalfEven(*layout.captionTop + static_cast<double>(i) * lineHeight));
                const std::string text = utf16ToUtf8(lines[i]);
                DrawStateA(dc, nullptr, nullptr, reinterpret_cast<LPARAM>(text.c_str()), text.size(), x, y, 0, 0, flags);
            }
        }
        return hr;
    });
}

void CPushButton::onButtonDown(UINT message, WPARAM wParam, LPARAM lParam)
{
    const MouseEventArgs args = MouseArgsOf(message, wParam, lParam);
    m_click.Press(m_window);
    if (args.button == kLeftButton) {
        m_pressed = true;
        drawPressed();
    }
    Fire_MouseDown(args.button, args.shift, static_cast<float>(args.x), static_cast<float>(args.y));
}

void CPushButton::onMouseMove(WPARAM wParam, LPARAM lParam)
{
    const MouseEventArgs args = MouseArgsOf(WM_MOUSEMOVE, wParam, lParam);
    if (args.button == kLeftButton) {
        const bool in = ClickTracker::Inside(m_window, args.x, args.y, ClickTracker::Edges::Included);
        // Redraws only when the pointer crosses the edge, not on every move. A press does not set
        // m_dragPressed, so the first move inside draws the pressed face once more and sets it.
        if (!in && m_dragPressed) {
            drawRaised();
            m_dragPressed = false;
        } else if (in && !m_dragPressed) {
            drawPressed();
            m_dragPressed = true;
        }
    } else {
        if (m_dragPressed)
            drawRaised();
        m_dragPressed = false;
    }
    Fire_MouseMove(args.button, args.shift, static_cast<float>(args.x), static_cast<float>(args.y));
}

void CPushButton::onButtonUp(UINT message, WPARAM wParam, LPARAM lParam)
{
    const MouseEventArgs args = MouseArgsOf(message, wParam, lParam);
    m_click.Release(m_window);
    // Calls drawRaised and not Redraw, because m_pressed is still set at this point and Redraw
    // would show the pressed face.
    drawRaised();
    Fire_MouseUp(args.button, args.shift, static_cast<float>(args.x), static_cast<float>(args.y));
    // A release inside is a click whether or not its press reached the button (a double click's
    // second press does not).
    if (args.button == kLeftButton && ClickTracker::Inside(m_window, args.x, args.y, ClickTracker::Edges::Included))
        Fire_Click();
    m_pressed = false;
}

bool CPushButton::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    result = 0;
    // Cleared before RedrawForFocusOrSize, so that a redraw made there for the lost focus shows
    // the raised face.
    if (message == WM_KILLFOCUS)
        m_pressed = false;
    if (RedrawForFocusOrSize(message))
        return false;
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        onButtonDown(message, wParam, lParam);
        return true;
    case WM_MOUSEMOVE:
        onMouseMove(wParam, lParam);
        return true;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
        onButtonUp(message, wParam, lParam);
        return true;
    case WM_KEYDOWN:
        // Space presses the face here and clicks on key up, while Return clicks at once. Both
        // leave m_pressed alone, and the message still goes on to FireStockKeyEvent after the
        // switch.
        if (wParam == VK_SPACE)
            drawPressed();
        else if (wParam == VK_RETURN)
            Fire_Click();
        break;
    case WM_KEYUP:
        if (wParam == VK_SPACE) {
            drawRaised();
            Fire_Click();
        }
        break;
    default:
        break;
    }
    return FireStockKeyEvent(*this, message, wParam);
}

void CPushButton::OnMnemonicKey(char16_t code)
{
    const std::u16string key = AccessKeyOf(m_caption);
    // Return (13) and Escape (27) are accepted whatever the caption, as a default or cancel button
    // needs. Other codes must equal the access key exactly; the empty test comes first because
    // key[0] would have no character to give.
    if (code != 13 && code != 27 && (key.empty() || code != key[0]))
        return;
    drawPressed();
    drawRaised();
    Fire_Click();
}
