#include "print/qvtpr16/GraphSteps.h"

#include <cmath>

namespace qvtp {
namespace {

// The range scaled into [10, 100) and the factor m it was multiplied by; a range of 0 (or not
// finite) has no step and gives m = 0.
double scaled(double range, double& m)
{
    double v = std::fabs(range);
    m = 1.0;
    if (v == 0.0 || !std::isfinite(v)) {
        m = 0.0;
        return 0.0;
    }
    while (v < 10.0) {
        v *= 10.0;
        m *= 10.0;
    }
    while (v >= 100.0) {
        v /= 10.0;
        m /= 10.0;
    }
    return v;
}

double stepOf(double range, double unit)
{
    double m = 0.0;
    const double v = scaled(range, m);
    if (m == 0.0)
        return unit;
    if (v >= 50.0)
        return 10.0 * unit / m;
    if (v >= 20.0)
        return 5.0 * unit / m;
    if (v > 10.0)
        return 2.0 * unit / m;
    return unit / m;
}

} // namespace

double NiceStep(double range) { return stepOf(range, 1.0); }

double NiceStepScaled(double range, int levelScale) { return stepOf(range, levelScale == 1024 ? 1.024 : 1.0); }

} // namespace qvtp
