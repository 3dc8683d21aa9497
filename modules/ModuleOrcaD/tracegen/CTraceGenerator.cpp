/*
 * Sums raw acquisitions into per-gain records and turns those sums into scaled, filtered sample
 * arrays. MergeAcquisition comes first: it finds or creates the record, removes each phase's
 * offset and interleaves the phases. PrepareRecord then looks the same record up and passes it to
 * FilterRecord, which patches a work copy, filters it and may join two bandwidths. The results go
 * to one sample and one offset array per gain mode, while the work and low-band buffers are shared
 * by all records. The noise values in the record are refreshed along the way, and later steps
 * depend on them.
 */
#include "modules/ModuleOrcaD/tracegen/CTraceGenerator.h"

#include "platform/physics/LevelRatio.h"
#include "modules/ModuleOrcaD/engine/EngineErrors.h"
#include "modules/ModuleOrcaD/engine/RecordPositions.h"
#include "modules/ModuleOrcaD/tracegen/TraceFilter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace module_orcad {

namespace {


// The settings are compared exactly, without a tolerance, so the slightest difference in pulse
// width or wavelength leads to a separate record.
bool SameMeasurement(const CAcquisitionData& a, const CAcquisitionData& b)
{
    return a.GainMode == b.GainMode && a.NominalPulseWidth == b.NominalPulseWidth &&
           a.NominalWavelength == b.NominalWavelength;
}

CAcquisitionData* FindMatching(CTraceData& traceData, const CAcquisitionData& sought)
{
    for (size_t i = 0; i < traceData.AcquisitionDataCount(); ++i) {
        if (SameMeasurement(traceData.AcquisitionData(i), sought))
            return &traceData.AcquisitionData(i);
    }
    return nullptr;
}

double CombinedGain(const CAcquisitionData& r)
{
    return r.TypicalApdGain + r.TypicalAnalogGain;
}

void Scale(std::vector<float>& values, size_t count, double factor)
{
    count = std::min(count, values.size());
    for (size_t i = 0; i < count; ++i)
        values[i] = static_cast<float>(values[i] * factor);
}

// The arrays a merge writes, sized as the hardware block asks; a record whose arrays differ is
// refilled only when the sum restarts.
void SizeMergedArrays(CAcquisitionData& r, size_t offsets, size_t samples, size_t added, bool restart)
{
    const bool same = r.SummedOffsetSamples.size() == offsets && r.SummedSamples.size() == samples &&
                      r.SummedAddedEPForRepRateAnalysisSamples.size() == added;
    if (same)
        return;
    // New counts cannot be added to sums of another length, so a changed layout is accepted on a
    // restart alone.
    if (!restart)
        ThrowError(E_INVALIDARG);
    AllocSamples(r.SummedOffsetSamples, offsets);
    AllocSamples(r.SummedSamples, samples);
    AllocSamples(r.SummedAddedEPForRepRateAnalysisSamples, added);
}

} // namespace

void CTraceGenerator::SetFiberAttenuation(double typical, double maximum, double minimum)
{
    m_TypicalAttenuation = m_TypicalAttenuationCopy = typical;
    m_MaximumAttenuation = m_MaximumAttenuationCopy = maximum;
    m_MinimumAttenuation = m_MinimumAttenuationCopy = minimum;
}

std::vector<float>& CTraceGenerator::Samples(LONG gainMode)
{
    // Any mode other than low or high gets the normal gain's array.
    return gainMode == kLowGain ? m_LowSamples : gainMode == kHighGain ? m_HighSamples : m_NormalSamples;
}

std::vector<float>& CTraceGenerator::Offsets(LONG gainMode)
{
    return gainMode == kLowGain ? m_LowOffsets : gainMode == kHighGain ? m_HighOffsets : m_NormalOffsets;
}

