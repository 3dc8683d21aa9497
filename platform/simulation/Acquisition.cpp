/*
 * Checks an acquisition's settings one after another and returns the message for the first that is
 * out of range, so a caller sees one fault at a time and an empty string when none is found.
 * Limits are compared in SI units, while the messages give them in the units a user reads.
 */
#include "platform/simulation/Acquisition.h"
#include "platform/simulation/RangeCheck.h"

#include <cmath>

namespace simulation {

std::string acquisitionFault(const Acquisition& a)
{
    if (!isWithin(a.wavelength, 600e-9, 1700e-9))
        return "wavelength must be between 600 and 1700 nm";
    if (!isWithin(a.pulseWidth, 1e-10, 1e-4))
        return "pulse width must be between 0.1 ns and 100 us";
    if (!isWithin(a.samplingPeriod, 1e-11, 1e-5))
        return "sampling period must be between 0.01 ns and 10 us";
    // This limit moves with the sampling period: at 0.01 ns it is 10 us, so a 100 us pulse is
    // refused although it passed its own range above.
    if (a.pulseWidth > 1e6 * a.samplingPeriod || a.riseTime > 1e6 * a.samplingPeriod)
        return "pulse width and rise time must be at most a million sampling periods";
    if (a.sampleCount < 1 || a.sampleCount > (1 << 24))
        return "number of samples must be between 1 and 16777216";
    if (!isWithin(a.rangeStart, -1e-3, 1e-3))
        return "range start must be within 1 ms of the connector";
    if (!isWithin(a.injectionLevel, 0.0, 64.0))
        return "injection level must be between 0 and 64 dB";
    if (!isWithin(a.saturationLevel, 0.0, 64.0))
        return "saturation level must be between 0 and 64 dB";
    // Minus infinity means no noise and would fail the range test, so it is let through first;
    // simulateGains relies on it.
    if (!(std::isinf(a.rmsNoise) && a.rmsNoise < 0) && !isWithin(a.rmsNoise, -64.0, 64.0))
        return "rms noise must be between -64 and 64 dB, or minus infinity for none";
    if (!isWithin(a.riseTime, 0.0, 1e-5))
        return "rise time must be between 0 and 10 us";
    if (!isWithin(a.fallTime, 0.0, 1e-4))
        return "fall time must be between 0 and 100 us";
    if (!isWithin(a.tailFraction, 0.0, 0.5))
        return "tail fraction must be between 0 and 0.5";
    return {};
}

} // namespace simulation
