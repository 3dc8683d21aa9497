#pragma once
// What Duve's result tab shows in its list, read from a screenshot of the main window.

#include "platform/uitesting/ProgramRuns.h"

#include <QImage>
#include <QRect>

// The fail icons in the result list's status column: runs of lines with the icon's red.
inline int countFailIcons(const QImage& shot)
{
    const QRgb iconRed = qRgb(220, 0, 0);
    int icons = 0;
    bool inIcon = false;
    for (int y = 70; y < 340; ++y) {
        const bool red = duve::testing::countColour(shot, QRect(184, y, 50, 1), iconRed) > 3;
        icons += red && !inIcon ? 1 : 0;
        inIcon = red;
    }
    return icons;
}
