#include "controls/BranchPicker/SelectorIcons.h"

#include "controls/common/DrawnPicture.h"
#include "platform/gdi/GdiApi.h"

namespace branchpicker {

namespace {

// A theme ball outlined in a darker shade of its colour.
void ball(HDC dc, BYTE red, BYTE green, BYTE blue)
{
    const PenAndBrush look(dc, RGB(red * 2 / 3, green * 2 / 3, blue * 2 / 3), RGB(red, green, blue));
    Ellipse(dc, 4, 4, 21, 21);
}

void line(HDC dc, int x1, int y1, int x2, int y2)
{
    MoveToEx(dc, x1, y1, nullptr);
    LineTo(dc, x2, y2);
}

void draw(HDC dc, std::size_t index)
{
    switch (index) {
    case 0:
        return ball(dc, 128, 0, 160);
    case 1:
        return ball(dc, 0, 64, 224);
    case 2:
        return ball(dc, 0, 160, 0);
    case 3:
        return ball(dc, 208, 0, 0);
    case 4: {
        const PenAndBrush look(dc, RGB(128, 96, 0), RGB(255, 208, 0));
        const POINT triangle[] = {{4, 7}, {20, 7}, {12, 18}};
        Polygon(dc, triangle, 3);
        return;
    }
    case 5:
    case 6: {
        const PenAndBrush look(dc, RGB(0, 0, 0), RGB(255, 255, 255));
        Rectangle(dc, 6, 6, 20, 20);
        if (index == 6) {
            const PenAndBrush tick(dc, RGB(0, 0, 0), 2);
            line(dc, 8, 8, 16, 16);
            line(dc, 16, 8, 8, 16);
        }
        return;
    }
    default: {
        const PenAndBrush look(dc, RGB(0, 0, 0), RGB(255, 255, 255));
        Ellipse(dc, 6, 6, 20, 20);
        if (index == 8) {
            const PenAndBrush dot(dc, RGB(0, 0, 0), RGB(0, 0, 0));
            Ellipse(dc, 9, 9, 16, 16);
        }
        return;
    }
    }
}

} // namespace

ComPtr<IPictureDisp> SelectorIcon(std::size_t index)
{
    // Silver is the image list's mask colour: the tree shows its own background there.
    return DrawnPicture(SIZE{24, 24}, RGB(192, 192, 192), [index](HDC dc) { draw(dc, index); });
}

} // namespace branchpicker
