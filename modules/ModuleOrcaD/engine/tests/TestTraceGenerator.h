/*
 * Stands in for the real trace building behind ITraceGenerator while leaving the test in control.
 * MergeAcquisition adds raw samples to the matching record, ComposeTrace turns the record of the
 * highest gain into levels, noise and spacing, and the clone path counts itself and composes the
 * same way. The engine creates the generator through the factory, so a test reaches it solely
 * through the shared TestGeneratorControl. Operations that these tests do not depend on are empty
 * or return fixed values.
 */
#pragma once
// A plain trace generator for the sequence tests: sums the phases of each acquisition into the
// record of its gain mode (less each phase's offset) and writes the highest gain's levels as the
// trace. The trace building proper is tested with the generator itself; here only what the
// sequences hand over and get back matters. A test may redraw the composed trace.

#include "modules/ModuleOrcaD/engine/ITraceGenerator.h"
#include "modules/ModuleOrcaD/engine/RecordPositions.h"

#include <atomic>
#include <cmath>
#include <functional>
#include <memory>

namespace module_orcad::engine_test {

// Shared by the test and the generators it never sees. Hooks and crossing values are plain
// members, so they should be set before the run that uses them.
struct TestGeneratorControl {
    // Called after every composition, with the trace just composed.
    std::function<void(CTraceData&)> redraw;
    // The noise crossing relative to the trace's expected injection, in dB, and whether found.
    double crossingBelowInjection = 0.0;
    bool crossingFound = true;
    // Called when the noise crossing is asked for; the check holds no engine lock then.
    std::function<void()> onCrossing;
    // Atomic, because the generator may count on another thread than the one on which the test
    // reads it.
    std::atomic<int> cloneCompositions{0};
};

class TestTraceGenerator : public ITraceGenerator {
public:
    explicit TestTraceGenerator(std::shared_ptr<TestGeneratorControl> control) : m_control(std::move(control)) { }

    static TraceGeneratorFactory factory(std::shared_ptr<TestGeneratorControl> control)
    {
        // Each call makes a new generator, but all of them hold the same control, which therefore
        // lives as long as any generator or the factory.
        return [control] { return std::make_unique<TestTraceGenerator>(control); };
    }

