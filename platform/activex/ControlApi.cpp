#include "platform/activex/ControlApi.h"

#include "platform/com/Bstr.h"
#include "platform/com/LastError.h"
#include "platform/gdi/QtImages.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace {

constexpr DWORD kErrorInvalidIndex = 1413;
// Pictures darker than this (0..255) show in the disabled look.
constexpr int kDarkLimit = 128;

UINT stateKind(UINT flags) { return flags & 0x000F; }

void drawText(HDC hdc, const std::u16string& text, int x, int y, bool prefix)
{
    RECT box{x, y, x + 10000, y + 10000};
    UINT format = DT_LEFT | DT_TOP | DT_NOCLIP | DT_SINGLELINE | (prefix ? 0 : DT_NOPREFIX);
    DrawTextW(hdc, text.c_str(), static_cast<int>(text.size()), &box, format);
}

BOOL drawDisabledText(HDC hdc, const std::u16string& text, int x, int y, bool prefix)
{
    int saved = SaveDC(hdc);
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, GetSysColor(COLOR_3DHILIGHT));
    drawText(hdc, text, x + 1, y + 1, prefix);
    SetTextColor(hdc, GetSysColor(COLOR_3DSHADOW));
    drawText(hdc, text, x, y, prefix);
    RestoreDC(hdc, saved);
    return TRUE;
}

BOOL drawDisabledImage(HDC hdc, const QImage& source, int x, int y, int width, int height)
{
    if (source.isNull())
        return FALSE;
    QImage image = (width > 0 && height > 0 && (width != source.width() || height != source.height()))
        ? source.scaled(width, height)
        : source;
    const COLORREF colours[2] = {GetSysColor(COLOR_3DHILIGHT), GetSysColor(COLOR_3DSHADOW)};
    for (int pass = 0; pass < 2; ++pass) {
        const int offset = pass == 0 ? 1 : 0;
        for (int py = 0; py < image.height(); ++py) {
            for (int px = 0; px < image.width(); ++px) {
                QRgb pixel = image.pixel(px, py);
                if (qAlpha(pixel) > 0 && qGray(pixel) < kDarkLimit)
                    SetPixel(hdc, x + px + offset, y + py + offset, colours[pass]);
            }
        }
    }
    return TRUE;
}

// The picture's shape in the brush's colour: every visible pixel except the white background.
BOOL drawMonoImage(HDC hdc, HBRUSH brush, const QImage& source, int x, int y, int width, int height)
{
    LOGBRUSH log{};
    if (source.isNull() || !GetObjectW(brush, sizeof log, &log))
        return FALSE;
    QImage image = (width > 0 && height > 0 && (width != source.width() || height != source.height()))
        ? source.scaled(width, height)
        : source;
    for (int py = 0; py < image.height(); ++py) {
        for (int px = 0; px < image.width(); ++px) {
            QRgb pixel = image.pixel(px, py);
            if (qAlpha(pixel) > 0 && (pixel & 0xFFFFFF) != 0xFFFFFF)
                SetPixel(hdc, x + px, y + py, log.lbColor);
        }
    }
    return TRUE;
}

} // namespace

namespace {

// A raised (or pushed) face with a solid arrow at its centre, grey when inactive.
BOOL drawScrollArrow(HDC hdc, const RECT& box, UINT state)
{
    RECT face = box;
    DrawEdge(hdc, &face, (state & DFCS_PUSHED) ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_MIDDLE | BF_SOFT);
    const int width = box.right - box.left;
    const int height = box.bottom - box.top;
    const int half = std::max(1, std::min(width, height) / 4);
    const int shift = (state & DFCS_PUSHED) ? 1 : 0;
    const int cx = box.left + width / 2 + shift;
    const int cy = box.top + height / 2 + shift;
    const COLORREF colour = GetSysColor((state & DFCS_INACTIVE) ? COLOR_GRAYTEXT : COLOR_BTNTEXT);
    const UINT direction = (state & 0xFF) == DFCS_SCROLLCOMBOBOX ? DFCS_SCROLLDOWN : (state & 0xFF);
    for (int row = 0; row < half; ++row) {
        for (int i = -row; i <= row; ++i) {
            const int along = row - half / 2;
            switch (direction) {
            case DFCS_SCROLLUP:
                SetPixel(hdc, cx + i, cy + along, colour);
                break;
            case DFCS_SCROLLDOWN:
                SetPixel(hdc, cx + i, cy - along, colour);
                break;
            case DFCS_SCROLLLEFT:
                SetPixel(hdc, cx + along, cy + i, colour);
                break;
            default:
                SetPixel(hdc, cx - along, cy + i, colour);
                break;
            }
        }
    }
    return TRUE;
}

} // namespace

