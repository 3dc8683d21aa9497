#include "platform/physics/RangeEnd.h"

#include <algorithm>
#include <cmath>

namespace physics {

namespace {

// The last quarter of the trace, at most this many samples, at least the fewest over which a
// fibre's fall stands out of the samples' steps.
constexpr std::size_t kLongestStretch = 2048;
constexpr std::size_t kShortestStretch = 256;
// The fibre between the last event and the range's end: 64 samples still show a fall of 0.01 dB
// at 0.5 m a sample, ten steps of the files' 1/1000 dB.
constexpr std::size_t kShortestFibreAfterAnEvent = 64;
// Any fibre falls between these, dB per 10 µs of round trip (about a kilometre).
constexpr double kLeastFall = 0.05;
constexpr double kMostFall = 5.0;
// The RMS about the stretch's line, dB: noise in dB is rougher by far.
constexpr double kSmoothest = 0.1;
// Times its own uncertainty a short stretch's fall stands above none (fibre's, twenty and more).
constexpr double kFallOverItsSpread = 5.0;
constexpr std::uint16_t kTopUnits = 65535;

// A stretch's least-squares line: its fall, dB per 10 µs of round trip, the RMS of the samples about
// it, dB, and the fall's own uncertainty from that spread.
struct StretchLine {
    double fall = 0.0;
    double rms = 0.0;
    double fallSpread = 0.0;
};

StretchLine FitLine(std::span<const std::uint16_t> stretch, double unitsPerDb, double samplingPeriod)
{
    const std::size_t length = stretch.size();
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
    const double perSample = 1e-5 / samplingPeriod;
    const double rms = std::sqrt(squares / n);
    return {-slope * perSample, rms, rms / std::sqrt(variance) * perSample};
}

// Whether the stretch falls as fibre falls, and lies as smoothly about its line as no noise does.
bool FallsAsSmoothFibre(const StretchLine& line)
{
    return line.fall >= kLeastFall && line.fall <= kMostFall && line.rms <= kSmoothest;
}

// Whether the fall stands clear of what the spread about the line alone would give: over a few
// dozen samples a flat floor a little rough may tilt by chance as fibre falls.
bool FallStandsOutOfItsSpread(const StretchLine& line)
{
    return line.fall >= kFallOverItsSpread * line.fallSpread;
}

// A reflection or a loss in the last stretch is no noise, though its peak or step is rough to a
// straight line: the fibre after the last of them, down to the range's end, is tried too, in
// stretches halved down to the fewest samples that still show a fibre's fall, which must stand
// out of their spread. A whole range ends in noise, rough over any of them. (Like the test of the
// whole stretch, this goes beyond the engines' published rules.)
bool FibreFollowsTheLastEvent(std::span<const std::uint16_t> samples, std::size_t longest, double unitsPerDb,
    double samplingPeriod)
{
    for (std::size_t length = longest / 2;; length = std::max(length / 2, kShortestFibreAfterAnEvent)) {
        const StretchLine line = FitLine(samples.last(length), unitsPerDb, samplingPeriod);
        if (FallsAsSmoothFibre(line) && FallStandsOutOfItsSpread(line))
            return true;
        if (length == kShortestFibreAfterAnEvent)
            return false;
    }
}

} // namespace

bool EndsInsideFibre(std::span<const std::uint16_t> samples, double unitsPerDb, double samplingPeriod)
{
    const std::size_t length = std::min(samples.size() / 4, kLongestStretch);
    if (length < kShortestStretch || !(unitsPerDb > 0.0) || !(samplingPeriod > 0.0))
        return false;
    return FallsAsSmoothFibre(FitLine(samples.last(length), unitsPerDb, samplingPeriod))
        || FibreFollowsTheLastEvent(samples, length, unitsPerDb, samplingPeriod);
}

int FibreEndRaise(std::span<const std::uint16_t> samples, double unitsPerDb, double samplingPeriod)
{
    if (!EndsInsideFibre(samples, unitsPerDb, samplingPeriod))
        return 0;
    const double endLevel = samples.back() / unitsPerDb;
    if (endLevel >= kFibreEndLevel)
        return 0;
    const int top = *std::max_element(samples.begin(), samples.end());
    return std::max(0,
        std::min(static_cast<int>(std::lround((kFibreEndLevel - endLevel) * unitsPerDb)), kTopUnits - top));
}

} // namespace physics
