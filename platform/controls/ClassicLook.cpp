/*
 * Draws the parts of classic-style controls with plain GDI calls and system colours: frames, check
 * marks, arrows, text and images. Larger parts are built from smaller ones, so arrowButton uses
 * buttonFrame, which uses bevel and fill. The functions keep no state between calls, and the pens
 * and brushes they create are selected out of the device context again before being deleted.
 */
#include "platform/controls/ClassicLook.h"

#include "platform/gdi/QtImages.h"

namespace classic {

namespace {

// LineTo leaves out the end point, so a line from x 4 to x 6 sets the pixels 4 and 5.
void line(HDC dc, int x1, int y1, int x2, int y2, COLORREF color)
{
    auto pen = CreatePen(PS_SOLID, 1, color);
    auto old = SelectObject(dc, pen);
    MoveToEx(dc, x1, y1, nullptr);
    LineTo(dc, x2, y2);
    SelectObject(dc, old);
    DeleteObject(pen);
}

// Shrinks the caller's rectangle by the ring it has drawn, so successive calls nest inwards: a box
// from 0 to 13 is 2 to 11 after two bevels.
void bevel(HDC dc, RECT& rect, int topLeft, int bottomRight)
{
    Draw3dRect(dc, &rect, GetSysColor(topLeft), GetSysColor(bottomRight));
    InflateRect(&rect, -1, -1);
}

} // namespace

void fill(HDC dc, const RECT& rect, int sysColor)
{
    FillSolidRect(dc, &rect, GetSysColor(sysColor));
}

void buttonFrame(HDC dc, RECT rect, bool pushed, bool isDefault)
{
    // The extra ring of a default button is taken from the inside; the outer size stays the same.
    if (isDefault) {
        Draw3dRect(dc, &rect, GetSysColor(COLOR_WINDOWFRAME), GetSysColor(COLOR_WINDOWFRAME));
        InflateRect(&rect, -1, -1);
    }
    // A pressed button has one flat ring in place of the two raised ones.
    if (pushed) {
        Draw3dRect(dc, &rect, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNSHADOW));
        InflateRect(&rect, -1, -1);
        fill(dc, rect, COLOR_BTNFACE);
        return;
    }
    bevel(dc, rect, COLOR_3DHILIGHT, COLOR_3DDKSHADOW);
    bevel(dc, rect, COLOR_3DLIGHT, COLOR_BTNSHADOW);
    fill(dc, rect, COLOR_BTNFACE);
}

void sunkenField(HDC dc, RECT rect, HBRUSH brush)
{
    bevel(dc, rect, COLOR_BTNSHADOW, COLOR_3DHILIGHT);
    bevel(dc, rect, COLOR_3DDKSHADOW, COLOR_3DLIGHT);
    FillRect(dc, &rect, brush);
}

void checkBox(HDC dc, const RECT& box, UINT checkState, bool enabled)
{
    RECT rect = box;
    bevel(dc, rect, COLOR_BTNSHADOW, COLOR_3DHILIGHT);
    bevel(dc, rect, COLOR_3DDKSHADOW, COLOR_3DLIGHT);
    // The button face as background marks both the indeterminate and the disabled state.
    fill(dc, rect, checkState == 2 || !enabled ? COLOR_BTNFACE : COLOR_WINDOW);
    if (checkState == 0)
        return;
    auto color = GetSysColor(enabled && checkState == 1 ? COLOR_WINDOWTEXT : COLOR_BTNSHADOW);
    // The tick: a short stroke down to the right, then a long one up, three pixels thick.
    int x = rect.left + 2;
    int y = rect.top + (rect.bottom - rect.top) / 2 - 1;
    // In a 13-pixel box the first pass goes from (4, 5) to (6, 7) and on towards (11, 4). The end
    // point is not drawn, so the tick stops at column 10, inside the field.
    for (int i = 0; i < 3; ++i) {
        line(dc, x, y + i, x + 2, y + 2 + i, color);
        line(dc, x + 2, y + 2 + i, x + 7, y - 3 + i, color);
    }
}

void radioButton(HDC dc, const RECT& box, bool checked, bool enabled)
{
    auto pen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
    auto brush = CreateSolidBrush(GetSysColor(enabled ? COLOR_WINDOW : COLOR_BTNFACE));
    auto oldPen = SelectObject(dc, pen);
    auto oldBrush = SelectObject(dc, brush);
    Ellipse(dc, box.left, box.top, box.right, box.bottom);
    SelectObject(dc, oldBrush);
    DeleteObject(brush);
    if (checked) {
        auto dot = CreateSolidBrush(GetSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_BTNSHADOW));
        // The dot is drawn without an outline. The stock pen needs no deletion, and selecting
        // oldPen below removes whichever pen is current, so that the created one can be deleted.
        SelectObject(dc, GetStockObject(NULL_PEN));
        SelectObject(dc, dot);
        int cx = (box.left + box.right) / 2;
        int cy = (box.top + box.bottom) / 2;
        // For a box from 0 to 13 the centre is 6, and the dot is bounded by 4 and 9.
        Ellipse(dc, cx - 2, cy - 2, cx + 3, cy + 3);
        SelectObject(dc, oldBrush);
        DeleteObject(dot);
    }
    SelectObject(dc, oldPen);
    DeleteObject(pen);
}

