/*
 * Estimates how fast the level falls along a trace and how much it scatters, from the drops over
 * one time window taken at many places. The constructor sets fallbacks from the typical rate and
 * the speckle noise, and Compute replaces them with what the dominant histogram peak gives. If the
 * usable signal is too short, or the rate found is out of range, the typical rate stays and
 * m_Valid is not set.
 */
#include "analysis/EventSolver/engine/ComputeTraceCaract.h"

#include "analysis/EventSolver/engine/EngineMath.h"
#include "analysis/EventSolver/engine/Histogram.h"
#include "analysis/EventSolver/engine/SampleScans.h"

#include <algorithm>
#include <cmath>

namespace DuveSignalProcessing {

namespace {

constexpr int kMaximumDrops = 4000;
constexpr double kLongestUsedTime = 0.0008; // s

} // namespace

CComputeTraceCaract::CComputeTraceCaract(double pulseDuration, double samplingPeriod, double minimumRate,
                                         double maximumRate, double typicalRate, double speckleNoise)
    : m_PulseDuration(pulseDuration)
    , m_SamplingPeriod(samplingPeriod)
    , m_MinimumRate(minimumRate)
    , m_MaximumRate(maximumRate)
    , m_Attenuation(typicalRate)
{
    // The speckle of a 10 ns pulse, averaged down over longer pulses.
    m_Noise = std::max(speckleNoise, 0.005) / std::sqrt(pulseDuration * 1e8);
    m_MaximumDeviation = 20.0 * m_Noise;
    m_Deviation = pulseDuration * typicalRate * 0.001 + m_Noise;
}

void CComputeTraceCaract::Compute(const std::uint16_t* samples, int count, double rmsNoise, const std::uint32_t* sums)
{
    const double T = m_SamplingPeriod;
    if (!(T > 0.0) || count <= 0)
        return;
    const int minimumLength = std::max(CeilIndex(std::max(8.0 * m_PulseDuration, 2e-6) / T), 100);
    const int w = std::max(CeilIndex(std::max(m_PulseDuration, 0.5e-6) / T), 1);
    m_PulseWindow = w;
    // Samples hold 1024 units per dB, so the usable signal ends 6 dB above the noise.
    int n = FirstSampleBelow(samples, count, (rmsNoise + 6.0) * 1024.0);
    m_AboveNoise = n;
    n = std::min(n, TruncIndex(kLongestUsedTime / T));
    // Keeps the far end of the last window inside the trace.
    n = std::min(n, count - w);
    m_Count = n;
    if (n <= minimumLength)
        return;

    // Only the drops over one window every step samples are read: the smoothed level is
    // computed at their two ends alone.
    const int half = std::max(TruncIndex(m_PulseDuration / (2.0 * T)), 1);
    // With n = 10000 the step is 2 and the 4000 drops start at samples 0 to 7998; up to 4000
    // samples, each one starts a drop.
    const int step = std::max(n / kMaximumDrops, 1);
    m_Count = std::min(n, kMaximumDrops);
    std::vector<std::uint32_t> own;
    if (!sums) {
        own.resize(static_cast<std::size_t>(n + w) + 1);
        PrefixSums(samples, n + w, own.data());
        sums = own.data();
    }
    std::vector<float> start(static_cast<std::size_t>(m_Count));
    std::vector<float> end(static_cast<std::size_t>(m_Count));
    MovingAverageSampled(sums, half, 0, step, m_Count, start.data());
    MovingAverageSampled(sums, half, w, step, m_Count, end.data());
    m_Differences.resize(static_cast<std::size_t>(m_Count));
    for (std::size_t i = 0; i < m_Differences.size(); ++i)
        m_Differences[i] = (start[i] - end[i]) / 1024.0;

    CHistogram histogram(m_Differences.data(), m_Count);
    // The range is widened by 20 times the noise, so drops scattered around either limiting rate
    // are still counted.
    histogram.Build(w * T * m_MinimumRate - 20.0 * m_Noise, w * T * m_MaximumRate + 20.0 * m_Noise, 100);
    const double mean = histogram.PeakMean();
    const double spread = histogram.PeakSpread();
    m_Deviation = std::min(std::max(spread, m_Noise), 20.0 * m_Noise);
    // A mean drop of 0.02 dB over a 1 µs window gives 20000 dB/s.
    const double rate = mean / (w * T);
    if (m_MinimumRate < rate && rate < m_MaximumRate) {
        m_Attenuation = rate;
        m_Valid = 1;
        m_AttenuationError = m_Deviation / std::sqrt(static_cast<double>(m_Count));
    }
}

} // namespace DuveSignalProcessing
