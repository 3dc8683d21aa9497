#pragma once
// Builds one 16-bit trace from the acquisitions a newer-family module takes in low, normal and
// high gain: merges the hardware sums into one record per gain mode, cleans each record, finds
// where the gains overlap and joins them. One generator serves one owner (a sequence, or one
// signal-processing call) on one thread; it keeps its per-gain buffers between calls and never a
// pointer into the trace data.

#include "modules/ModuleOrcaD/engine/CTraceData.h"

#include <span>
#include <vector>

namespace module_orcad {

// The receiver's gain modes.
inline constexpr LONG kLowGain = 0;
inline constexpr LONG kNormalGain = 1;
inline constexpr LONG kHighGain = 2;

// Sample positions of a record on a trace grid: connector-relative seconds.
struct TraceGrid {
    double first = 0.0;
    double last = 0.0;
    double shift = 0.0;
};

// How the high gain takes over where no window showed both gains valid: indices on the noisier
// gain's samples; type 0 none, 1 blend over a bump, 2 straight join in dB.
struct HighStitchTransition {
    LONG start = 0;
    LONG end = 0;
    LONG type = 0;

    bool operator==(const HighStitchTransition&) const = default;
};

// Offset-sample indices of the stretch a disturbance raised; (0, 0) is none.
struct OffsetZone {
    LONG start = 0;
    LONG end = 0;

    bool IsNone() const { return start == 0 && end == 0; }
    bool operator==(const OffsetZone&) const = default;
};

// Levels in DUVE dB; 1.0 until measured.
struct FilteredRmsNoise {
    double NormalizedRmsNoise = 1.0;
    double RawRmsNoise = 1.0;
    double NormalizedRMSNoiseZeroCorrectedDbDuve = 1.0;
    double RawRMSNoiseZeroCorrectedDbDuve = 1.0;
    double RawZeroCorrectionOneAverage = 1.0;
};

struct Filtered98PercentNoise {
    double NormalizedNoise = 1.0;
    double RawNoise = 1.0;
};

struct NoiseCrossing {
    double level = 0.0; // DUVE dB
    bool found = false;
};

struct LevelRatioResult {
    bool found = false;
    double ratio = 1.0;
};

class CTraceGenerator {
public:
    enum EStitchAnswer : LONG { kNotFound = 0, kFound = 1, kAlreadyStitched = 2 };

    CTraceGenerator() = default;
    CTraceGenerator(const CTraceGenerator&) = delete;
    CTraceGenerator& operator=(const CTraceGenerator&) = delete;

    // Settings the callers write before the operations run.
    void SetOutputConnectorTime(double time) { m_OutputConnectorTime = time; }
    double OutputConnectorTime() const { return m_OutputConnectorTime; }
    // DUVE dB per second of round-trip time; the copies the high-gain stitch reads follow.
    void SetFiberAttenuation(double typical, double maximum, double minimum);
    void SetAddedSampleCount(LONG count) { m_AddedSampleCount = count; }
    void SetOscillationCheck(bool on) { m_OscillationCheck = on; }
    void SetRaisedThreshold(bool on) { m_RaisedThreshold = on; }
    void SetForceHighStitch(bool on) { m_ForceHighStitch = on; }
    bool ForceHighStitch() const { return m_ForceHighStitch; }

    // Records: merging of hardware sums and conditioning into the per-gain buffers.
    void MergeAcquisition(const CAcquisitionData& acquisition, std::span<const ULONG> raw, LONG offsetSampleCount,
        LONG traceSampleCount, bool restart, CTraceData& traceData);
    void PrepareRecord(const CAcquisitionData& record, CTraceData& traceData, bool skipFilter);
    void FilterRecord(CAcquisitionData& record, std::vector<float>& samples, std::vector<float>* offsets,
        bool skipFilter, bool singleBand);

    // Offset disturbance and converter pipeline.
    void CorrectPhaseOffsets(CTraceData& traceData);
    bool FindOffsetDisturbance(const std::vector<float>& filteredOffsets, CAcquisitionData& record);
    void RemovePhaseOffsets(CAcquisitionData& record);
    void PatchAdcPipeline(const CAcquisitionData& record, std::vector<float>& work, const std::vector<float>* offsets);

    // Stitch windows.
    void FindStitchPositions(const CAcquisitionData& record, CTraceData& traceData);
    bool ForcedHighStitchTest(const CTraceData& traceData);
    EStitchAnswer FindStitchWindow(const CAcquisitionData& A, const std::vector<float>& samplesA, CAcquisitionData& B,
        std::vector<float>& samplesB, LONG mode, double thresholdDb, bool retry);
    bool FindStitchPoint(const CAcquisitionData& A, const std::vector<float>& samplesA, CAcquisitionData& B,
        const std::vector<float>& samplesB);
    bool FindHighGainStitch(const CAcquisitionData& normal, const std::vector<float>& normalSamples,
        CAcquisitionData& high, const std::vector<float>& highSamples);
    // Back from index to the foot of the peak that rises there faster than any fibre falls.
    LONG ClimbPeak(const std::vector<float>& s, double dt, LONG index, LONG peak, LONG lowest, double high) const;

    // Tailing correction and noise measures.
    void ComputeTailingCorrection(CTraceData& traceData);
    FilteredRmsNoise ComputeFilteredRmsNoise(CTraceData& traceData, LONG gainMode, double start, double end);
    Filtered98PercentNoise ComputeFiltered98PercentNoise(CTraceData& traceData, LONG gainMode, double start, double end);
    NoiseCrossing EstimateNoiseCrossing(
        const CTraceData& traceData, double windowTime, double groupIndex, double attenuationPerMetre) const;