// Draws a small solid triangle of fixed size around the centre, whatever the size of the
// rectangle. The outline pen has the fill colour: an up arrow is 7 pixels wide at its base and 4
// rows high.
void arrow(HDC dc, const RECT& rect, Arrow direction, bool enabled)
{
    int cx = (rect.left + rect.right) / 2;
    int cy = (rect.top + rect.bottom) / 2;
    POINT points[3];
    switch (direction) {
    case Arrow::Up:
        points[0] = {cx - 3, cy + 1};
        points[1] = {cx + 3, cy + 1};
        points[2] = {cx, cy - 2};
        break;
    case Arrow::Down:
        points[0] = {cx - 3, cy - 1};
        points[1] = {cx + 3, cy - 1};
        points[2] = {cx, cy + 2};
        break;
    case Arrow::Left:
        points[0] = {cx + 1, cy - 3};
        points[1] = {cx + 1, cy + 3};
        points[2] = {cx - 2, cy};
        break;
    case Arrow::Right:
        points[0] = {cx - 1, cy - 3};
        points[1] = {cx - 1, cy + 3};
        points[2] = {cx + 2, cy};
        break;
    }
    auto color = GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
    auto brush = CreateSolidBrush(color);
    auto pen = CreatePen(PS_SOLID, 1, color);
    auto oldBrush = SelectObject(dc, brush);
    auto oldPen = SelectObject(dc, pen);
    Polygon(dc, points, 3);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(pen);
    DeleteObject(brush);
}

void arrowButton(HDC dc, const RECT& rect, Arrow direction, bool pushed, bool enabled)
{
    buttonFrame(dc, rect, pushed, false);
    RECT inner = rect;
    if (pushed)
        OffsetRect(&inner, 1, 1);
    arrow(dc, inner, direction, enabled);
}

// DrawFocusRect inverts pixels, so drawing the same rectangle a second time removes it.
void focusRect(HDC dc, RECT rect, int inset)
{
    InflateRect(&rect, -inset, -inset);
    DrawFocusRect(dc, &rect);
}

void text(HDC dc, std::u16string_view text, RECT rect, UINT format, bool enabled)
{
    SetBkMode(dc, TRANSPARENT);
    // The length is passed on because a string view need not end in a null character.
    auto length = static_cast<int>(text.size());
    if (enabled) {
        DrawTextW(dc, text.data(), length, &rect, format);
        return;
    }
    // Disabled text is embossed: a highlight copy one pixel down and to the right goes first, and
    // the grey text is drawn over it. The caller's text colour is put back, but the background
    // mode stays transparent.
    auto old = SetTextColor(dc, GetSysColor(COLOR_3DHILIGHT));
    RECT shifted = rect;
    OffsetRect(&shifted, 1, 1);
    DrawTextW(dc, text.data(), length, &shifted, format);
    SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    DrawTextW(dc, text.data(), length, &rect, format);
    SetTextColor(dc, old);
}

int textWidth(HDC dc, std::u16string_view text)
{
    SIZE size;
    if (!GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &size))
        return 0;
    return size.cx;
}

// Type 0 is a bitmap, and any other type is treated as an icon. A null handle, or a bitmap that
// cannot be queried, gives 0 by 0.
SIZE imageSize(HANDLE image, UINT type)
{
    if (!image)
        return {};
    if (type == 0) {
        BITMAP info{};
        if (GetObjectW(image, sizeof info, &info))
            return {info.bmWidth, info.bmHeight};
        return {};
    }
    // An icon shows at the size it was made in, as a loaded 100-pixel picture must.
    const QImage picture = imageOfIcon(static_cast<HICON>(image));
    if (!picture.isNull())
        return {picture.width(), picture.height()};
    // Without a readable picture, the system's standard icon size is used.
    return {GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON)};
}

void drawImage(HDC dc, HANDLE image, UINT type, int x, int y)
{
    auto size = imageSize(image, type);
    if (type != 0) {
        DrawIconEx(dc, x, y, static_cast<HICON>(image), size.cx, size.cy, 0, nullptr, DI_NORMAL);
        return;
    }
    auto memory = CreateCompatibleDC(dc);
    auto old = SelectObject(memory, image);
    BitBlt(dc, x, y, size.cx, size.cy, memory, 0, 0, SRCCOPY);
    // The bitmap belongs to the caller and must be out of the memory context before that is
    // deleted.
    SelectObject(memory, old);
    DeleteDC(memory);
}

} // namespace classic