BOOL DrawFrameControl(HDC hdc, RECT* rect, UINT type, UINT state)
{
    if (!hdc || !rect)
        return FALSE;
    if (type == DFC_SCROLL)
        return drawScrollArrow(hdc, *rect, state);
    if (type != DFC_BUTTON)
        return FALSE;
    RECT box = *rect;
    if (state & DFCS_BUTTONPUSH) {
        if (state & (DFCS_FLAT | DFCS_MONO)) {
            FillSolidRect(hdc, &box, GetSysColor(COLOR_BTNFACE));
            return FrameRect(hdc, &box, GetSysColorBrush(COLOR_BTNSHADOW)) != 0;
        }
        UINT edge = (state & DFCS_PUSHED) ? EDGE_SUNKEN : EDGE_RAISED;
        return DrawEdge(hdc, &box, edge, BF_RECT | BF_MIDDLE | BF_SOFT);
    }
    // A check box or radio button: a sunken square of 13 pixels at the left, centred vertically.
    const int size = 13;
    RECT square{box.left, box.top + (box.bottom - box.top - size) / 2, 0, 0};
    square.right = square.left + size;
    square.bottom = square.top + size;
    DrawEdge(hdc, &square, EDGE_SUNKEN, BF_RECT);
    RECT inside{square.left + 2, square.top + 2, square.right - 2, square.bottom - 2};
    const bool greyed = (state & (DFCS_PUSHED | DFCS_INACTIVE | DFCS_BUTTON3STATE)) != 0;
    FillSolidRect(hdc, &inside, GetSysColor(greyed ? COLOR_BTNFACE : COLOR_WINDOW));
    if (!(state & DFCS_CHECKED))
        return TRUE;
    const bool greyMark = (state & (DFCS_INACTIVE | DFCS_BUTTON3STATE)) != 0;
    const COLORREF mark = GetSysColor(greyMark ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT);
    // The tick: down from the left, then up to the right, three pixels thick.
    for (int i = 0; i < 7; ++i) {
        const int px = inside.left + 1 + i;
        const int py = i < 3 ? inside.top + 3 + i : inside.top + 7 - i;
        for (int t = 0; t < 3; ++t)
            SetPixel(hdc, px, py + t, mark);
    }
    return TRUE;
}

BOOL DrawStateA(HDC hdc, HBRUSH brush, DRAWSTATEPROC proc, LPARAM data, WPARAM dataLength, int x, int y, int width,
    int height, UINT flags)
{
    if (!hdc)
        return FALSE;
    const UINT kind = stateKind(flags);
    const bool disabled = (flags & DSS_DISABLED) != 0;
    if (kind == DST_TEXT || kind == DST_PREFIXTEXT) {
        const auto* text = reinterpret_cast<const char*>(data);
        if (!text)
            return FALSE;
        std::string_view bytes = dataLength ? std::string_view(text, dataLength) : std::string_view(text);
        std::u16string wide = utf8ToUtf16(bytes);
        const bool prefix = kind == DST_PREFIXTEXT;
        if (disabled)
            return drawDisabledText(hdc, wide, x, y, prefix);
        drawText(hdc, wide, x, y, prefix);
        return TRUE;
    }
    if ((flags & DSS_MONO) && kind == DST_BITMAP)
        return drawMonoImage(hdc, brush, imageOfBitmap(reinterpret_cast<HBITMAP>(data)), x, y, width, height);
    if ((flags & DSS_MONO) && kind == DST_ICON)
        return drawMonoImage(hdc, brush, imageOfIcon(reinterpret_cast<HICON>(data)), x, y, width, height);
    if (disabled && kind == DST_BITMAP)
        return drawDisabledImage(hdc, imageOfBitmap(reinterpret_cast<HBITMAP>(data)), x, y, width, height);
    if (disabled && kind == DST_ICON)
        return drawDisabledImage(hdc, imageOfIcon(reinterpret_cast<HICON>(data)), x, y, width, height);
    if (kind == DST_ICON && (width == 0 || height == 0)) {
        QImage image = imageOfIcon(reinterpret_cast<HICON>(data));
        width = image.width();
        height = image.height();
    }
    return DrawStateW(hdc, brush, proc, data, dataLength, x, y, width, height, flags & ~DSS_DISABLED);
}

LONG SetWindowLongA(HWND hwnd, int index, LONG value)
{
    if (index == GWL_WNDPROC) {
        SetLastError(kErrorInvalidIndex);
        return 0;
    }
    return SetWindowLongW(hwnd, index, value);
}

LONG GetWindowLongA(HWND hwnd, int index)
{
    if (index == GWL_WNDPROC) {
        SetLastError(kErrorInvalidIndex);
        return 0;
    }
    return GetWindowLongW(hwnd, index);
}

LRESULT CallWindowProcA(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return CallWindowProcW(proc, hwnd, message, wParam, lParam);
}
