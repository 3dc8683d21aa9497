#pragma once
// What the sequences ask of the trace generator that merges the gain-mode acquisitions into one
// 16-bit trace. The generator lives with the trace building, above the engine; the engine gets
// its generators from a factory that the module class installs.

#include "modules/ModuleOrcaD/engine/CTraceData.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace module_orcad {

class ITraceGenerator {
public:
    virtual ~ITraceGenerator() = default;

    virtual void MergeAcquisition(const CAcquisitionData& acquisition, const std::vector<ULONG>& raw,
        ULONG offsetSampleCount, ULONG traceSampleCount, bool restart, CTraceData& trace) = 0;
    virtual void PrepareRecord(const CAcquisitionData& record, CTraceData& trace, bool skipFilter) = 0;
    virtual void CorrectPhaseOffsets(CTraceData& trace) = 0;
    virtual void FindStitchPositions(const CAcquisitionData& record, CTraceData& trace) = 0;
    virtual void ComposeTrace(CTraceData& trace) = 0;
    virtual void ComposeCloneTrace(const CTraceData& reference, CTraceData& trace) = 0;
    virtual void ComputeTailingCorrection(CTraceData& trace) = 0;
    // The level in DUVE dB where the backscatter meets the noise, and whether it was found.
    virtual std::pair<double, bool> EstimateNoiseCrossing(const CTraceData& trace, double windowTime,
        double groupIndex, double attenuationPerMetre) = 0;

    virtual void SetOutputConnectorTime(double seconds) = 0;
    virtual void SetAddedSampleCount(LONG count) = 0;
    // dB per second of round-trip time; the copies read by the high-gain stitch follow.
    virtual void SetFiberAttenuations(double typical, double maximum, double minimum) = 0;
    virtual void SetOscillationCheck(bool on) = 0;
    virtual void SetRaisedThreshold(bool on) = 0;
    virtual bool ForceHighStitch() const = 0;
    virtual double MeanOffsetPerAverage() const = 0;
};

using TraceGeneratorFactory = std::function<std::unique_ptr<ITraceGenerator>()>;

} // namespace module_orcad
