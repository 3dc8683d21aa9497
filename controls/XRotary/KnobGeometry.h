#pragma once
// Where the knob draws and where a pointer lands on it. Angles in radians grow clockwise on the
// screen from three o'clock; the two constants are the decimal literals the knob has always used,
// so that the places of ticks, captions and the indicator stay where they were.

#include <vector>

namespace xrotary {

inline constexpr double kPi = 3.1415926535898;
inline constexpr double kTwoPi = 6.2831853071796;

struct KnobPoint {
    int x;
    int y;
};

// The angle of a position: (p × spacing + start) in degrees, as radians.
double PositionAngle(int position, float startDegrees, float spacingDegrees);
// One turn off an angle of a turn or more, once.
double ReducedAngle(double theta);
// Int(radius × cos θ + cx), Int(radius × sin θ + cy).
KnobPoint PointOnCircle(double radius, double theta, int cx, int cy);
// How far a caption of w × h moves from its anchor for the (reduced) angle of its position.
KnobPoint CaptionOffset(double theta, int w, int h);

// The angle of the vector (x, y), from 0 up to a turn.
double PointerAngle(double x, double y);
// The position nearest to a pointer angle among count positions; -1 when there is none to name
// (no items, a spacing that is no angle, a pointer beyond what 16 bits hold).
int ClosestTick(double angle, float startDegrees, float spacingDegrees, int count);
// The next (or previous) position whose item is enabled, the items wrapping round; the start
// position itself when no other is enabled. At most one turn of steps, whatever the position.
int RotatedPosition(int position, bool forward, const std::vector<bool>& enabled);

} // namespace xrotary
