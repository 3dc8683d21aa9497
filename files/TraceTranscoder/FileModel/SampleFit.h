#pragma once
// Straight lines and correlations over stored samples (1/1024 dB). Indexes outside the samples
// are never read: a range is clipped to them first.

#include <cstdint>
#include <span>

namespace transcoder {

inline constexpr double kStoredPerDb = 1024.0;

struct LineFit {
    double slope = 0.0;     // dB per sample
    double intercept = 0.0; // dB at the first index of the range
    bool valid = false;     // two points or more
};

// Least squares over the samples first .. last (both included).
LineFit FitSamples(std::span<const std::uint16_t> samples, std::int64_t first, std::int64_t last);

// dB of sample i, the nearest sample for an index outside them, 0 without samples.
double SampleDb(std::span<const std::uint16_t> samples, std::int64_t i);

} // namespace transcoder
