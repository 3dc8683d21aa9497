/*
 * Finds the part of the laser-off offsets that light has reached and takes the per-phase offset
 * out of the samples. FindExcludedOffsetZone comes first: it settles the zone, writes it with the
 * noise figures to the acquisition, and keeps it in the caller's held zone, which becomes the
 * starting candidate of the next call. SubtractPhaseMeans then averages each phase outside that
 * zone and subtracts the mean in place. Both work on buffers in which the index modulo the number
 * of phases gives the phase.
 */
#include "analysis/EventSolver/engine/PhaseOffsetCorrection.h"

#include "analysis/EventSolver/engine/AcquisitionRecord.h"

#include <algorithm>
#include <cmath>

namespace DuveSignalProcessing {

namespace {

struct Spread {
    double mean = 0.0;
    double deviation = 0.0;
};

// Mean and standard deviation of the values outside [first, last).
Spread SpreadOutside(const std::vector<float>& v, int first, int last)
{
    // Accumulated in double, since the squares of many floats would lose the small variance being
    // measured.
    double sum = 0.0, squares = 0.0;
    int n = 0;
    for (int i = 0; i < static_cast<int>(v.size()); ++i) {
        if (i >= first && i < last)
            continue;
        sum += v[static_cast<std::size_t>(i)];
        squares += static_cast<double>(v[static_cast<std::size_t>(i)]) * v[static_cast<std::size_t>(i)];
        ++n;
    }
    // A zone that covers the whole buffer leaves nothing to measure, so mean and deviation read 0.
    if (n == 0)
        return {};
    const double mean = sum / n;
    // Rounding can make the variance of nearly constant values slightly negative; the floor at 0
    // keeps the square root from returning NaN.
    return {mean, std::sqrt(std::max(0.0, squares / n - mean * mean))};
}

int IndexOfMaximum(const std::vector<float>& v)
{
    return static_cast<int>(std::max_element(v.begin(), v.end()) - v.begin());
}

double MeanAround(const std::vector<float>& v, int centre, int half)
{
    const int from = std::max(0, centre - half);
    const int to = std::min(static_cast<int>(v.size()) - 1, centre + half);
    double sum = 0.0;
    for (int i = from; i <= to; ++i)
        sum += v[static_cast<std::size_t>(i)];
    return sum / (to - from + 1);
}

} // namespace

bool FindExcludedOffsetZone(CAcquisitionRecord& a, const std::vector<float>& p, OffsetZone& held)
{
    const std::vector<float>& q = a.m_SummedOffsetSamples;
    const int n = static_cast<int>(p.size());
    // Five values are the least that give each fifth a sample; it also keeps a zone starting at 0
    // from ending at 0, which would read as no zone.
    if (n < 5 || q.empty() || !(a.GetSampleSpacing() > 0.0))
        return false;
    // The fifth of the record with the most light, and the one after it.
    int part = 0;
    double largest = -HUGE_VAL;
    for (int c = 0; c < 5; ++c) {
        double sum = 0.0;
        for (int i = n * c / 5; i < n * (c + 1) / 5; ++i)
            sum += p[static_cast<std::size_t>(i)];
        if (sum > largest) {
            largest = sum;
            part = c;
        }
    }
    OffsetZone candidate = held;
    // With 100 offsets and the most light in the second fifth the candidate is 20 to 60; for the
    // last fifth the end is cut to 100.
    if (held.IsNone())
        candidate = {n * part / 5, std::min(n, n * (part + 2) / 5)};
    const Spread sp = SpreadOutside(p, candidate.first, candidate.last);
    const Spread sq = SpreadOutside(q, candidate.first, candidate.last);
    const int pMax = IndexOfMaximum(p);
    const int qMax = IndexOfMaximum(q);
    const double qPeak = q[static_cast<std::size_t>(qMax)];
    const bool qStandsOut = qPeak > sq.mean + 7.0 * sq.deviation;
    auto inside = [&](int i) { return candidate.first < i && i < candidate.last; };
    // Starting from the held zone means a zone found earlier survives a call in which none of the
    // tests below succeeds.
    OffsetZone zone = held;
    if (largest > 3.0 * sp.deviation) {
        zone = candidate;
    } else if (inside(pMax) && inside(qMax)) {
        const double dt = a.GetSampleSpacing();
        // The half window is two pulse widths but at least 100 ns: a 1 µs pulse sampled every 30
        // ns gives 66 samples on either side.
        const int half = static_cast<int>(std::max(2.0 * a.NominalPulseWidth, 1e-7) / dt);
        if (MeanAround(p, pMax, half) > 3.0 * sp.deviation || qStandsOut)
            zone = candidate;
    } else if (qStandsOut) {
        zone = candidate;
        // The peak lies outside the candidate, so the zone is rebuilt a tenth of the record either
        // side of it: 1000 offsets with the peak at 700 give 600 to 800.
        if (qMax < candidate.first || qMax > candidate.last)
            zone = {std::max(0, qMax - n / 10), std::min(n - 1, qMax + n / 10)};
    }
    held = zone;
    if (zone.IsNone())
        return false;
    a.ExcludedOffsetZoneStart = zone.first;
    a.ExcludedOffsetZoneEnd = zone.last;
    const double K = a.GetGainFactor();
    a.LowBandwidthFilteredRawDataRmsNoise = a.HighBandwidthFilteredRawDataRmsNoise = sp.deviation / K;
    a.UnfilteredRawDataRmsNoise = sq.deviation;
    return true;
}

void SubtractPhaseMeans(CAcquisitionRecord& a, std::vector<float>& offsets, std::vector<float>& samples,
    const OffsetZone& zone)
{
    const int P = std::max(1, a.NumberOfPhases);
    std::vector<double> sums(static_cast<std::size_t>(P)), outside(static_cast<std::size_t>(P));
    std::vector<int> counts(static_cast<std::size_t>(P));
    for (int i = 0; i < static_cast<int>(offsets.size()); ++i) {
        const auto phase = static_cast<std::size_t>(i % P);
        sums[phase] += offsets[static_cast<std::size_t>(i)];
        if (i < zone.first || i > zone.last) {
            outside[phase] += offsets[static_cast<std::size_t>(i)];
            ++counts[phase];
        }
    }
    // One phase out of range leaves all buffers untouched, so phases are never corrected in part.
    if (std::any_of(sums.begin(), sums.end(), [](double s) { return s < -1.0 || s > 1.0; }))
        return;
    const double K = a.GetGainFactor();
    for (int phase = 0; phase < P; ++phase) {
        const auto k = static_cast<std::size_t>(phase);
        if (counts[k] == 0)
            continue;
        const double mean = outside[k] / counts[k];
        for (auto* buffer : {&offsets, &samples}) {
            for (std::size_t i = k; i < buffer->size(); i += static_cast<std::size_t>(P))
                (*buffer)[i] = static_cast<float>((*buffer)[i] - mean);
        }
        // These samples are on the scale before the gain, so the mean is divided by the gain
        // factor first.
        for (std::size_t i = k; i < a.m_SummedAddedEPSamples.size(); i += static_cast<std::size_t>(P))
            a.m_SummedAddedEPSamples[i] = static_cast<float>(a.m_SummedAddedEPSamples[i] - mean / K);
    }
}

} // namespace DuveSignalProcessing