TraceGrid ComputeTraceGrid(const CAcquisitionData& record, double origin)
{
    const double dt = SampleSpacing(record);
    const double d0 = record.PulseSamplingDelay - record.TimeToOutputConnector;
    // Without a usable spacing there is no grid to step along, so both ends fall on the first
    // sample.
    if (!(dt > 0.0))
        return {d0, d0, d0 - origin};
    // Finds the first grid point no more than half a spacing before the origin; the truncated
    // estimate can be short, and the loop completes it. With d0 = -3.2, dt = 1 and origin 0, e
    // starts at 2 and d at -1.2, then one step gives e = 3 and d = -0.2.
    auto e = static_cast<LONGLONG>(std::trunc((origin - dt / 2.0 - d0) / dt));
    double d = d0 + dt * static_cast<double>(e);
    while (d < origin - dt / 2.0) {
        d += dt;
        ++e;
    }
    const double count = static_cast<double>(record.SummedSamples.size());
    // Ten samples in that example end at 6.8, one spacing past the last sample. The third value is
    // the first point's distance from the origin.
    return {d, d + dt * (count - static_cast<double>(e)), d - origin};
}

double NoiseLevelDb(const CAcquisitionData& record)
{
    return 5.0 * std::log10(GetSampleScale(record) * record.LowBandwidthFilteredRawDataRmsNoise);
}

// Source holds the parts one after another and destination takes one sample of each in turn: a0 a1
// a2 b0 b1 b2 becomes a0 b0 a1 b1 a2 b2. The two buffers must not overlap, because samples are
// read after others have been written.
void InterleaveSubSamples(const ULONG* source, ULONG* destination, LONG total, LONG parts, LONG divisor)
{
    parts /= divisor <= 0 ? 1 : divisor;
    if (parts <= 0)
        parts = 1;
    // A remainder is not written: for 7 samples in 2 parts, the last destination element keeps its
    // old value.
    const LONG n = total / parts;
    for (LONG k = 0; k < parts; ++k) {
        // The product is formed in 64 bits, since total times k can exceed a LONG.
        const LONGLONG block = static_cast<LONGLONG>(k) * total / parts;
        for (LONG i = 0; i < n; ++i)
            destination[i * parts + k] = source[block + i];
    }
}

// Measured about zero, not about the mean, so a remaining offset counts as noise.
double RmsOf(LONG count, const float* samples)
{
    if (count <= 0)
        return 0.0;
    double sum = 0.0;
    for (LONG i = 0; i < count; ++i)
        sum += static_cast<double>(samples[i]) * samples[i];
    const double mean = sum / count;
    return mean > 0.0 ? std::sqrt(mean) : 0.0;
}

double MeanOf(LONG count, const float* samples)
{
    if (count <= 0)
        return 0.0;
    double sum = 0.0;
    for (LONG i = 0; i < count; ++i)
        sum += samples[i];
    return sum / count;
}

void SubtractFrom(LONG count, float* samples, double x)
{
    for (LONG i = 0; i < count; ++i)
        samples[i] = static_cast<float>(samples[i] - x);
}

// Finds the level that at most 2 percent of the samples exceed in either direction, in steps of
// 0.05 dB from a start of 100. For 200 samples, 4 may lie outside.
double NoiseAt98Percent(LONG count, const float* samples)
{
    const double allowed = 0.02 * count;
    const auto exceeding = [&](double level) {
        LONG n = 0;
        // The negated comparison also counts a NaN as exceeding.
        for (LONG i = 0; i < count; ++i)
            n += (samples[i] > level || !(samples[i] >= -level)) ? 1 : 0;
        return n;
    };
    constexpr float kDown = 0.9772372f, kUp = 1.023293f;
    double level = 100.0;
    // The bounds only stop a walk over samples that are all zero or all infinite.
    if (exceeding(level) <= allowed) {
        while (level > 1e-30 && exceeding(level) <= allowed)
            level *= kDown;
        // The walk down ends on the first level that too many samples exceed, so one step back up
        // gives the last one that held.
        return level * kUp;
    }
    while (level < 1e30 && exceeding(level) > allowed)
        level *= kUp;
    return level;
}