    // The raw buffer holds one block for each phase: offsetCount offset samples, then traceCount
    // trace samples, both before division by the added samples. The sums are stored interleaved by
    // phase.
    void MergeAcquisition(const CAcquisitionData& acquisition, const std::vector<ULONG>& raw, ULONG offsetCount,
        ULONG traceCount, bool restart, CTraceData& trace) override
    {
        CAcquisitionData* record = nullptr;
        for (size_t i = 0; i < trace.AcquisitionDataCount(); ++i) {
            CAcquisitionData& r = trace.AcquisitionData(i);
            // Gain mode, pulse width and wavelength together identify a record; the first match is
            // used.
            if (r.GainMode == acquisition.GainMode && r.NominalPulseWidth == acquisition.NominalPulseWidth
                && r.NominalWavelength == acquisition.NominalWavelength) {
                record = &r;
                break;
            }
        }
        // A count of 0 is taken as 1; otherwise no phase would be summed, and the decimation below
        // would divide by zero.
        const size_t phases = std::max<LONG>(acquisition.NumberOfPhases, 1);
        const size_t added = std::max<LONG>(acquisition.NumberOfAddedSamplesDecimation, 1);
        const size_t n = offsetCount / added;
        const size_t m = traceCount / added;
        if (!record) {
            record = &trace.AddAcquisitionData();
            CopyFrom(*record, acquisition, false);
            record->NumberOfAverages = 0;
            // A new record has no buffers yet, so it is sized below even if the caller asked for
            // no restart.
            restart = true;
        }
        // A restart drops the sums and sizes the buffers. A merge without one relies on that size,
        // so its phases and counts must be those of the merge that last restarted the record.
        if (restart) {
            record->NumberOfAverages = 0;
            record->SummedSamples.assign(m * phases, 0.0f);
            record->SummedOffsetSamples.assign(n * phases, 0.0f);
        }
        for (size_t p = 0; p < phases; ++p) {
            // With 64 offset samples, 4000 trace samples and 2 added samples, the block of phase 1
            // starts at 4064 / 2 = 2032, which is n + m = 32 + 2000.
            const size_t block = (offsetCount + traceCount) * p / added;
            double offset = 0.0;
            for (size_t j = 0; j < n && block + j < raw.size(); ++j)
                offset += raw[block + j];
            // Without offset samples nothing is subtracted, and the division by zero is avoided.
            offset = n ? offset / n : 0.0;
            m_meanOffset = offset;
            // What stays after subtracting the mean is noise around zero, from which ComposeTrace
            // takes its rms.
            for (size_t j = 0; j < n && block + j < raw.size(); ++j)
                record->SummedOffsetSamples[phases * j + p] += float(raw[block + j] - offset);
            // Sample j of phase p goes to phases * j + p: with 4 phases, sample 2 of phase 1 lands
            // at 9. The bound on raw keeps a short buffer from being read past its end.
            for (size_t j = 0; j < m && block + n + j < raw.size(); ++j)
                record->SummedSamples[phases * j + p] += float(raw[block + n + j] - offset);
        }
        record->NumberOfAverages += acquisition.NumberOfAverages;
    }
    void PrepareRecord(const CAcquisitionData&, CTraceData&, bool) override { }
    void CorrectPhaseOffsets(CTraceData&) override { }
    void FindStitchPositions(const CAcquisitionData&, CTraceData&) override { }
    void ComposeTrace(CTraceData& trace) override
    {
        const CAcquisitionData* top = nullptr;
        for (size_t i = 0; i < trace.AcquisitionDataCount(); ++i) {
            const CAcquisitionData& r = trace.AcquisitionData(i);
            // The comparison is strict, so among records of equal gain the first one wins.
            if (!top || r.GainMode > top->GainMode)
                top = &r;
        }
        // Without records the trace stays as it was and redraw is not called.
        if (!top)
            return;
        const double scale = GetSampleScale(*top);
        trace.Samples.resize(top->SummedSamples.size());
        for (size_t i = 0; i < trace.Samples.size(); ++i)
            trace.Samples[i] = RatioToTraceLevelCode(top->SummedSamples[i] * scale);
        double squares = 0.0;
        for (float v : top->SummedOffsetSamples)
            squares += double(v) * v;
        const double rms = top->SummedOffsetSamples.empty() ? 0.0 : std::sqrt(squares / top->SummedOffsetSamples.size());
        // Five times the logarithm, as for the trace levels: a scaled rms of 0.01 gives -10 dB. An
        // rms of zero gives 0.0, since its logarithm would be minus infinity.
        trace.RmsNoise = rms > 0.0 ? 5.0 * std::log10(rms * scale) : 0.0;
        trace.ExpectedInjection = GetLevelDbB(*top);
        trace.SaturationLevel = GetLevelDbA(*top);
        trace.SamplingPeriod = SampleSpacing(*top);
        // Called last, so that a test can override the samples and also the noise, injection and
        // saturation levels just set.
        if (m_control->redraw)
            m_control->redraw(trace);
    }
    // The model is not used; the counter is how a test knows that a clone was composed.
    void ComposeCloneTrace(const CTraceData&, CTraceData& trace) override
    {
        ++m_control->cloneCompositions;
        ComposeTrace(trace);
    }
    void ComputeTailingCorrection(CTraceData&) override { }
    std::pair<double, bool> EstimateNoiseCrossing(const CTraceData& trace, double, double, double) override
    {
        // The hook runs before the control is read, so it can still change the answer. With an
        // injection of 40 dB and a crossing 15 dB below it, the result is 25 dB.
        if (m_control->onCrossing)
            m_control->onCrossing();
        return {trace.ExpectedInjection - m_control->crossingBelowInjection, m_control->crossingFound};
    }
    void SetOutputConnectorTime(double) override { }
    void SetAddedSampleCount(LONG) override { }
    void SetFiberAttenuations(double, double, double) override { }
    void SetOscillationCheck(bool) override { }
    void SetRaisedThreshold(bool) override { }
    bool ForceHighStitch() const override { return false; }
    double MeanOffsetPerAverage() const override { return m_meanOffset; }

private:
    std::shared_ptr<TestGeneratorControl> m_control;
    double m_meanOffset = 0.0;
};

} // namespace module_orcad::engine_test
