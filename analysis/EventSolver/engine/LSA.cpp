#include "analysis/EventSolver/engine/LSA.h"

#include "analysis/EventSolver/engine/SampleScans.h"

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

template <typename Value>
void CLSA::Residuals(int first, int last, Value value, bool countSigns)
{
    const int n = last - first + 1;
    double previous = value(first) - m_Origin;
    double lowest = std::fabs(previous);
    double highest = lowest;
    double squares = previous * previous;
    // Noise changes sign at random: counted without a branch, which would mostly guess wrong.
    int changes = 0;
    for (int k = 1; k < n; ++k) {
        const double r = value(first + k) - (m_Origin + k * m_Slope);
        changes += static_cast<int>(r * previous < 0.0);
        const double magnitude = std::fabs(r);
        lowest = std::min(lowest, magnitude);
        highest = std::max(highest, magnitude);
        squares += r * r;
        previous = r;
    }
    if (countSigns)
        m_SignChanges = changes;
    m_MinResidual = lowest;
    m_MaxResidual = highest;
    m_RmsResidual = std::sqrt(squares / std::max(n, 1));
}

void CLSA::ComputeResiduals(int first, int last, const float* levels)
{
    Residuals(first, last, [levels](int i) { return static_cast<double>(levels[i]); }, false);
}

void CLSA::ComputeSampleResiduals(int first, int last, const std::uint16_t* samples, float scale)
{
    Residuals(first, last, [samples, scale](int i) { return static_cast<double>(samples[i]) * scale; }, true);
}

} // namespace DuveSignalProcessing
