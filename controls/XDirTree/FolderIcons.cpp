/*
 * Draws the tree's node pictures with GDI calls on a 32 x 32 surface, so no image files are
 * needed. A position selects the drawing, and the drive and folder shapes are shared by several
 * positions that differ in colours or an added part. Later shapes cover earlier ones, so the order
 * of the calls matters.
 */
#include "controls/XDirTree/FolderIcons.h"

#include "controls/common/DrawnPicture.h"
#include "platform/gdi/GdiApi.h"

namespace xdirtree {

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kSilver = RGB(192, 192, 192);

void line(HDC dc, int x1, int y1, int x2, int y2)
{
    MoveToEx(dc, x1, y1, nullptr);
    LineTo(dc, x2, y2);
}

// The small rectangle at 21..26 lies inside the body at 3..29, so it has to be drawn second.
void drive(HDC dc, COLORREF body, COLORREF light)
{
    {
        const PenAndBrush look(dc, kBlack, body);
        Rectangle(dc, 3, 11, 29, 23);
    }
    const PenAndBrush look(dc, kBlack, light);
    Rectangle(dc, 21, 15, 26, 19);
}

void folder(HDC dc, bool open)
{
    {
        const PenAndBrush look(dc, RGB(128, 96, 0), RGB(240, 200, 80));
        const POINT back[] = {{3, 8}, {12, 8}, {14, 11}, {28, 11}, {28, 26}, {3, 26}};
        Polygon(dc, back, 6);
    }
    // The open folder is the closed one plus a slanted front, which shares the lower left corner
    // (3, 26) and covers part of the back.
    if (!open)
        return;
    const PenAndBrush look(dc, RGB(128, 96, 0), RGB(255, 228, 130));
    const POINT front[] = {{7, 15}, {31, 15}, {27, 26}, {3, 26}};
    Polygon(dc, front, 4);
}

// The numbers match the image positions that the nodes refer to, so both have to change together.
void draw(HDC dc, int position)
{
    switch (position) {
    case 1: {
        {
            const PenAndBrush sheet(dc, kBlack, RGB(255, 255, 255));
            Rectangle(dc, 7, 3, 25, 28);
        }
        const PenAndBrush pencil(dc, RGB(200, 120, 0), 3);
        line(dc, 12, 24, 27, 9);
        return;
    }
    case 2: {
        const PenAndBrush grey(dc, kBlack, RGB(224, 224, 224));
        Rectangle(dc, 4, 4, 28, 21);
        Rectangle(dc, 2, 23, 30, 29);
        const PenAndBrush screen(dc, kBlack, RGB(0, 96, 160));
        Rectangle(dc, 7, 7, 25, 18);
        return;
    }
    case 3:
        drive(dc, RGB(160, 160, 255), kBlack);
        return;
    case 4:
        drive(dc, RGB(128, 128, 128), RGB(0, 200, 0));
        return;
    case 5: {
        drive(dc, RGB(128, 128, 128), RGB(0, 200, 0));
        // Drawn over the body: the cable starts at y = 22, on its lower border, and ends on the
        // cross line at 29.
        const PenAndBrush cable(dc, kBlack, 2);
        line(dc, 15, 22, 15, 29);
        line(dc, 8, 29, 23, 29);
        return;
    }
    case 6: {
        const PenAndBrush disc(dc, kBlack, RGB(255, 255, 255));
        Ellipse(dc, 5, 5, 28, 28);
        const PenAndBrush hole(dc, kBlack, RGB(160, 160, 160));
        Ellipse(dc, 13, 13, 20, 20);
        return;
    }
    case 7:
        folder(dc, false);
        return;
    // Position 8, and any number without a case of its own, gives the open folder.
    default:
        folder(dc, true);
        return;
    }
}

} // namespace

ComPtr<IPictureDisp> FolderIcon(int position)
{
    return DrawnPicture(SIZE{32, 32}, kSilver, [position](HDC dc) { draw(dc, position); });
}

} // namespace xdirtree