LevelRatioResult LevelRatio(double startA, double startB, double dtA, double dtB, double from, double to,
    const std::vector<float>& samplesA, const std::vector<float>& samplesB)
{
    float ratio = 1.0f;
    // On failure the ratio is 1, so a caller that uses the ratio without checking the flag leaves
    // the level unchanged.
    if (!(dtA > 0.0 && dtB > 0.0) ||
        !DuveSignalProcessing::MeasureLevelRatio(startA, startB, dtA, dtB, from, to, samplesA, samplesB, ratio))
        return {false, 1.0};
    return {true, ratio};
}

void CTraceGenerator::MergeAcquisition(const CAcquisitionData& acquisition, std::span<const ULONG> raw,
    LONG offsetSampleCount, LONG traceSampleCount, bool restart, CTraceData& traceData)
{
    const LONG P = acquisition.NumberOfPhases;
    // The trace count includes the added samples, so it cannot be smaller than their number.
    if (P <= 0 || acquisition.NumberOfAddedSamplesDecimation <= 0 || offsetSampleCount < 0 ||
        traceSampleCount < m_AddedSampleCount || m_AddedSampleCount < 0)
        ThrowError(E_INVALIDARG);
    CAcquisitionData* record = FindMatching(traceData, acquisition);
    if (!record) {
        record = &traceData.AddAcquisitionData();
        CopyFrom(*record, acquisition, false);
        record->NumberOfAverages = 0;
        const LONG D = acquisition.NumberOfAddedSamplesDecimation;
        AllocSamples(record->SummedOffsetSamples, static_cast<size_t>(offsetSampleCount * P / D));
        AllocSamples(record->SummedSamples, static_cast<size_t>((traceSampleCount - m_AddedSampleCount) * P / D));
        AllocSamples(record->SummedAddedEPForRepRateAnalysisSamples, static_cast<size_t>(m_AddedSampleCount * P / D));
        PreNormaliseGains(*record, traceData);
        const TraceGrid grid = ComputeTraceGrid(*record, m_OutputConnectorTime);
        record->RangeStart = record->UsedPortionStart = grid.first;
        record->RangeEnd = record->UsedPortionEnd = grid.last;
        // A new record has no earlier sum to add to, whatever the caller asked for.
        restart = true;
    }
    CAcquisitionData& r = *record;
    const LONG D = r.NumberOfAddedSamplesDecimation;
    // Counts per phase after decimation. With 100 offsets, 1000 trace samples of which 200 are
    // added, and D = 2, they are n = 50, m = 400 and a = 100.
    const LONG n = offsetSampleCount / D;
    const LONG m = (traceSampleCount - m_AddedSampleCount) / D;
    const LONG a = m_AddedSampleCount / D;
    // Raw data holds one block per phase: offsets, then trace, then added samples. In the example,
    // phase 1 starts at 1100 / 2 = 550. Dividing after multiplying by p keeps rounding from
    // building up over the phases.
    const auto block = [&](LONG p) { return static_cast<size_t>((static_cast<LONGLONG>(offsetSampleCount) + traceSampleCount) * p / D); };
    // Checking the end of the last block covers the earlier ones, and it happens before any array
    // is touched.
    if (block(P - 1) + static_cast<size_t>(n + m + a) > raw.size())
        ThrowError(E_INVALIDARG);
    SizeMergedArrays(r, static_cast<size_t>(n * P), static_cast<size_t>(m * P), static_cast<size_t>(a * P), restart);

    // Each phase gets its own offset, because a difference between phases would show up as a
    // ripple once they are interleaved.
    std::vector<double> phaseOffsets(static_cast<size_t>(P), 0.0);
    for (LONG p = 0; p < P; ++p) {
        double sum = 0.0;
        LONG summed = 0;
        for (LONG j = 0; j < n; ++j) {
            const LONG index = P * j + p;
            // The excluded zone is given in interleaved positions and its end is exclusive. With
            // four phases and a zone from 8 to 16, phase 1 leaves out position 9 and uses 17.
            if (index < m_ExcludedOffsetZone.start || index >= m_ExcludedOffsetZone.end) {
                sum += raw[block(p) + static_cast<size_t>(j)];
                ++summed;
            }
        }
        phaseOffsets[static_cast<size_t>(p)] = summed ? sum / summed : 0.0;
    }
    double mean = 0.0;
    for (double o : phaseOffsets)
        mean += o;
    // The sums grow with decimation and averages, so both are divided out to give the offset of a
    // single reading.
    m_MeanOffsetPerAverage = acquisition.NumberOfAverages ? mean / P / D / acquisition.NumberOfAverages : 0.0;

    if (restart)
        r.NumberOfAverages = 0;
    const auto put = [&](std::vector<float>& array, LONG count, LONG skip, LONG p) {
        for (LONG j = 0; j < count; ++j) {
            const double v = raw[block(p) + static_cast<size_t>(skip + j)] - phaseOffsets[static_cast<size_t>(p)];
            // With four phases, sample 2 of phase 1 goes to element 9. A restart overwrites the
            // element, otherwise the value is added to it.
            float& element = array[static_cast<size_t>(P * j + p)];
            element = static_cast<float>(restart ? v : element + v);
        }
    };
    for (LONG p = 0; p < P; ++p) {
        put(r.SummedOffsetSamples, n, 0, p);
        put(r.SummedSamples, m, n, p);
        put(r.SummedAddedEPForRepRateAnalysisSamples, a, n + m, p);
    }
    const double v = RmsOf(static_cast<LONG>(r.SummedOffsetSamples.size()), r.SummedOffsetSamples.data());
    // Zero noise means that no offset varied within its phase, and such data is reported as an
    // error for this gain mode.
    if (!(v > 0.0))
        ThrowError(engine_error::kIdenticalOffsets, static_cast<LONG>(r.GainMode));
    // Until FilterRecord measures the filtered offsets, the unfiltered noise stands for all three
    // values.
    r.UnfilteredRawDataRmsNoise = r.HighBandwidthFilteredRawDataRmsNoise = r.LowBandwidthFilteredRawDataRmsNoise = v;
    r.NumberOfAverages += acquisition.NumberOfAverages;
    r.RepetitionPeriod = acquisition.RepetitionPeriod;
}

