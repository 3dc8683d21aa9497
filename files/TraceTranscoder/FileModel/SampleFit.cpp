/*
 * Turns stored samples into dB and fits a least-squares line by running sums over a clipped range.
 */
#include "files/TraceTranscoder/FileModel/SampleFit.h"

#include <algorithm>

namespace transcoder {

double SampleDb(std::span<const std::uint16_t> samples, std::int64_t i)
{
    if (samples.empty())
        return 0.0;
    const auto at = std::clamp<std::int64_t>(i, 0, static_cast<std::int64_t>(samples.size()) - 1);
    return samples[static_cast<std::size_t>(at)] / kStoredPerDb;
}

LineFit FitSamples(std::span<const std::uint16_t> samples, std::int64_t first, std::int64_t last)
{
    const auto end = static_cast<std::int64_t>(samples.size()) - 1;
    first = std::max<std::int64_t>(first, 0);
    last = std::min(last, end);
    LineFit fit;
    // Fewer than two samples give no line: the result keeps its zeros and valid stays false.
    if (last - first < 1)
        return fit;
    double sx = 0.0, sy = 0.0, sxx = 0.0, sxy = 0.0;
    const double n = static_cast<double>(last - first + 1);
    for (auto i = first; i <= last; ++i) {
        // Counting x from first puts the intercept there. Stored values 2048, 1024 and 0 are 2, 1
        // and 0 dB and give slope -1 and intercept 2.
        const double x = static_cast<double>(i - first);
        const double y = samples[static_cast<std::size_t>(i)] / kStoredPerDb;
        sx += x;
        sy += y;
        sxx += x * x;
        sxy += x * y;
    }
    const double denominator = n * sxx - sx * sx;
    if (denominator == 0.0)
        return fit;
    fit.slope = (n * sxy - sx * sy) / denominator;
    fit.intercept = (sy - fit.slope * sx) / n;
    fit.valid = true;
    return fit;
}

} // namespace transcoder
