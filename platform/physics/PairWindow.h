#pragma once
// The distance window a pair of directions of one fibre is shown in, on screen and on paper: the
// span, with a twentieth of the span's end before its start and past its end, so that the events
// at both ends stand clear of the frame. Each direction's range beyond the span (the noise past
// one end, the other direction's trace before the other) is left out.

namespace physics {

struct DistanceWindow {
    double start = 0.0;
    double end = 0.0;
};

// In any distance unit: the window is in the span's.
constexpr DistanceWindow PairWindow(double spanStart, double spanEnd)
{
    return {spanStart - 0.05 * spanEnd, 1.05 * spanEnd};
}

} // namespace physics
