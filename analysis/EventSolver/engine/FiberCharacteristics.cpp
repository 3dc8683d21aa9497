/*
 * Converts between sample indexes and distances along the trace, both on a single spacing in
 * metres per sample taken from the first fibre section.
 */
#include "analysis/EventSolver/engine/FiberCharacteristics.h"

#include "platform/physics/Units.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace DuveSignalProcessing {

double HalfGroupVelocity(const CPhysicalFiberSectionCharacteristicsList& list)
{
    if (list.empty() || !(list.front().Ior > 0.0))
        return 0.0;
    const auto& first = list.front();
    return physics::metresPerSecond(first.Ior, first.HelixFactor);
}

int DistanceToIndex(const CPhysicalFiberSectionCharacteristicsList& list, double T, int b, double c, double d)
{
    const double spacing = HalfGroupVelocity(list) * T;
    if (!(spacing > 0.0))
        return 0;
    const double index = std::round((c + d) / spacing); // halves away from zero
    if (!std::isfinite(index))
        return 0;
    // The clamp comes before the cast because a double outside the range of int cannot be
    // converted to one.
    return static_cast<int>(std::clamp(index, -2e9, 2e9)) - b;
}

double IndexToDistance(const CPhysicalFiberSectionCharacteristicsList& list, double T, int b, double c, int i)
{
    const double spacing = HalfGroupVelocity(list) * T;
    if (!(spacing > 0.0))
        return std::numeric_limits<double>::quiet_NaN();
    // The sample nearest the origin reads exactly 0: with spacing 0.5, c 10.1 and b 0 that is
    // index 20, which would otherwise give -0.1.
    if (i == DistanceToIndex(list, T, b, c, 0.0))
        return 0.0;
    return spacing * (static_cast<double>(i) + b) - c;
}

} // namespace DuveSignalProcessing
