/*
 * Paints small pictures from lists of coloured rectangles and wraps them as OLE picture objects,
 * so the indicator needs no image resources. Each call builds a new picture, and the result is
 * null if the memory context or the bitmap could not be created.
 */
#include "controls/ReraBattery/BatteryIcons.h"

#include "platform/gdi/GdiApi.h"

#include <initializer_list>

namespace {

constexpr int kIconSize = 16;

struct Block {
    RECT rect;
    COLORREF colour;
};

// The blocks drawn in order on a light grey ground.
ComPtr<IPictureDisp> iconOf(std::initializer_list<Block> blocks)
{
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    // Made from the screen context because a new memory context holds a monochrome bitmap, and a
    // bitmap compatible with it would lose the colours.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, kIconSize, kIconSize);
    ReleaseDC(nullptr, screen);
    ComPtr<IPictureDisp> picture;
    if (dc && bitmap) {
        HGDIOBJ previous = SelectObject(dc, bitmap);
        const RECT all{0, 0, kIconSize, kIconSize};
        FillSolidRect(dc, &all, RGB(192, 192, 192));
        for (const Block& block : blocks)
            FillSolidRect(dc, &block.rect, block.colour);
        // The bitmap must leave the context before it is used elsewhere or deleted.
        SelectObject(dc, previous);
        picture = PictureFromBitmap(bitmap);
    }
    if (dc)
        DeleteDC(dc);
    if (bitmap)
        DeleteObject(bitmap);
    return picture;
}

} // namespace

ComPtr<IPictureDisp> BatteryIcon()
{
    // Later blocks cover earlier ones: the green 11 x 6 area over the black 13 x 8 one leaves a
    // black frame one pixel wide.
    return iconOf({
        {{1, 4, 14, 12}, RGB(0, 0, 0)},
        {{2, 5, 13, 11}, RGB(0, 128, 0)},
        {{14, 6, 16, 10}, RGB(0, 0, 0)},
        {{3, 6, 6, 10}, RGB(0, 255, 0)},
    });
}

ComPtr<IPictureDisp> PlugIcon()
{
    return iconOf({
        {{0, 7, 4, 9}, RGB(0, 0, 0)},
        {{4, 4, 10, 12}, RGB(128, 128, 128)},
        {{4, 4, 10, 5}, RGB(0, 0, 0)},
        {{4, 11, 10, 12}, RGB(0, 0, 0)},
        {{10, 5, 15, 6}, RGB(0, 0, 0)},
        {{10, 10, 15, 11}, RGB(0, 0, 0)},
    });
}
