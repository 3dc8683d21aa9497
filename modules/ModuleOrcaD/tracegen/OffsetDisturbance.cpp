// Offsets recorded with the laser off are raised where a disturbance (the laser's own light, a
// spike) reaches them: that zone is found, kept for every later record of the generator, and left
// out of the noise values and of each phase's offset.

#include "modules/ModuleOrcaD/tracegen/CTraceGenerator.h"

#include "modules/ModuleOrcaD/engine/RecordPositions.h"
#include "modules/ModuleOrcaD/tracegen/TraceGenerationMath.h"

#include <algorithm>
#include <cmath>

namespace module_orcad {

// The zone runs from zoneStart up to but not including zoneEnd, so (0, 0) leaves nothing out.
// Samples 1, 9, 3 with zone (1, 2) give mean 2 and deviation 1. A zone that covers everything
// returns the default result.
MeanAndDeviation MeanAndRmsOutsideZone(LONG count, const float* samples, LONG zoneStart, LONG zoneEnd)
{
    double sum = 0.0;
    LONG taken = 0;
    for (LONG i = 0; i < count; ++i) {
        if (i < zoneStart || i >= zoneEnd) {
            sum += samples[i];
            ++taken;
        }
    }
    if (taken == 0)
        return {};
    const double mean = sum / taken;
    double squares = 0.0;
    for (LONG i = 0; i < count; ++i) {
        if (i < zoneStart || i >= zoneEnd)
            squares += (samples[i] - mean) * (samples[i] - mean);
    }
    const double variance = squares / taken;
    return {mean, variance > 0.0 ? std::sqrt(variance) : 0.0};
}

void CTraceGenerator::CorrectPhaseOffsets(CTraceData& traceData)
{
    // The order matters: a zone found in the high gain is kept in the generator and becomes the
    // candidate for the normal and low gains, which then have their phase offsets removed too.
    for (LONG gainMode : {kHighGain, kNormalGain, kLowGain}) {
        CAcquisitionData* record = traceData.FindAcquisitionData(gainMode);
        const std::vector<float>& offsets = Offsets(gainMode);
        if (record && !offsets.empty() && FindOffsetDisturbance(offsets, *record))
            RemovePhaseOffsets(*record);
    }
}

// Takes the kept zone, or else a guess around the highest fifth, as the candidate, measures the
// noise outside it and confirms it by one of three tests. Once a zone is kept, later records
// return true even if their own tests find nothing.
bool CTraceGenerator::FindOffsetDisturbance(const std::vector<float>& filtered, CAcquisitionData& record)
{
    const std::vector<float>& raw = record.SummedOffsetSamples;
    const auto a = static_cast<LONG>(std::min(filtered.size(), raw.size()));
    if (a <= 0)
        return false;
    double largestMean = -1e15;
    LONG segment = 0;
    for (LONG k = 0; k < 5; ++k) {
        const LONG from = k * a / 5, to = (k + 1) * a / 5;
        const double mean = MeanOf(to - from, filtered.data() + from);
        if (mean > largestMean) {
            largestMean = mean;
            segment = k;
        }
    }
    const auto filteredMax = static_cast<LONG>(std::max_element(filtered.begin(), filtered.begin() + a) - filtered.begin());
    const auto rawMax = static_cast<LONG>(std::max_element(raw.begin(), raw.begin() + a) - raw.begin());

    OffsetZone candidate = m_ExcludedOffsetZone;
    if (candidate.IsNone())
        candidate = {a * (segment - 1) / 5, a * (segment + 1) / 5};
    // Segment 0 gives a negative start, and a zone kept from a longer record can reach past the
    // end of this one.
    candidate.start = std::max<LONG>(candidate.start, 0);
    candidate.end = std::min(candidate.end, a);
    // Measured outside the candidate, so that a disturbance does not raise the threshold it is
    // tested against.
    const MeanAndDeviation f = MeanAndRmsOutsideZone(a, filtered.data(), candidate.start, candidate.end);
    const MeanAndDeviation r = MeanAndRmsOutsideZone(a, raw.data(), candidate.start, candidate.end);
    const bool rawSpike = raw[static_cast<size_t>(rawMax)] > r.mean + 7.0 * r.deviation;
    const auto inside = [&](LONG i) { return i > candidate.start && i < candidate.end; };

    // The mean is compared with zero, not with f.mean, so this test relies on filtered offsets
    // that lie around zero.
    if (largestMean > 3.0 * f.deviation) {
        m_ExcludedOffsetZone = candidate;
    } else if (inside(filteredMax) && inside(rawMax)) {
        const double dt = SampleSpacing(record);
        // Two pulse widths but at least 100 ns on each side of the peak; a 30 ns pulse therefore
        // uses 100 ns.
        const auto w = static_cast<LONG>(std::max(2.0 * record.NominalPulseWidth, 1e-7) / dt);
        const LONG from = std::max<LONG>(filteredMax - w, 0), to = std::min(filteredMax + w, a);
        if (MeanOf(to - from, filtered.data() + from) > 3.0 * f.deviation || rawSpike)
            m_ExcludedOffsetZone = candidate;
    } else if (rawSpike) {
        const bool outside = rawMax < candidate.start || rawMax > candidate.end;
        // A lone raw spike outside the candidate gets its own zone, a tenth of the offsets to each
        // side: 200 offsets with the spike at 150 give 130 to 170.
        m_ExcludedOffsetZone = outside ? OffsetZone{std::max<LONG>(rawMax - a / 10, 0), std::min(a - 1, rawMax + a / 10)}
                                       : candidate;
    }
    if (m_ExcludedOffsetZone.IsNone())
        return false;
    record.ExcludedOffsetZoneStart = m_ExcludedOffsetZone.start;
    record.ExcludedOffsetZoneEnd = m_ExcludedOffsetZone.end;
    // The filtered deviation is divided by the sample scale to bring it to raw units; the one
    // below comes from the raw offsets and needs no division.
    record.LowBandwidthFilteredRawDataRmsNoise = record.HighBandwidthFilteredRawDataRmsNoise =
        f.deviation / GetSampleScale(record);
    record.UnfilteredRawDataRmsNoise = r.deviation;
    return true;
}

// Sample i belongs to phase i % P, so with 4 phases sample 6 is in phase 2. The record's arrays
// are changed in place; the generator's filtered buffers are not.
void CTraceGenerator::RemovePhaseOffsets(CAcquisitionData& record)
{
    const LONG P = record.NumberOfPhases;
    if (P <= 0)
        return;
    const auto phaseMeans = [&](auto taken) {
        std::vector<double> sums(static_cast<size_t>(P), 0.0);
        std::vector<LONG> counts(static_cast<size_t>(P), 0);
        for (size_t i = 0; i < record.SummedOffsetSamples.size(); ++i) {
            if (!taken(static_cast<LONG>(i)))
                continue;
            sums[i % static_cast<size_t>(P)] += record.SummedOffsetSamples[i];
            ++counts[i % static_cast<size_t>(P)];
        }
        // A phase with no sample outside the zone gets mean 0 and so stays unchanged.
        for (size_t p = 0; p < sums.size(); ++p)
            sums[p] = counts[p] ? sums[p] / counts[p] : 0.0;
        return sums;
    };
    const std::vector<double> all = phaseMeans([](LONG) { return true; });
    // Judged on all offsets, zone included: a single phase mean beyond 1 in either direction
    // leaves the whole record as it was.
    if (std::any_of(all.begin(), all.end(), [](double m) { return m < -1.0 || m > 1.0; }))
        return;
    // Here the zone's end index counts as inside the zone.
    const std::vector<double> means =
        phaseMeans([&](LONG i) { return i < m_ExcludedOffsetZone.start || i > m_ExcludedOffsetZone.end; });
    // The same means are taken off all three arrays, which relies on each of them starting at
    // phase 0.
    for (std::vector<float>* array :
        {&record.SummedOffsetSamples, &record.SummedSamples, &record.SummedAddedEPForRepRateAnalysisSamples}) {
        for (size_t i = 0; i < array->size(); ++i)
            (*array)[i] = static_cast<float>((*array)[i] - means[i % static_cast<size_t>(P)]);
    }
}

} // namespace module_orcad