// A new gain record brings the records it stitches with to the normal gain's level, so that the
// stitch search compares like with like.
void CTraceGenerator::PreNormaliseGains(const CAcquisitionData& added, CTraceData& traceData)
{
    const CAcquisitionData* normal = traceData.FindAcquisitionData(kNormalGain);
    if (traceData.AcquisitionDataCount() < 2 || !normal)
        return;
    // A new low or high record scales that gain alone; a new normal record is the reference for
    // both and scales both.
    const bool lowToNormal = added.GainMode == kLowGain || added.GainMode == kNormalGain;
    const bool normalToHigh = added.GainMode == kNormalGain || added.GainMode == kHighGain;
    for (size_t i = 0; i < traceData.AcquisitionDataCount(); ++i) {
        CAcquisitionData& r = traceData.AcquisitionData(i);
        const bool low = lowToNormal && r.GainMode == kLowGain;
        const bool high = normalToHigh && r.GainMode == kHighGain;
        if (!(low || high) || r.NominalPulseWidth != added.NominalPulseWidth ||
            r.NominalWavelength != added.NominalWavelength)
            continue;
        // The factor is the gain difference as a linear value: 30 dB for normal and 20 dB for low
        // give 100.
        const double c = std::pow(10.0, 0.2 * (CombinedGain(*normal) - CombinedGain(r)));
        r.NormalizationGainAppliedForStitch = c;
        // The prepared sample arrays are scaled, not the record's sums, so later merges still add
        // raw counts.
        Scale(low ? m_LowSamples : m_HighSamples, r.SummedSamples.size(), c);
    }
}

