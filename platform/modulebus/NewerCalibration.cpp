#include "platform/modulebus/NewerCalibration.h"

#include <algorithm>
#include <cmath>

namespace modulebus {

namespace {

constexpr double kBreakdownPerDegree = 0.0015; // relative change of the breakdown voltage

double breakdownVoltage(const NewerApd& apd, double celsius)
{
    return apd.vbr * (1.0 + kBreakdownPerDegree * (celsius - 25.0));
}

NewerApd defaultApd()
{
    NewerApd apd;
    apd.powerMeterTzCode = 0x11;
    apd.powerMeterVampCode = 0x12;
    apd.thermistor = NewerThermistor{};
    for (double gain : {2.0, 5.0, 10.0, 20.0}) {
        NewerApdGain entry;
        entry.gain = gain;
        for (int celsius : {40, 10, 25}) {
            const double volts = apdVoltageOf(apd, gain, celsius);
            entry.points.push_back({static_cast<std::int16_t>(std::lround(volts / 0.02)), static_cast<std::int8_t>(celsius)});
        }
        apd.gains.push_back(entry);
    }
    return apd;
}

// The exponent puts the converter's full scale at 2^exponent normalised units, so that the
// backscatter and the averaged noise floor sit well above one unit (code 0 of the trace) and
// below the top of the 16-bit level codes. The receiver's bandwidth follows the pulse: a filter
// much slower than the pulse would flatten its reflections.
NewerPulse pulse(double width, double incident, double exponent, double minimumRange, double maximumRange)
{
    NewerPulse p;
    p.width = width;
    p.incidentApdPower = incident;
    p.normalizationExponent = exponent;
    p.opticalPulseCalibration = width * 0.02;
    p.minimumRange = minimumRange;
    p.maximumRange = maximumRange;
    p.maximumReflectance = -14;
    const double bandwidth = width < 5e-8 ? 10.0 : 1.0;
    p.gainModes = {
        {0, 0x11, 0x12, 2.0, 10e6 * bandwidth, 2e6 * bandwidth, 0.1},
        {1, 0x21, 0x12, 10.0, 8e6 * bandwidth, 1e6 * bandwidth, 0.2},
        {2, 0x21, 0x31, 20.0, 5e6 * bandwidth, 5e5 * bandwidth, 0.3},
    };
    return p;
}

NewerLaser laser(std::uint32_t identifier, double wavelength)
{
    NewerLaser l;
    l.identifier = identifier;
    l.wavelength = wavelength;
    l.pulses = {
        pulse(1e-8, 2e-8, 26.0, 0.0, 2.5e-4),
        pulse(1e-7, 2e-7, 26.0, 0.0, 1e-3),
        pulse(1e-6, 2e-6, 24.0, 4.9e-5, 3e-3),
        pulse(1e-5, 2e-5, 22.0, 9.8e-5, 3.9e-3),
    };
    l.fresnelCorrections = {{0x11, 0x12, 0.05}, {0x21, 0x12, 0.1}, {0x21, 0x31, 0.15}};
    return l;
}

NewerSupplyCurrent supply(double current12P, double current5, double current3, double upDelay, double downDelay)
{
    return {current12P, current12P * 0.5, current5, current3, upDelay, downDelay};
}

} // namespace

double apdGainOf(const NewerApd& apd, double volts, double celsius)
{
    const double ratio = std::clamp(volts / breakdownVoltage(apd, celsius), 0.0, 0.9999);
    return 1.0 / (1.0 - ratio * ratio * ratio);
}

double apdVoltageOf(const NewerApd& apd, double gain, double celsius)
{
    if (gain <= 1.0)
        return 0.0;
    return breakdownVoltage(apd, celsius) * std::cbrt(1.0 - 1.0 / gain);
}

NewerCalibration defaultNewerCalibration()
{
    NewerCalibration c;
    c.numericSupply = supply(0.1, 0.3, 0.2, 0.01, 0.5);
    c.vapdSupply = supply(0.02, 0.01, 0.0, 0.01, 1.5);
    c.vlasSupply = supply(0.2, 0.05, 0.0, 0.005, 1.0);
    c.tecSupply = supply(0.0, 0.4, 0.0, 0.5, 4.0);
    c.powerEnableSupply = supply(0.05, 0.1, 0.1, 0.05, 15.0);
    // Every stage is fast enough for the shortest pulse: the chain's slowest stage sets how fast
    // the trace rises and falls after a reflection.
    c.tzs = {
        {0x11, 10000.0, 2.0, 60e6, 5e-9, 16, 0.0},
        {0x21, 100000.0, 2.0, 40e6, 2e-9, 24, 0.5},
    };
    c.vamps = {
        {0x12, 2.0, 2.2, 5e-9, 30e6},
        {0x31, 8.0, 2.2, 8e-9, 35e6},
    };
    c.vampInv = {0x00, 0.5, 2.0, 0.0, 50e6};
    c.apds = {defaultApd()};
    NewerPulsor first;
    first.position = 2;
    first.laser = laser(1, 1310e-9);
    NewerPulsor second;
    second.position = 3;
    second.laser = laser(2, 1550e-9);
    c.pulsors = {first, second};
    c.vfl = NewerVfl{1, 2000, supply(0.0, 0.05, 0.0, 0.01, 0.0)};
    return c;
}

} // namespace modulebus
