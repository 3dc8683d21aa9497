/*
 * Finds where the analysed range of a legacy trace ends. FindEndOfAnalysis smooths a copy of the
 * stored values whose rises were held flat, looks for where it sinks to a threshold, then settles
 * the exact sample on the raw trace. Both stages take their limits from the one noise level of
 * GetEndNoiseLevel, and m_Smoothed must be filled before it is read.
 */
#include "analysis/EventSolver/engine/TraceLayerForOldAnalysis.h"

#include "analysis/EventSolver/engine/AnalysisParameters.h"
#include "analysis/EventSolver/engine/EngineMath.h"
#include "analysis/EventSolver/engine/LegacyUnits.h"
#include "analysis/EventSolver/engine/OTDRTrace.h"

#include <algorithm>
#include <cmath>

namespace DuveLegacyAnalysis {

namespace {

constexpr int kRiseOfFlattening = 1536; // 1.5 dB

} // namespace

// High gain noise wins, and low gain noise counts only when there is no normal gain segment; a
// figure not above kEpsilon leaves the normal one.
double CTraceLayerForOldAnalysis::GetEndNoiseLevel() const
{
    const AnalysisParameters& p = *m_Trace.Parameters();
    double noise = p.NormalGainNoise;
    if (m_Trace.HasHighGainSegment() && p.HighGainNoise > kEpsilon)
        noise = p.HighGainNoise;
    else if (!m_Trace.HasNormalGainSegment() && p.LowGainNoise > kEpsilon)
        noise = p.LowGainNoise;
    return std::max(noise, 1.0 / kStoredPerDb);
}

double CTraceLayerForOldAnalysis::GetEndThreshold() const
{
    const double noise = GetEndNoiseLevel();
    return m_Trace.HasHighGainSegment() ? noise + 0.5 : 0.75 * noise + 0.5;
}

std::vector<std::uint16_t> CTraceLayerForOldAnalysis::FlattenRises() const
{
    const int n = m_Trace.Count();
    std::vector<std::uint16_t> copy(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        copy[std::size_t(i)] = m_Trace.Raw(i);
    const int b = m_Trace.PulseSamples();
    const int h = std::max(b / 2, 1);
    const double limit = std::trunc((GetEndNoiseLevel() + 5.0) * kStoredPerDb);
    for (int i = b; i < n - h && m_Trace.Raw(i) >= limit; ++i) {
        if (copy[std::size_t(i + h)] - copy[std::size_t(i)] <= kRiseOfFlattening)
            continue;
        const int end = std::min(n, i + b + h);
        // Later steps compare against the held value: with b = 10 and h = 5 a rise at 100 fills
        // 100 to 114, and at 110 sample 115 is tested against that same level, so a long
        // reflection stays flat.
        std::fill(copy.begin() + i, copy.begin() + end, copy[std::size_t(i)]);
    }
    return copy;
}

// Trailing moving average over w samples in dB (the first w read a window that starts at 0),
// pulled down to what follows it where that is nearer the trace.
void CTraceLayerForOldAnalysis::Smooth(const std::vector<std::uint16_t>& flattened, int w)
{
    const int n = static_cast<int>(flattened.size());
    m_Smoothed.assign(flattened.size(), 0.0f);
    double sum = 0.0;
    for (int i = 0; i < n; ++i) {
        sum += flattened[std::size_t(i)];
        if (i >= w)
            sum -= flattened[std::size_t(i - w)];
        m_Smoothed[std::size_t(i)] = static_cast<float>(sum / w / kStoredPerDb);
    }
    m_Smoothed[0] = m_Smoothed[std::size_t(w)];
    const double floor = 0.75 * GetEndNoiseLevel();
    // m_Smoothed[i + w] is not yet altered on this ascending pass, so it is the plain mean of
    // samples i + 1 to i + w.
    for (int i = 1; i < n - w; ++i) {
        float& s = m_Smoothed[std::size_t(i)];
        const float ahead = m_Smoothed[std::size_t(i + w)];
        const double level = flattened[std::size_t(i)] / kStoredPerDb;
        if (s <= floor + 0.5 || std::fabs(level - ahead) <= std::fabs(level - s))
            s = ahead;
    }
    // The floor lies at least 0.5 dB under the end threshold, so holding values up to it cannot
    // hide a crossing.
    for (int j = std::max(w / 2, 1); j < n; ++j) {
        float& s = m_Smoothed[std::size_t(j)];
        s = std::max(std::min(s, m_Smoothed[std::size_t(j - 1)]), static_cast<float>(floor));
    }
}

int CTraceLayerForOldAnalysis::FindEndOfAnalysis()
{
    const int n = m_Trace.Count();
    if (n < 2)
        return m_EndOfAnalysis = std::max(n - 1, 0);
    using DuveSignalProcessing::TruncIndex;
    const double T = m_Trace.Parameters()->SamplingPeriod;
    const int p = m_Trace.PulseSamples();
    // 10 µs of samples, held between one and five pulses but at least 300 ns: a 5 ns period and a
    // 20-sample pulse give about 2000, cut to 100.
    int w = std::max(TruncIndex(1e-5 / T), p);
    w = std::min(w, 5 * p);
    w = std::max(w, TruncIndex(3e-7 / T));
    // The window must leave a sample after it: the smoothing reads one window ahead.
    m_Window = w = std::clamp(w, 1, n - 1);
    Smooth(FlattenRises(), w);

    const double threshold = GetEndThreshold();
    int L = n - 1;
    for (int k = w; k < n; ++k)
        if (m_Smoothed[std::size_t(k)] <= threshold) {
            L = k - w;
            break;
        }
    int F = L;
    for (int j = L; j < n; ++j)
        if (m_Trace.Raw(j) / kStoredPerDb < threshold) {
            F = j;
            break;
        }
    const double quiet = GetEndNoiseLevel() + 3.0;
    m_EndOfAnalysis = F;
    // The latest sample under noise + 3 dB, up to a window past L, wins over F.
    for (int k = std::min(L + w, n - 1); k >= F; --k)
        if (m_Trace.Raw(k) / kStoredPerDb < quiet) {
            m_EndOfAnalysis = k;
            break;
        }
    return m_EndOfAnalysis;
}

} // namespace DuveLegacyAnalysis
