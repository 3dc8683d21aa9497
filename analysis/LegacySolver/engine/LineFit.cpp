#include "analysis/LegacySolver/engine/LineFit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace legacy_solver {

namespace {

// The decimation factor: the smallest factor of at most 128 blocks that covers the most samples.
int DecimationOf(int count)
{
    int factor = count / std::min(count, 128);
    int covered = factor * std::min(count, 128);
    while ((factor + 1) * (count / (factor + 1)) > covered) {
        covered = (factor + 1) * (count / (factor + 1));
        ++factor;
    }
    return factor;
}

// Adds Σy and Σj·y of the block values y_j, j = 0 … blocks−1. The values are whole, and so are
// their sums, far below 2^53: summed as integers they are the doubles summed one by one, without
// the wait of each floating add on the one before.
template <class BlockValue>
void SumBlocks(int blocks, BlockValue value, double& sy, double& sxy)
{
    std::int64_t sum = 0;
    std::int64_t weighted = 0;
    for (int j = 0; j < blocks; ++j) {
        const std::int64_t y = value(j);
        sum += y;
        weighted += j * y;
    }
    sy += static_cast<double>(sum);
    sxy += static_cast<double>(weighted);
}

} // namespace

Line FitLine(const SampleView& samples, int a, int b)
{
    const int count = b - a + 1;
    const int start = std::max(a, 0);
    if (count < 2 || b <= start)
        return {};
    const int factor = DecimationOf(count);
    const int blocks = std::min(count / factor, 128);
    const int offset = (count - factor * blocks) / 2;
    const double sx = blocks * (blocks - 1) / 2.0;
    double sy = 0.0;
    double sxy = 0.0;
    const int from = start + offset;
    if (factor == 1) {
        // Whole numbers far below 2^53: the same doubles as the sums taken one by one.
        sy = static_cast<double>(samples.Sum(from, blocks));
        sxy = static_cast<double>(samples.WeightedSum(from, blocks));
    } else {
        const auto truncatedMean = [&](int j) {
            return static_cast<int>(samples.Sum(from + j * factor, factor) / factor);
        };
        SumBlocks(blocks, truncatedMean, sy, sxy);
    }
    const double v = (blocks * sxy - sx * sy) / (sx * (2 * blocks - 1) * 0.33333334 * blocks - sx * sx);
    const double intercept = (sy - sx * v) / blocks;
    double first = intercept;
    double span = v * blocks;
    if (count <= 128) {
        span = v * (b - a);
    } else if (factor > 1) {
        first = intercept - v * (offset / factor + 0.5);
        span = v * (blocks + static_cast<double>(offset) / factor - 0.5);
    }
    Line line;
    line.fitted = true;
    line.slope = (intercept + span - first) / 1024.0 / (b - start);
    line.intercept = first / 1024.0 - line.slope * start;
    return line;
}

double LineSpread(const SampleView& samples, int a, int b)
{
    if (a == b)
        return 0.0;
    const Line line = FitLine(samples, a, b);
    double sum = 0.0;
    for (int x = b; x > a; --x) {
        const double deviation = samples[x] / 1024.0 - line.At(x);
        sum += deviation * deviation;
    }
    return std::sqrt(sum) / (b - a);
}

} // namespace legacy_solver
