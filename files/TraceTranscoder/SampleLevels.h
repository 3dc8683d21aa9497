#pragma once
// Levels that other makers' SOR files do not record but the analysis engines need: the launch
// level, the noise level and the receiver's saturation level, read off the trace's own samples.
// All in dB on the trace's scale (raw sample / units per dB).

#include <cstdint>
#include <optional>
#include <span>

namespace transcoder {

struct SampleLevels {
    double launch = 0.0;     // the backscatter's level extrapolated back to the first sample
    double noise = 0.0;      // RMS level of the quietest stretch of the trace's second half
    double saturation = 0.0; // where the receiver clipped, or just above the strongest sample
    double lowest = 0.0;     // the weakest sample
};

// None without samples or without a positive scale.
std::optional<SampleLevels> MeasureSampleLevels(std::span<const std::uint16_t> raw, double unitsPerDb,
    int pulseSamples);

// The noise level a file states is kept when the samples agree with it: a level above the
// quietest stretch of the trace, or below its weakest sample, is not this trace's noise.
double ChooseNoiseLevel(std::optional<double> fileNoise, const SampleLevels& levels);

} // namespace transcoder
