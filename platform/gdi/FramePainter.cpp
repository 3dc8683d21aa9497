/*
 * Draws a window's border, caption gradient, close box and title with GDI calls on a whole-window
 * DC. paintWindowFrame gathers the styles, insets and window rectangle into a FrameLook, and the
 * border and caption are worked out from that, measured from the window's top left corner. Pens,
 * brushes and fonts created here are deleted by the helper that made them; system colour brushes
 * are not.
 */
#include "platform/gdi/FramePainter.h"

#include "platform/gdi/GdiApi.h"
#include "platform/win/WinApi.h"
#include "platform/win/WindowFrame.h"

#include <algorithm>
#include <string>

namespace {

// The window member is in screen coordinates and serves for the size. The frame member holds
// insets, not a rectangle: left is the border's width, top the distance down to the client area.
struct FrameLook {
    RECT window;
    RECT frame;
    DWORD style;
    DWORD exStyle;
};

void fill(HDC dc, RECT box, COLORREF colour)
{
    auto brush = CreateSolidBrush(colour);
    FillRect(dc, &box, brush);
    DeleteObject(brush);
}

// Channels are mixed as signed ints, so falling values work: from 200 to 0, step 4 of 100 gives
// 192. With steps 0 the divisor is 1.
COLORREF blend(COLORREF from, COLORREF to, int step, int steps)
{
    auto mix = [&](int a, int b) { return static_cast<BYTE>(a + (b - a) * step / std::max(1, steps)); };
    return RGB(mix(GetRValue(from), GetRValue(to)), mix(GetGValue(from), GetGValue(to)), mix(GetBValue(from), GetBValue(to)));
}

// The border: a raised edge filled out with the face colour, or one dark line.
void paintBorder(HDC dc, const FrameLook& look)
{
    RECT box{0, 0, look.window.right - look.window.left, look.window.bottom - look.window.top};
    int width = look.frame.left;
    if (width == 1) {
        FrameRect(dc, &box, GetSysColorBrush(COLOR_WINDOWFRAME));
        return;
    }
    DrawEdge(dc, &box, EDGE_RAISED, BF_RECT | BF_ADJUST);
    auto face = GetSysColorBrush(COLOR_3DFACE);
    // BF_ADJUST has already moved the box inside the two-pixel edge, so counting starts at 2; a
    // width of 3 gets one ring.
    for (int line = 2; line < width; ++line) {
        FrameRect(dc, &box, face);
        InflateRect(&box, -1, -1);
    }
    // The line between the caption and the client area.
    if (look.frame.top > width) {
        RECT under{box.left, look.frame.top - 1, box.right, look.frame.top};
        FillRect(dc, &under, face);
    }
}

void paintCloseBox(HDC dc, RECT box)
{
    DrawEdge(dc, &box, EDGE_RAISED, BF_RECT | BF_MIDDLE | BF_ADJUST);
    auto pen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNTEXT));
    auto old = SelectObject(dc, pen);
    int size = std::min(box.right - box.left, box.bottom - box.top) - 4;
    int left = (box.left + box.right - size) / 2;
    int top = (box.top + box.bottom - size) / 2;
    // Two pixels wide, as the classic glyph.
    for (int offset = 0; offset < 2; ++offset) {
        // LineTo leaves out its end point, so the strokes aim one row below the last one painted.
        MoveToEx(dc, left + offset, top, nullptr);
        LineTo(dc, left + offset + size - 1, top + size);
        MoveToEx(dc, left + offset + size - 2, top, nullptr);
        LineTo(dc, left + offset - 1, top + size);
    }
    SelectObject(dc, old);
    DeleteObject(pen);
}

void paintCaption(HDC dc, HWND hwnd, const FrameLook& look)
{
    int width = look.window.right - look.window.left;
    auto bar = win::captionRect(look.frame, look.style, width);
    if (bar.bottom <= bar.top)
        return;
    bool active = GetActiveWindow() == hwnd;
    auto from = GetSysColor(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
    auto to = GetSysColor(active ? COLOR_GRADIENTACTIVECAPTION : COLOR_GRADIENTINACTIVECAPTION);
    constexpr int kStrip = 4;
    int span = bar.right - bar.left;
    // The last strip is cut at the bar's edge: in a bar 97 pixels wide the 25th strip is 1 pixel
    // wide.
    for (int x = bar.left; x < bar.right; x += kStrip)
        fill(dc, {x, bar.top, std::min(x + kStrip, static_cast<int>(bar.right)), bar.bottom}, blend(from, to, x - bar.left, span));
    auto close = win::closeBoxRect(look.frame, look.style, width);
    if (close.right > close.left)
        paintCloseBox(dc, close);

    char16_t title[256] = {};
    GetWindowTextW(hwnd, title, 256);
    auto font = CreateFontW(-11, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, u"Tahoma");
    auto oldFont = SelectObject(dc, font);
    // Lets the gradient show between the letters.
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
    RECT text{bar.left + 3, bar.top, (close.right > close.left ? close.left : bar.right) - 2, bar.bottom};
    DrawTextW(dc, title, -1, &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    SelectObject(dc, oldFont);
    DeleteObject(font);
}

} // namespace

void paintWindowFrame(HWND hwnd)
{
    FrameLook look;
    look.style = static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_STYLE));
    look.exStyle = static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_EXSTYLE));
    look.frame = win::frameInsets(look.style, look.exStyle);
    // Leaves before a DC is taken, so there is none to release.
    if (!GetWindowRect(hwnd, &look.window) || look.frame.left + look.frame.top == 0)
        return;
    auto dc = GetWindowDC(hwnd);
    paintBorder(dc, look);
    paintCaption(dc, hwnd, look);
    ReleaseDC(hwnd, dc);
}
