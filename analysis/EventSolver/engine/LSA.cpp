#include "analysis/EventSolver/engine/LSA.h"

#include "analysis/EventSolver/engine/SampleScans.h"
#include "analysis/EventSolver/engine/WiderVectors.h"

#include <algorithm>
#include <cmath>

namespace DuveSignalProcessing {

namespace {

// n·(n² − 1)/12: the sum of the squared distances of the indexes from their centre.
double squaredSpread(int n)
{
    const double x = (n - 1) / 2.0;
    return x * (x + 1.0) * (2.0 * x + 1.0) / 3.0;
}

// Residuals of the line through origin with slope at the indexes k0 ... k0 + count − 1 of the
// window starting at first: each on its own, so several at a time. Built for wider vectors as
// well: the same operations on each, at any width.
DUVE_WIDER_VECTOR_CLONES
void SampleResiduals(const std::uint16_t* samples, float scale, int first, int k0, int count, double origin,
                     double slope, double* out)
{
    for (int j = 0; j < count; ++j) {
        const int k = k0 + j;
        out[j] = static_cast<double>(samples[first + k]) * scale - (origin + k * slope);
    }
}

} // namespace

void CLSA::FitLine(int first, int last, const float* levels)
{
    const int n = last - first + 1;
    m_Count = n;
    if (n < 2) {
        m_Slope = 0.0;
        m_Mean = levels[first];
    } else {
        float total = 0.0f;
        float running = 0.0f;
        for (int k = 0; k < n; ++k) {
            total += levels[first + k];
            running += total;
        }
        m_Slope = ((n + 1) / 2.0 * total - running) / squaredSpread(n);
        m_Mean = static_cast<double>(total) / n;
    }
    m_Origin = m_Mean - (n - 1) * m_Slope / 2.0;
}

void CLSA::FitSamples(int first, int last, const std::uint16_t* samples, float scale)
{
    const int n = last - first + 1;
    m_Count = n;
    if (n < 2) {
        m_Slope = 0.0;
        m_Mean = static_cast<double>(samples[first]) * scale;
    } else {
        // The sum of the running totals weighs sample k by n − k: n times the total less the
        // sum of the samples weighed by k, integers, exact wherever that sum fits 64 bits.
        std::uint64_t total = 0;
        std::uint64_t weighted = 0;
        IndexWeightedSums(samples + first, n, total, weighted);
        const auto running = static_cast<std::int64_t>(static_cast<std::uint64_t>(n) * total - weighted);
        const float roundedTotal = static_cast<float>(static_cast<std::int64_t>(total));
        m_Slope = ((n + 1) / 2.0 * roundedTotal - static_cast<double>(running)) / squaredSpread(n) * scale;
        m_Mean = static_cast<double>(roundedTotal) / n * scale;
    }
    m_Origin = m_Mean - (n - 1) * m_Slope / 2.0;
}

template <typename Value, typename Block>
void CLSA::Residuals(int first, int last, Value value, Block block, bool countSigns)
{
    const int n = last - first + 1;
    double previous = value(first) - m_Origin;
    double lowest = std::fabs(previous);
    double highest = lowest;
    double squares = previous * previous;
    // Noise changes sign at random: counted without a branch, which would mostly guess wrong.
    int changes = 0;
    // The residuals come a block at a time; only the sums run through them one by one.
    constexpr int kBlock = 256;
    double residuals[kBlock];
    for (int k0 = 1; k0 < n; k0 += kBlock) {
        const int count = std::min(kBlock, n - k0);
        block(k0, count, residuals);
        for (int j = 0; j < count; ++j) {
            const double r = residuals[j];
            changes += static_cast<int>(r * previous < 0.0);
            const double magnitude = std::fabs(r);
            lowest = std::min(lowest, magnitude);
            highest = std::max(highest, magnitude);
            squares += r * r;
            previous = r;
        }
    }
    if (countSigns)
        m_SignChanges = changes;
    m_MinResidual = lowest;
    m_MaxResidual = highest;
    m_RmsResidual = std::sqrt(squares / std::max(n, 1));
}

void CLSA::ComputeResiduals(int first, int last, const float* levels)
{
    auto value = [levels](int i) { return static_cast<double>(levels[i]); };
    auto block = [&](int k0, int count, double* out) {
        for (int j = 0; j < count; ++j)
            out[j] = value(first + k0 + j) - (m_Origin + (k0 + j) * m_Slope);
    };
    Residuals(first, last, value, block, false);
}

void CLSA::ComputeSampleResiduals(int first, int last, const std::uint16_t* samples, float scale)
{
    auto value = [samples, scale](int i) { return static_cast<double>(samples[i]) * scale; };
    auto block = [&](int k0, int count, double* out) {
        SampleResiduals(samples, scale, first, k0, count, m_Origin, m_Slope, out);
    };
    Residuals(first, last, value, block, true);
}

} // namespace DuveSignalProcessing
