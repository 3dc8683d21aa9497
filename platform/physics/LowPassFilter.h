#pragma once
// The short recursive low-pass filter of the trace generation: coefficients from a fixed table
// by the ratio of the wanted bandwidth to the sampling rate, unit gain at zero frequency, the
// output shifted back by the filter's delay so that features keep their sample positions.

#include <array>
#include <optional>

namespace DuveSignalProcessing {

struct LowPassCoefficients {
    std::array<float, 4> A{};
    std::array<float, 4> B{};
    float gain = 1.0f;
    int order = 3; // taps used
    int delay = 0; // samples
};

// None when bandwidth / samplingRate is 1 or more (or not a number): no filter applies.
std::optional<LowPassCoefficients> SelectLowPassCoefficients(double bandwidth, double samplingRate);

// out[0 .. count) = gain · filtered in; gain is the table's times any scale the caller adds.
void ApplyIirFilter(const LowPassCoefficients& c, float gain, const float* in, float* out, int count);

} // namespace DuveSignalProcessing
