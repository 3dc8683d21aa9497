#pragma once
// Levels of linear samples: the trace's 16-bit sample of a linear value, and the ratio of two
// series of one measurement over a time window.

#include <vector>

namespace DuveSignalProcessing {

// Sums each series over [from, to] (times of its first sample tA, tB; spacings sA, sB), pairing
// each sample of a with the first sample of b not earlier; false when either sum is not positive.
bool MeasureLevelRatio(double tA, double tB, double sA, double sB, double from, double to, const std::vector<float>& a,
    const std::vector<float>& b, float& ratio);

// The trace's 16-bit sample (1/1024 dB) of a linear value.
unsigned short TraceSampleOf(double linear);

} // namespace DuveSignalProcessing
