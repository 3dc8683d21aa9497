#include "platform/simulation/OtdrRelations.h"

#include "platform/physics/Units.h"

#include <cmath>

namespace simulation {

namespace {

// The analysis turns dB/m into nepers/m with 1/4.34, not ln(10)/10; kept so that it inverts exactly.
constexpr double kNepersPerDb = 0.2304147465437788;

double halfGroupVelocityMPerNs(double groupIndex)
{
    return physics::metresPerSecond(groupIndex, 0.0) * 1e-9;
}

// 10·log10 of the backscatter of a pulse relative to its 1 ns coefficient.
double pulseTermDb(double pulseWidth, double groupIndex, double attenuationDbPerM)
{
    return 10.0 * std::log10(effectivePulseWidthNs(pulseWidth, groupIndex, attenuationDbPerM));
}

} // namespace

double metresPerSample(double samplingPeriod, double groupIndex, double helixFactor)
{
    return samplingPeriod * physics::metresPerSecond(groupIndex, helixFactor);
}

double effectivePulseWidthNs(double pulseWidth, double groupIndex, double attenuationDbPerM)
{
    const double widthNs = pulseWidth * 1e9;
    const double a = attenuationDbPerM * kNepersPerDb;
    if (a == 0.0)
        return widthNs;
    const double v = halfGroupVelocityMPerNs(groupIndex);
    return -std::expm1(-2.0 * a * v * widthNs) / (2.0 * a) / v;
}

double reflectionPeakRatio(double reflectanceDb, double backscatterDb, double pulseWidth, double groupIndex,
                           double attenuationDbPerM)
{
    const double db = reflectanceDb - backscatterDb - pulseTermDb(pulseWidth, groupIndex, attenuationDbPerM);
    return std::pow(10.0, db / 10.0);
}

double reflectanceFromPeakRatio(double ratio, double backscatterDb, double pulseWidth, double groupIndex,
                                double attenuationDbPerM)
{
    return backscatterDb + pulseTermDb(pulseWidth, groupIndex, attenuationDbPerM) + 10.0 * std::log10(ratio);
}

double levelOfPower(double power)
{
    return 5.0 * std::log10(power);
}

double powerOfLevel(double levelDb)
{
    return std::pow(10.0, levelDb / 5.0);
}

} // namespace simulation
