#pragma once
// The glider's arithmetic in twips: where the thumb sits for a value, and the value a dragged
// thumb gives. A glider with no range (max equal to min) or no travel puts its thumb at the
// bottom and reads min, instead of dividing by zero.

#include "platform/com/Types.h"

#include <optional>

struct GliderGeometry {
    // The thumb's top for the value, nearest twip (ties to even); nullopt when value - min or
    // max - min overflows 32 bits.
    static std::optional<LONG> thumbTop(double surfaceHeight, double thumbHeight, LONG value, LONG min, LONG max);
    // The top of a thumb moved by dy twips, held within the travel.
    static double draggedTop(double top, double dy, double surfaceHeight, double thumbHeight);
    // The value of a thumb at top.
    static LONG valueAt(double top, double surfaceHeight, double thumbHeight, LONG min, LONG max);
};
