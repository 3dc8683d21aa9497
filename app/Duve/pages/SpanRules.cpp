/*
 * Keeps a span's start and end in order and snaps positions to the displayed resolution.
 */
#include "app/Duve/pages/SpanRules.h"

#include <cmath>

namespace span_rules {

double Resolution(int distanceDecimals)
{
    return std::pow(10.0, 3 - distanceDecimals);
}

double RoundToResolution(double metres, int distanceDecimals)
{
    const double r = Resolution(distanceDecimals);
    const double steps = metres / r;
    // With two decimals the step is 10 m: 1234 m becomes 1230, and -1235 m becomes -1240 because
    // negative values take the ceil branch.
    return (steps >= 0.0 ? std::floor(steps + 0.5) : std::ceil(steps - 0.5)) * r;
}

bool AcceptStart(double p, double e, bool allowEqual)
{
    return p < e || (allowEqual && p == e);
}

bool AcceptEnd(double p, double s, bool allowEqual)
{
    return p > s || (allowEqual && p == s);
}

bool AcceptStartReversed(double p, double e)
{
    return p < e;
}

bool AcceptEndReversed(double p, double s, double fiberEnd)
{
    return s < p && p <= fiberEnd + 1.0;
}

} // namespace span_rules
