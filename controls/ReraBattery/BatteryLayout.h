#pragma once
// Where the battery indicator draws, in pixels of its surface: the icon, the ten segment boxes
// and the charge text, from the surface's size, the icon's size and the text measures.

#include "platform/gdi/GdiTypes.h"

#include <array>

struct BatteryLayout {
    struct Box {
        int left;
        int top;
        int right;
        int bottom;
    };

    int iconX = 2;
    int iconY = 0;
    int segmentsLeft = 0;
    int pitch = 0;
    std::array<Box, 10> segments{};
    int textX = 0;
    int textY = 0;

    // width, height: the surface; iconWidth, iconHeight: the battery icon; fullTextWidth: "100%";
    // textWidth: the value with its "%"; digitsHeight: the value without it.
    static BatteryLayout compute(int width, int height, int iconWidth, int iconHeight, int fullTextWidth, int textWidth,
        int digitsHeight);
};

// The colour of segment i when filled.
COLORREF BatterySegmentColor(int segment);
// How many segments a value fills, from the first: none for 0, else (value - 1) / 10 + 1.
int BatteryFilledSegments(LONG value);
