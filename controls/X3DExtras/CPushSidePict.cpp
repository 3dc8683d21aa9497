/*
 * Draws a push button with an optional picture at the left of its caption, and turns mouse and key
 * input into clicks. Input goes through press and release, which set m_pressed and call Redraw;
 * Redraw reads that flag, the enabled state, the icon and the caption to build the picture of the
 * button. OnDraw only paints the kept image m_back, so a change in state shows only after a
 * Redraw.
 */
#include "controls/X3DExtras/CPushSidePict.h"

#include "controls/X3DExtras/CaptionFitting.h"
#include "controls/common/BackImagePaint.h"
#include "controls/common/StockPropExchange.h"
#include "platform/activex/ControlApi.h"
#include "platform/activex/PropertyOut.h"
#include "platform/framework/CDC.h"
#include "platform/win/VirtualKeys.h"

namespace {

constexpr OLE_COLOR kSideText = 0x80000012;
constexpr OLE_COLOR kSideHighlight = 0x80000014;
constexpr OLE_COLOR kSideShadow = 0x80000010;

long nearest(double v) { return RoundHalfEven(v); }

} // namespace

ServerModule& CPushSidePict::serverModule()
{
    // Made on the first call and shared by all instances of the control.
    static ServerModule module;
    return module;
}

HRESULT CPushSidePict::get_Icon(IPictureDisp** pVal) { return objectOut(m_icon, pVal); }

HRESULT CPushSidePict::putref_Icon(IPictureDisp* newVal) { return PictureChanged(m_icon, newVal, "Icon"); }

void CPushSidePict::DoPropExchange(CPropExchange* px)
{
    // The exchange works on a copy in CString form; m_caption takes it back only after a load, as
    // a save must change nothing.
    CString caption(m_caption);
    PX_Enabled(px, m_surface);
    PX_Font(px, m_surface, AmbientFontObject().get());
    PX_Picture(px, "Icon", m_icon);
    PX_String(px, "Caption", caption, "");
    if (!px->IsLoading())
        return;
    m_caption = caption.toUtf16();
    ApplyEnabledToWindow();
    Redraw();
}

HRESULT CPushSidePict::drawIcon(int x, int y)
{
    // The caller has made sure that m_icon is set; the type is asked for without a null check.
    SHORT type = PICTYPE_NONE;
    m_icon->get_Type(&type);
    auto drawable = comQuery<IPicture>(m_icon.get());
    HANDLE handle = nullptr;
    if ((type == PICTYPE_BITMAP || type == PICTYPE_ICON) && drawable && SUCCEEDED(drawable->get_Handle(&handle))) {
        // DrawState can grey a bitmap or an icon itself. Other picture types, or one whose handle
        // can't be had, are painted as they are, with no disabled look.
        const UINT kind = (type == PICTYPE_BITMAP ? DST_BITMAP : DST_ICON) | (m_surface.m_enabled ? 0 : DSS_DISABLED);
        DrawStateA(m_surface.Dc(), nullptr, nullptr, reinterpret_cast<LPARAM>(handle), 0, x, y, 0, 0, kind);
        return S_OK;
    }
    return m_surface.PaintPicture(m_icon.get(), x, y);
}

