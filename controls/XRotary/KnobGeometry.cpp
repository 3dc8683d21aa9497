/*
 * Converts between positions, angles and pixels without keeping any state. PositionAngle,
 * ReducedAngle and PointOnCircle lead from a position to the place where it is drawn; PointerAngle
 * and ClosestTick lead back from a pointer to a position.
 */
#include "controls/XRotary/KnobGeometry.h"

#include "platform/vbrt/Rounding.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace xrotary {

namespace {

// Formed in the same order as in PositionAngle, times kPi and then over 180, so that the == tests
// in CaptionOffset hold: a start of 270 degrees yields exactly kB270 at position 0.
constexpr double kB90 = 90 * kPi / 180;
constexpr double kB180 = 180 * kPi / 180;
constexpr double kB270 = 270 * kPi / 180;

int halfOf(int length) { return static_cast<int>(vb::RoundHalfEven(-0.5 * length)); }

bool fitsShort(double value)
{
    return value >= std::numeric_limits<std::int16_t>::min() && value <= std::numeric_limits<std::int16_t>::max();
}

} // namespace

double PositionAngle(int position, float startDegrees, float spacingDegrees)
{
    const auto p = static_cast<double>(static_cast<float>(position));
    return ((p * spacingDegrees + startDegrees) * kPi) / 180;
}

double ReducedAngle(double theta) { return theta >= kTwoPi ? theta - kTwoPi : theta; }

KnobPoint PointOnCircle(double radius, double theta, int cx, int cy)
{
    return {static_cast<int>(std::floor(radius * std::cos(theta) + cx)),
        static_cast<int>(std::floor(radius * std::sin(theta) + cy))};
}

KnobPoint CaptionOffset(double theta, int w, int h)
{
    if (theta == 0)
        return {0, halfOf(h)};
    if (theta == kB90)
        return {halfOf(w), 0};
    if (theta > kB90 && theta < kB180)
        return {-w, 0};
    if (theta == kPi)
        return {-w, halfOf(h)};
    if (theta > kPi && theta < kB270)
        return {-w, -h};
    if (theta == kB270)
        return {halfOf(w), -h};
    if (theta > kB270 && theta < kTwoPi)
        return {0, -h};
    return {0, 0};
}

double PointerAngle(double x, double y)
{
    // The angle is first taken within one quadrant, then mirrored by the signs: (-1, -1) goes from
    // 45 to 135 to 225 degrees. An x near 0 is not divided by, so the centre itself reads as 90
    // degrees.
    double a = std::abs(x) < 1e-7 ? kPi / 2 : std::abs(std::atan(y / x));
    if (x < 0)
        a = kPi - a;
    if (y < 0)
        a = kTwoPi - a;
    return a;
}

// A start angle outside one turn is brought into it, so that a pointer always lands on a turn
// that starts at position 0; the gap after the last position splits in its middle.
int ClosestTick(double angle, float startDegrees, float spacingDegrees, int count)
{
    if (count <= 0 || !(spacingDegrees > 0) || !std::isfinite(spacingDegrees) || !std::isfinite(startDegrees))
        return -1;
    const double start = (startDegrees * kPi) / 180;
    const double spacing = (spacingDegrees * kPi) / 180;
    double rel = std::fmod(angle - start, kTwoPi);
    if (rel < 0)
        rel += kTwoPi;
    const double steps = rel / spacing;
    if (!fitsShort(std::floor(steps) + 1))
        return -1;
    int i = static_cast<int>(std::floor(steps));
    if (steps - i > 0.5)
        ++i;
    if (i <= count - 1)
        return i;
    const double turns = std::floor(static_cast<double>(360.0F / spacingDegrees));
    if (!fitsShort(turns))
        return -1;
    // With 5 positions 45 degrees apart, turns is 8 and gap 4: a pointer rounded to step 6 gives 2
    // / 4 and goes to position 4, step 7 gives 1 / 4 and goes to 0.
    const double gap = turns - (count - 1);
    if (gap <= 0)
        return 0;
    return (turns - i) / gap < 0.5 ? 0 : count - 1;
}

int RotatedPosition(int position, bool forward, const std::vector<bool>& enabled)
{
    const int count = static_cast<int>(enabled.size());
    if (count == 0)
        return position;
    int at = position;
    for (int step = 0; step < count; ++step) {
        at = forward ? at + 1 : at - 1;
        if (at >= count || at < 0)
            at = forward ? 0 : count - 1;
        // A position outside the items never equals at, so the step count ends the search; testing
        // after the wrap keeps the index in range.
        if (at == position || enabled[static_cast<std::size_t>(at)])
            return at;
    }
    return position;
}

} // namespace xrotary
