/*
 * Adapts CTraceGenerator to the ITraceGenerator interface through which the engine drives trace
 * generation. Every call is forwarded to the one generator held by value, so what the Set methods
 * store there belongs to that adapter alone and lasts as long as it does.
 * SequenceTraceGeneratorFactory hands out a callable that builds such adapters.
 */
#include "modules/ModuleOrcaD/SequenceTraceGenerator.h"

#include "modules/ModuleOrcaD/tracegen/CTraceGenerator.h"

namespace module_orcad {

namespace {

class SequenceTraceGenerator final : public ITraceGenerator {
public:
    void MergeAcquisition(const CAcquisitionData& acquisition, const std::vector<ULONG>& raw,
        ULONG offsetSampleCount, ULONG traceSampleCount, bool restart, CTraceData& trace) override
    {
        // The wrapped generator takes signed counts, so both sample counts must stay below 2^31 to
        // keep their value through the casts.
        m_generator.MergeAcquisition(acquisition, raw, static_cast<LONG>(offsetSampleCount),
            static_cast<LONG>(traceSampleCount), restart, trace);
    }
    void PrepareRecord(const CAcquisitionData& record, CTraceData& trace, bool skipFilter) override
    {
        m_generator.PrepareRecord(record, trace, skipFilter);
    }
    void CorrectPhaseOffsets(CTraceData& trace) override { m_generator.CorrectPhaseOffsets(trace); }
    void FindStitchPositions(const CAcquisitionData& record, CTraceData& trace) override
    {
        m_generator.FindStitchPositions(record, trace);
    }
    void ComposeTrace(CTraceData& trace) override { m_generator.ComposeTrace(trace); }
    void ComposeCloneTrace(const CTraceData& reference, CTraceData& trace) override
    {
        m_generator.ComposeCloneTrace(reference, trace);
    }
    void ComputeTailingCorrection(CTraceData& trace) override { m_generator.ComputeTailingCorrection(trace); }
    std::pair<double, bool> EstimateNoiseCrossing(const CTraceData& trace, double windowTime, double groupIndex,
        double attenuationPerMetre) override
    {
        const NoiseCrossing crossing = m_generator.EstimateNoiseCrossing(trace, windowTime, groupIndex,
            attenuationPerMetre);
        // The named result is flattened into the interface's pair: first is the level, second
        // tells whether a crossing was found.
        return {crossing.level, crossing.found};
    }
    void SetOutputConnectorTime(double seconds) override { m_generator.SetOutputConnectorTime(seconds); }
    void SetAddedSampleCount(LONG count) override { m_generator.SetAddedSampleCount(count); }
    void SetFiberAttenuations(double typical, double maximum, double minimum) override
    {
        // The order is typical, maximum, minimum; three doubles swapped by mistake would still
        // compile.
        m_generator.SetFiberAttenuation(typical, maximum, minimum);
    }
    void SetOscillationCheck(bool on) override { m_generator.SetOscillationCheck(on); }
    void SetRaisedThreshold(bool on) override { m_generator.SetRaisedThreshold(on); }
    bool ForceHighStitch() const override { return m_generator.ForceHighStitch(); }
    double MeanOffsetPerAverage() const override { return m_generator.MeanOffsetPerAverage(); }

private:
    CTraceGenerator m_generator;
};

} // namespace

TraceGeneratorFactory SequenceTraceGeneratorFactory()
{
    // The lambda captures nothing, so it can be copied and called repeatedly, and no two sequences
    // share generator state.
    return [] { return std::make_unique<SequenceTraceGenerator>(); };
}

} // namespace module_orcad
