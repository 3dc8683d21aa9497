/*
 * Paints the strip's pictures with GDI calls instead of loading bitmaps. The two public functions
 * hand DrawnPicture a callback that draws into the device context it receives; drawMode chooses
 * the picture from the mode number, and every arrow goes through drawArrow.
 */
#include "controls/XMagnifier/ModeIcons.h"

#include "controls/common/DrawnPicture.h"
#include "platform/gdi/GdiApi.h"

namespace xmagnifier {

namespace {

constexpr SIZE kSize{32, 32};
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kSilver = RGB(192, 192, 192);

void line(HDC dc, POINT from, POINT to)
{
    MoveToEx(dc, from.x, from.y, nullptr);
    LineTo(dc, to.x, to.y);
}

// A magnifying glass whose lens holds the mode's mark.
void drawLens(HDC dc)
{
    {
        // The block ends the rim's pen and brush before the handle's pen is created.
        const PenAndBrush rim(dc, kBlack, RGB(255, 255, 255), 2);
        Ellipse(dc, 4, 4, 23, 23);
    }
    const PenAndBrush handle(dc, RGB(128, 64, 0), 4);
    line(dc, {20, 20}, {28, 28});
}

// For a level or upright arrow the head is two strokes from the tip to points 3 back and 3 aside:
// (9,16) to (23,16) gets strokes to (20,19) and (20,13).
void drawArrow(HDC dc, POINT from, POINT to)
{
    const PenAndBrush pen(dc, RGB(0, 0, 128), 2);
    line(dc, from, to);
    const POINT d{to.x - from.x, to.y - from.y};
    const POINT side{d.y == 0 ? 0 : 3, d.x == 0 ? 0 : 3};
    const POINT back{to.x - (d.x > 0 ? 3 : (d.x < 0 ? -3 : 0)), to.y - (d.y > 0 ? 3 : (d.y < 0 ? -3 : 0))};
    line(dc, to, {back.x + side.x, back.y + side.y});
    line(dc, to, {back.x - side.x, back.y - side.y});
}

void drawMode(HDC dc, int mode)
{
    if (mode <= 2) {
        // GDI draws PS_DASH as dashes only at a pen width of 1.
        HPEN dashed = CreatePen(PS_DASH, 1, kBlack);
        HGDIOBJ previousPen = SelectObject(dc, dashed);
        HGDIOBJ previousBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
        Rectangle(dc, 5, 5, 28, 28);
        // The old objects go back first, because a pen must not be deleted while it is selected
        // into a device context.
        SelectObject(dc, previousBrush);
        SelectObject(dc, previousPen);
        DeleteObject(dashed);
        // Mode 0 passes this test and the next and gets both arrows; mode 1 keeps the level one,
        // mode 2 the upright one.
        if (mode != 2)
            drawArrow(dc, {9, 16}, {23, 16});
        if (mode != 1)
            drawArrow(dc, {16, 9}, {16, 23});
        return;
    }
    if (mode <= 4) {
        drawLens(dc);
        const PenAndBrush mark(dc, kBlack, 2);
        // The bar alone is a minus for mode 4; mode 3 crosses it to make a plus.
        line(dc, {8, 13}, {18, 13});
        if (mode == 3)
            line(dc, {13, 8}, {13, 18});
        return;
    }
    drawArrow(dc, {16, 16}, {16, 4});
    drawArrow(dc, {16, 16}, {16, 28});
    drawArrow(dc, {16, 16}, {4, 16});
    drawArrow(dc, {16, 16}, {28, 16});
}

} // namespace

ComPtr<IPictureDisp> ModeIcon(int mode)
{
    return DrawnPicture(kSize, kSilver, [mode](HDC dc) { drawMode(dc, mode); });
}

ComPtr<IPictureDisp> NormalSizeIcon()
{
    return DrawnPicture(kSize, kSilver, [](HDC dc) {
        {
            const PenAndBrush frame(dc, kBlack, 2);
            Rectangle(dc, 6, 6, 27, 27);
        }
        drawArrow(dc, {16, 16}, {7, 7});
        drawArrow(dc, {16, 16}, {25, 25});
    });
}

} // namespace xmagnifier