void CTraceGenerator::PrepareRecord(const CAcquisitionData& sought, CTraceData& traceData, bool skipFilter)
{
    CAcquisitionData* record = FindMatching(traceData, sought);
    if (!record)
        ThrowError(engine_error::kAcquisitionDataNotFound, static_cast<LONG>(sought.GainMode), LONG(-1), LONG(-1));
    std::vector<float>& samples = Samples(record->GainMode);
    std::vector<float>& offsets = Offsets(record->GainMode);
    if (record->GainMode == kHighGain && ForcedHighStitchTest(traceData)) {
        // An oscillating receiver is read with wider high-gain filters.
        constexpr double kWidest = 1250000.0;
        // Both bandwidths are raised fourfold up to the cap and stored in the record: 200000
        // becomes 800000, and 400000 becomes 1250000. FilterRecord then reads them from there.
        for (double* bandwidth : {&record->HighBandwidthFilter, &record->LowBandwidthFilter}) {
            if (*bandwidth < kWidest)
                *bandwidth = std::min(*bandwidth * 4.0, kWidest);
        }
    }
    FilterRecord(*record, samples, &offsets, skipFilter, false);
}

void CTraceGenerator::FilterRecord(CAcquisitionData& record, std::vector<float>& samples, std::vector<float>* offsets,
    bool skipFilter, bool singleBand)
{
    const double scale = GetSampleScale(record);
    const double rate = 1.0 / SampleSpacing(record);
    AllocSamples(samples, record.SummedSamples.size());
    // Filters the offsets just as the samples will be, and returns their noise in raw sums by
    // dividing the scale out again. It needs a non-null offsets pointer.
    const auto filterOffsets = [&](const LowPassCoefficients& c) {
        FilterInto(c, scale, record.SummedOffsetSamples, AllocSamples(*offsets, record.SummedOffsetSamples.size()));
        return RmsOf(static_cast<LONG>(offsets->size()), offsets->data()) / scale;
    };
    if (singleBand) {
        const auto low = SelectCoefficients(record.LowBandwidthFilter, rate);
        // Without coefficients the data is scaled only, and neither the glitch patch nor a noise
        // update takes place.
        if (!low) {
            ScaleInto(scale, record.SummedSamples, samples);
            if (offsets)
                ScaleInto(scale, record.SummedOffsetSamples, AllocSamples(*offsets, record.SummedOffsetSamples.size()));
            return;
        }
        // The noise has to be updated before the work samples are prepared, because the glitch
        // patch takes its thresholds from the low-bandwidth noise.
        if (offsets)
            record.HighBandwidthFilteredRawDataRmsNoise = record.LowBandwidthFilteredRawDataRmsNoise = filterOffsets(*low);
        PrepareWorkSamples(record, offsets, skipFilter);
        FilterInto(*low, scale, m_WorkSamples, samples);
        return;
    }
    const auto high = skipFilter ? std::nullopt : SelectCoefficients(record.HighBandwidthFilter, rate);
    if (high) {
        if (offsets)
            record.HighBandwidthFilteredRawDataRmsNoise = record.LowBandwidthFilteredRawDataRmsNoise = filterOffsets(*high);
        // Coefficients exist here only when filtering was not skipped, so the patch is requested
        // outright.
        PrepareWorkSamples(record, offsets, false);
        FilterInto(*high, scale, m_WorkSamples, samples);
    } else {
        PrepareWorkSamples(record, offsets, skipFilter);
        ScaleInto(scale, m_WorkSamples, samples);
        if (offsets)
            ScaleInto(scale, record.SummedOffsetSamples, AllocSamples(*offsets, record.SummedOffsetSamples.size()));
    }
    // The difference is truncated first, so it must be at least 2: bandwidths 1.9 apart still
    // count as equal.
    if (std::trunc(std::fabs(record.LowBandwidthFilter - record.HighBandwidthFilter)) > 1.0)
        ApplyBandwidthTransition(record, samples, offsets, skipFilter);
}

