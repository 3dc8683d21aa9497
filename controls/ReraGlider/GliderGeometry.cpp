/*
 * Maps between values and thumb positions along the free travel, inverted because y grows
 * downwards while Max is at the top.
 */
#include "controls/ReraGlider/GliderGeometry.h"

#include "platform/activex/ScaleUnits.h"

#include <algorithm>
#include <cmath>

std::optional<LONG> GliderGeometry::thumbTop(double surfaceHeight, double thumbHeight, LONG value, LONG min, LONG max)
{
    LONG offset = 0;
    LONG range = 0;
    // The differences are checked before use, as signed overflow is undefined.
    if (__builtin_sub_overflow(value, min, &offset) || __builtin_sub_overflow(max, min, &range))
        return std::nullopt;
    const auto travel = static_cast<LONG>(RoundHalfEven(surfaceHeight - thumbHeight));
    if (range == 0)
        return travel;
    return static_cast<LONG>(RoundHalfEven((1.0 - static_cast<double>(offset) / range) * travel));
}

double GliderGeometry::draggedTop(double top, double dy, double surfaceHeight, double thumbHeight)
{
    // The inner max keeps the upper bound at 0 or more, as std::clamp requires, when the thumb is
    // taller than the surface.
    return std::clamp(top + dy, 0.0, std::max(0.0, surfaceHeight - thumbHeight));
}

LONG GliderGeometry::valueAt(double top, double surfaceHeight, double thumbHeight, LONG min, LONG max)
{
    const double travel = std::floor(surfaceHeight - thumbHeight);
    if (travel <= 0)
        return min;
    return static_cast<LONG>(RoundHalfEven((1.0 - top / travel) * (static_cast<double>(max) - min) + min));
}