HRESULT CPushSidePict::Redraw()
{
    return DrawBack([&](HDC dc, SIZE size) {
        HRESULT hr = S_OK;
        // The size and DrawFrameControl are in pixels, so the surface must count in pixels too for
        // both to meet.
        m_surface.m_scaleMode = ScaleMode::Pixels;
        const double w = size.cx;
        const double h = size.cy;
        const bool pressed = m_pressed;
        // A pressed button shifts its picture and caption one pixel right and down.
        const int d = pressed ? 1 : 0;
        m_surface.m_fillStyle = FillStyle::Transparent;
        m_surface.Line(0, 0, w - 1, h - 1, RGB(0, 0, 0), LineKind::Box);
        // The right and bottom edges are exclusive: at a width of 80 the face covers columns 1 to
        // 78, leaving 0 and 79 to the black outline.
        RECT face{1, 1, static_cast<LONG>(nearest(w - 1)), static_cast<LONG>(nearest(h - 1))};
        UINT state = DFCS_BUTTONPUSH | (pressed ? DFCS_PUSHED : 0) | (m_surface.m_enabled ? 0 : DFCS_INACTIVE);
        DrawFrameControl(dc, &face, DFC_BUTTON, state);
        const auto measure = [this](const std::u16string& text) { return m_surface.TextWidth(text); };
        std::u16string text;
        double textX = 4 + d;
        SHORT type = PICTYPE_NONE;
        if (m_icon)
            m_icon->get_Type(&type);
        // A picture object can be present and still be empty, so the type decides, not the
        // pointer. It stays PICTYPE_NONE when there is no object.
        if (type != PICTYPE_NONE) {
            const SIZE icon = PictureSizeInPixels(m_icon.get());
            // With a height of 30 and an icon 16 high this is 15 - 8 - 1 = 6, or 7 when pressed.
            const auto iconY = static_cast<int>(nearest(h) / 2 - nearest(icon.cy) / 2 - 1 + d);
            hr = drawIcon(4 + d, iconY);
            // At a width of 100 and an icon 16 wide, the caption has 72 pixels starting at 24, so
            // a full one ends 4 pixels before the right edge. Without an icon it has 92 from 4,
            // ending at the same place.
            text = FitCaption(m_caption, static_cast<float>(w - icon.cx - 12), measure);
            textX = static_cast<double>(nearest(icon.cx + 8 + d));
        } else {
            text = FitCaption(m_caption, static_cast<float>(w - 8), measure);
        }
        const double textY = static_cast<double>(nearest(h) / 2 - nearest(m_surface.TextHeight(text)) / 2 - 1 + d);
        // If the picture can't be painted, the caption and focus are left out and the error is
        // returned.
        if (SUCCEEDED(hr)) {
            // While pressed, even a disabled button shows plain text. Otherwise the highlight copy
            // is printed first and the shadow text over it.
            if (m_surface.m_enabled || pressed) {
                m_surface.m_foreColor = kSideText;
                m_surface.m_currentX = textX;
                m_surface.m_currentY = textY;
            } else {
                m_surface.m_foreColor = kSideHighlight;
                m_surface.m_currentX = textX + 1;
                m_surface.m_currentY = textY + 1;
                m_surface.Print(text);
                m_surface.m_foreColor = kSideShadow;
                m_surface.m_currentX = textX;
                m_surface.m_currentY = textY;
            }
            m_surface.Print(text);
        }
        if (SUCCEEDED(hr))
            DrawFocus(dc, size);
        return hr;
    });
}

void CPushSidePict::OnDraw(CDC* dc, const CRect& bounds)
{
    PaintBackImage(dc->GetSafeHdc(), bounds, m_back, GetSysColor(COLOR_BTNFACE));
}

void CPushSidePict::press()
{
    // Set before Redraw, which reads it to choose the pushed frame and the shift.
    m_pressed = true;
    Redraw();
}

// A release inside, edges included, is a click.
void CPushSidePict::release(int x, int y)
{
    // The button is drawn raised again before the click is fired, so a handler finds it released;
    // a release outside still raises it.
    m_pressed = false;
    Redraw();
    if (ClickTracker::Inside(m_window, x, y, ClickTracker::Edges::Included))
        Fire_Click();
}

bool CPushSidePict::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    result = 0;
    // These messages only cause a redraw and are reported as not handled.
    if (RedrawForFocusOrSize(message))
        return false;
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        m_click.Press(m_window);
        press();
        return true;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
        m_click.Release(m_window);
        // The macros keep the sign, so a release left of or above the window gives negative
        // coordinates rather than large positive ones.
        release(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        return true;
    case WM_KEYDOWN:
        // Enter clicks at once on key down without showing the button pressed; Space presses now
        // and clicks when the key is let go.
        if (wParam == VK_RETURN)
            Fire_Click();
        else if (wParam == VK_SPACE)
            press();
        return true;
    case WM_KEYUP:
        if (wParam == VK_SPACE)
            release(0, 0);
        return true;
    default:
        return false;
    }
}
