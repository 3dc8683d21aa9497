/*
 * Computes pixel positions for a tab's face, picture and caption from sizes alone, without
 * drawing. All three keep to the same margins: 14 left, 2 right, 3 at top and bottom.
 */
#include "controls/ReraTabCtrl/TabGeometry.h"

#include "platform/activex/ScaleUnits.h"

std::array<TabPiecePlace, 9> TabPiecePlaces(int w, int h)
{
    // For 100 x 30 the centre is 84 x 24 at 14,3. Below 17 wide or 7 high some sizes reach zero or
    // less, and DrawTabPiece skips those.
    return {{
        {1, 0, 0, 14, 3},
        {2, 0, 3, 14, h - 6},
        {3, 0, h - 3, 14, 3},
        {4, 14, 0, w - 16, 3},
        {5, 14, 3, w - 16, h - 6},
        {6, 14, h - 3, w - 16, 3},
        {7, w - 2, 0, 2, 3},
        {8, w - 2, 3, 2, h - 6},
        {9, w - 2, h - 3, 2, 3},
    }};
}

TabPoint TabPicturePosition(int w, int h, double pictureWidth, double pictureHeight, double captionHeight,
    bool selected)
{
    // With h 60, a caption 13 high and a picture 32 high: 41 / 2 + 3 = 23, less 16 gives y 7.
    const long top = captionHeight > 0 ? RoundHalfEven(h - 6 - captionHeight) / 2 + 3 : RoundHalfEven(h - 6) / 2 + 3;
    double y = static_cast<double>(top - RoundHalfEven(pictureHeight) / 2);
    double x = static_cast<double>(RoundHalfEven(w - 16) / 2 - RoundHalfEven(pictureWidth) / 2 + 14);
    if (selected)
        return {x - 1, y - 1};
    return {x, y};
}

std::vector<TabPoint> TabCaptionPositions(int w, int h, const std::vector<TabLine>& lines, bool hasPicture,
    bool selected)
{
    std::vector<TabPoint> points;
    const double n = static_cast<double>(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const double th = lines[i].height;
        double x = static_cast<double>(RoundHalfEven(w - 16) / 2 - RoundHalfEven(lines[i].width) / 2 + 14);
        const long total = RoundHalfEven(th * n);
        const double line = static_cast<double>(i);
        double y = hasPicture ? h - 6 - th * (n - line)
                              : static_cast<double>(RoundHalfEven(h - 6) / 2 - total / 2 + 3) + th * line;
        if (selected) {
            x -= 1;
            y -= 1;
        }
        points.push_back({x, y});
    }
    return points;
}