// Near the instrument the high-bandwidth samples keep the trace sharp; beyond the point where both
// bandwidths agree, the quieter low-bandwidth ones take over at the same level.
void CTraceGenerator::ApplyBandwidthTransition(
    CAcquisitionData& record, std::vector<float>& samples, std::vector<float>* offsets, bool skipFilter)
{
    const double scale = GetSampleScale(record);
    AllocSamples(m_LowBandSamples, record.SummedSamples.size());
    if (skipFilter)
        return;
    const auto low = SelectCoefficients(record.LowBandwidthFilter, 1.0 / SampleSpacing(record));
    if (!low)
        return;
    if (offsets) {
        // The offsets now follow the low band, replacing the high-band version that FilterRecord
        // wrote.
        FilterInto(*low, scale, record.SummedOffsetSamples, AllocSamples(*offsets, record.SummedOffsetSamples.size()));
        record.LowBandwidthFilteredRawDataRmsNoise = RmsOf(static_cast<LONG>(offsets->size()), offsets->data()) / scale;
    }
    // The work samples normally come from the call just before and are already patched, so they
    // are rebuilt only if their length differs.
    if (m_WorkSamples.size() != record.SummedSamples.size())
        PrepareWorkSamples(record, offsets, skipFilter);
    FilterInto(*low, scale, m_WorkSamples, m_LowBandSamples);
    // The search leaves its window in the record it is given; a copy keeps the record's own stitch
    // fields as they were.
    CAcquisitionData copy;
    CopyFrom(copy, record, false);
    // Without a stretch where both bandwidths agree, the trace keeps the high-band samples over
    // its whole length.
    if (FindStitchWindow(copy, samples, copy, m_LowBandSamples, 1, 10.0, false) != kFound)
        return;
    record.FilterTransitionPosition = copy.StitchComputationStart;
    // The change takes place in the middle of the window: for indices 400 and 600 it is 500.
    const LONG k = (PositionToIndex(copy, copy.StitchComputationStart) + PositionToIndex(copy, copy.StitchComputationEnd)) / 2;
    const double dt = SampleSpacing(record);
    // Scaling the low band by the level ratio over the window avoids a step at the join. If the
    // ratio cannot be measured, the factor is 1.
    const double factor = LevelRatio(record.PulseSamplingDelay, record.PulseSamplingDelay, dt, dt,
        ToAbsolute(copy, copy.StitchComputationStart), ToAbsolute(copy, copy.StitchComputationEnd), samples,
        m_LowBandSamples).ratio;
    for (size_t i = static_cast<size_t>(std::max<LONG>(k, 0)); i < samples.size(); ++i)
        samples[i] = static_cast<float>(factor * m_LowBandSamples[i]);
}

void CTraceGenerator::PrepareWorkSamples(CAcquisitionData& record, const std::vector<float>* offsets, bool skipFilter)
{
    AllocSamples(m_WorkSamples, record.SummedSamples.size());
    // The patch works on a copy because the record's sums must stay as measured for later merges
    // to add to.
    std::copy(record.SummedSamples.begin(), record.SummedSamples.end(), m_WorkSamples.begin());
    // Low-gain records are not patched; for the other two, PatchAdcPipeline decides from the
    // record's own settings whether to act.
    if (!skipFilter && (record.GainMode == kNormalGain || record.GainMode == kHighGain))
        PatchAdcPipeline(record, m_WorkSamples, offsets);
}

} // namespace module_orcad