    // Composition of the 16-bit trace and its variants.
    void ComposeTrace(CTraceData& traceData);
    void ComposeInForcedGainMode(LONG gainMode, CTraceData& traceData);
    void ComposeWithForcedHighStitch(CTraceData& traceData);
    void ComposeCloneTrace(const CTraceData& reference, CTraceData& traceData);
    void NormalizeInjection(CTraceData& traceData, double addDb);
    void FillTrace(CTraceData& traceData, LONG nLow, LONG nNormal, LONG nHigh, HighStitchTransition transition,
        LONG lowOffset, LONG highOffset) const;
    void RepairSaturation(CTraceData& traceData, LONG from, LONG to, const CAcquisitionData& upper,
        const CAcquisitionData& lower, const std::vector<float>& lowerSamples, LONG offset) const;

    // What the steps leave in the generator.
    std::vector<float>& Samples(LONG gainMode);
    std::vector<float>& Offsets(LONG gainMode);
    OffsetZone ExcludedOffsetZone() const { return m_ExcludedOffsetZone; }
    void SetExcludedOffsetZone(OffsetZone zone) { m_ExcludedOffsetZone = zone; }
    HighStitchTransition Transition() const { return m_HighStitchTransition; }
    void SetTransition(HighStitchTransition transition) { m_HighStitchTransition = transition; }
    bool HighStitchAtEnd() const { return m_HighStitchAtEnd; }
    double MeanOffsetPerAverage() const { return m_MeanOffsetPerAverage; }
    double LastTailNoiseLevel() const { return m_LastTailNoiseLevel; }

private:
    void PrepareWorkSamples(CAcquisitionData& record, const std::vector<float>* offsets, bool skipFilter);
    void ApplyBandwidthTransition(CAcquisitionData& record, std::vector<float>& samples, std::vector<float>* offsets,
        bool skipFilter);
    void PreNormaliseGains(const CAcquisitionData& added, CTraceData& traceData);
    void StitchLowToNormal(CTraceData& traceData);
    void StitchNormalToHigh(CTraceData& traceData);
    void TakeHighGainAlone(CTraceData& traceData);
    // allFromUsed: the saturation level from the first used gain rather than the first record.
    void SetTraceFields(CTraceData& traceData, LONG nLow, LONG nNormal, LONG nHigh, bool allFromUsed) const;
    void RepairBothSaturations(CTraceData& traceData, LONG nLow, LONG nNormal, LONG lowOffset) const;
    void FillHighPart(CTraceData& traceData, LONG p, LONG nNormal, HighStitchTransition transition, LONG highOffset) const;
    void JoinHighGain(CTraceData& traceData);
    void PrepareNoiseWindow(CTraceData& traceData, LONG gainMode, double start, double end, CAcquisitionData*& record,
        LONG& first, LONG& last);

    std::vector<float> m_LowSamples;
    std::vector<float> m_NormalSamples;
    std::vector<float> m_HighSamples;
    std::vector<float> m_LowBandSamples;
    std::vector<float> m_WorkSamples;
    std::vector<float> m_LowOffsets;
    std::vector<float> m_NormalOffsets;
    std::vector<float> m_HighOffsets;
    double m_OutputConnectorTime = 0.0;
    double m_TypicalAttenuation = 35000.0;
    double m_MaximumAttenuation = 70000.0;
    double m_MinimumAttenuation = 10000.0;
    bool m_ForceHighStitch = false;
    bool m_HighStitchAtEnd = false;
    double m_TypicalAttenuationCopy = 35000.0;
    double m_MaximumAttenuationCopy = 70000.0;
    double m_MinimumAttenuationCopy = 10000.0;
    double m_MeanOffsetPerAverage = 0.0;
    LONG m_AddedSampleCount = 0;
    OffsetZone m_ExcludedOffsetZone;
    bool m_OscillationCheck = true;
    HighStitchTransition m_HighStitchTransition;
    double m_LastTailNoiseLevel = 100.0;
    double m_TailSlope = 0.0;
    double m_TailOrdinate = 0.0;
    double m_TailOffset = 0.0;
    bool m_RaisedThreshold = false;
};

// The record's grid at an origin (connector-relative): its first sample at or after half a sample
// before the origin, the position one past its last sample, and the first sample's shift.
TraceGrid ComputeTraceGrid(const CAcquisitionData& record, double origin);
inline double ToConnectorRelative(const CAcquisitionData& record, double t) { return t - record.TimeToOutputConnector; }
inline double ToAbsolute(const CAcquisitionData& record, double t) { return record.TimeToOutputConnector + t; }
// Levels of a record in DUVE dB: noise of the low-band filtered offsets.
double NoiseLevelDb(const CAcquisitionData& record);

// Phase blocks into time order (32-bit elements).
void InterleaveSubSamples(const ULONG* source, ULONG* destination, LONG total, LONG parts, LONG divisor);
double RmsOf(LONG count, const float* samples);
double MeanOf(LONG count, const float* samples);
void SubtractFrom(LONG count, float* samples, double x);
// The level that at most 2 % of the samples exceed in magnitude.
double NoiseAt98Percent(LONG count, const float* samples);
// The ratio of A's samples to B's over an absolute window, each on its own grid.
LevelRatioResult LevelRatio(double startA, double startB, double dtA, double dtB, double from, double to,
    const std::vector<float>& samplesA, const std::vector<float>& samplesB);

} // namespace module_orcad
