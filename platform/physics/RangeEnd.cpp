#include "platform/physics/RangeEnd.h"

#include <algorithm>
#include <cmath>

namespace physics {

namespace {

// The last quarter of the trace, at most this many samples, at least the fewest over which a
// fibre's fall stands out of the samples' steps.
constexpr std::size_t kLongestStretch = 2048;
constexpr std::size_t kShortestStretch = 256;
// Any fibre falls between these, dB per 10 µs of round trip (about a kilometre).
constexpr double kLeastFall = 0.05;
constexpr double kMostFall = 5.0;
// The RMS about the stretch's line, dB: noise in dB is rougher by far.
constexpr double kSmoothest = 0.1;

} // namespace

bool EndsInsideFibre(std::span<const std::uint16_t> samples, double unitsPerDb, double samplingPeriod)
{
    const std::size_t length = std::min(samples.size() / 4, kLongestStretch);
    if (length < kShortestStretch || !(unitsPerDb > 0.0) || !(samplingPeriod > 0.0))
        return false;
    const auto stretch = samples.last(length);
    const double n = static_cast<double>(length);
    const double meanX = (n - 1.0) / 2.0;
    double meanY = 0.0;
    for (auto sample : stretch)
        meanY += sample / unitsPerDb;
    meanY /= n;
    double covariance = 0.0;
    double variance = 0.0;
    for (std::size_t i = 0; i < length; ++i) {
        const double dx = static_cast<double>(i) - meanX;
        covariance += dx * (stretch[i] / unitsPerDb - meanY);
        variance += dx * dx;
    }
    const double slope = covariance / variance;
    double squares = 0.0;
    for (std::size_t i = 0; i < length; ++i) {
        const double deviation = stretch[i] / unitsPerDb - (meanY + slope * (static_cast<double>(i) - meanX));
        squares += deviation * deviation;
    }
    const double fall = -slope * 1e-5 / samplingPeriod;
    return fall >= kLeastFall && fall <= kMostFall && std::sqrt(squares / n) <= kSmoothest;
}

} // namespace physics
