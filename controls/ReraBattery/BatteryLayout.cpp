/*
 * Turns measured sizes into positions and a charge into segments with integer arithmetic alone, so
 * it needs no window or device context.
 */
#include "controls/ReraBattery/BatteryLayout.h"

#include "platform/gdi/GdiTypes.h"

namespace {

constexpr int kSegments = 10;

} // namespace

BatteryLayout BatteryLayout::compute(int width, int height, int iconWidth, int iconHeight, int fullTextWidth,
    int textWidth, int digitsHeight)
{
    BatteryLayout layout;
    layout.iconY = height / 2 - iconHeight / 2;
    layout.segmentsLeft = iconWidth + 5;
    // Width 200, a 16-pixel icon and a 30-pixel full text give (200 - 21 - 30 - 5) / 10 = 14.
    // Reserving room for the full text keeps the boxes still as the value's text changes width.
    layout.pitch = (width - layout.segmentsLeft - fullTextWidth - 5) / kSegments;
    for (int i = 0; i < kSegments; ++i) {
        int left = layout.segmentsLeft + i * layout.pitch;
        layout.segments[static_cast<std::size_t>(i)] = {left, 3, left + layout.pitch - 2, height - 4};
    }
    layout.textX = width - textWidth - 5;
    layout.textY = height / 2 - digitsHeight / 2 - 1;
    return layout;
}

COLORREF BatterySegmentColor(int segment)
{
    if (segment < 2)
        return RGB(255, 0, 0);
    return segment < 4 ? RGB(255, 255, 0) : RGB(0, 255, 0);
}

// 1 to 10 fill one segment, 11 fills two and 100 fills ten. Zero needs its own case because -1 /
// 10 truncates to 0 and would fill one.
int BatteryFilledSegments(LONG value) { return value == 0 ? 0 : static_cast<int>((value - 1) / 10 + 1); }
