/*
 * Runs a measurement whose steps, gains and end come from m_model, while the results build up in
 * the context's TraceData. ProcessAcquisition prepares the next acquisition first, then works on
 * the finished one under the context lock. IsComplete compares the two traces record by record, so
 * its answer changes as records are merged, and it decides both when the clone trace is composed
 * and when the sequence ends.
 */
#include "modules/ModuleOrcaD/engine/CDuveCloneTraceSequence.h"

#include <algorithm>
#include <cmath>
#include <mutex>

namespace module_orcad {

CDuveCloneTraceSequence::CDuveCloneTraceSequence(CEventQueue& queue, CRegisterBus& bus, CModuleContext& context,
    const CTraceData& model, CLaserControl& laser, CAcquisitionHardware& hardware, bool saveDumps, bool interleavePhases,
    double outputConnectorOffset, TraceGeneratorFactory generators)
    : CDuveStandardTraceSequence(queue, bus, context, laser, hardware, saveDumps, interleavePhases, outputConnectorOffset,
          std::move(generators)),
      m_model(model)
{
}

double CDuveCloneTraceSequence::GetTimeRemaining()
{
    // The end depends on averages and not on time, so the elapsed time can pass the model's
    // duration; the clamp then reports 0 instead of a negative rest.
    return std::max(m_model.Duration - GetTimeElapsed(), 0.0);
}

bool CDuveCloneTraceSequence::IsComplete() const
{
    const CTraceData& result = m_context.TraceData;
    for (size_t i = 0; i < m_model.AcquisitionDataCount(); ++i) {
        // The index is tested first, so a result with fewer records than the model is incomplete
        // and not read past its end. Model averages {1000, 500} against {1000, 400} give false.
        if (i >= result.AcquisitionDataCount()
            || result.AcquisitionData(i).NumberOfAverages < m_model.AcquisitionData(i).NumberOfAverages)
            return false;
    }
    return true;
}

void CDuveCloneTraceSequence::BuildPlan(double dynamicRange)
{
    m_plan.BuildFromTrace(m_window, m_context.Settings.Mode, dynamicRange, m_model);
}

double CDuveCloneTraceSequence::SetUpGain(LONG gainMode, bool resetKeep)
{
    const CAcquisitionData* record = m_model.FindAcquisitionData(gainMode);
    // Turns the recorded gain from its logarithmic form into a factor: 5 becomes 10^(0.2 * 5) =
    // 10. A gain mode without a record in the model passes 0.0.
    const double apdGain = record ? std::pow(10.0, 0.2 * record->TypicalApdGain) : 0.0;
    const CAcquisitionSettings& s = m_context.Settings;
    return m_parameters.SetGainWithApdGain(s.Wavelength, s.Pulse, gainMode, apdGain, resetKeep);
}

bool CDuveCloneTraceSequence::IsFinished(bool)
{
    return IsComplete();
}

bool CDuveCloneTraceSequence::ProcessAcquisition(Slot& acquired, Slot& free)
{
    const bool preparedDone = PrepareNextAcquisition(free);
    std::unique_lock lock(m_context.Lock());
    CTraceData& trace = m_context.TraceData;
    CAcquisitionData& record = acquired.record;
    const bool numericFilter = m_context.Settings.NumericFilter;
    if (!IsAborted()) {
        m_processingStart = m_processingEnd = modulebus::tickCount(m_context.Clock());
        MergeAndPrepare(acquired, RealTime());
        if (RealTime()) {
            const double level = m_generator->MeanOffsetPerAverage();
            // A previous level of 0.0 means that there is none yet, so the first real-time round
            // leaves m_recompute as it was.
            if (m_previousRealTimeLevel != 0.0)
                m_recompute = !m_hardware.IsOffsetStable(m_previousRealTimeLevel, level);
            m_previousRealTimeLevel = level;
        }
        m_generator->PrepareRecord(record, trace, !numericFilter);
        m_generator->CorrectPhaseOffsets(trace);
        m_generator->FindStitchPositions(record, trace);
        if (record.GainMode == 2 && record.TailingCorrection)
            m_generator->ComputeTailingCorrection(trace);
        if (m_plan.IsAnalysisStep()) {
            m_generator->ComposeTrace(trace);
            trace.ModuleTemperature = m_hardware.Adjuster().GetLastBuiltInTemperature();
            trace.ApdTemperature = m_hardware.GetLastApdTemperature();
            if (preparedDone || IsComplete())
                m_generator->ComposeCloneTrace(m_model, trace);
            // Opens the lock for a moment so that a thread waiting for the trace can get in. An
            // abort may arrive in that gap, hence the second test before the event.
            lock.unlock();
            lock.lock();
            if (!IsAborted())
                Queue().PostAcquisitionIsReady();
        }
        m_processingEnd = modulebus::tickCount(m_context.Clock());
        // Ticks are milliseconds: 250 of them are stored as 0.25 s.
        m_plan.SetSwitchTime(record.GainMode, (m_processingEnd - m_processingStart) * 0.001);
        if (!RealTime())
            trace.Duration = static_cast<LONG>(GetTimeElapsed());
    }
    const bool done = preparedDone || IsComplete();
    if ((IsAborted() || done) && !RealTime())
        StoreDuration();
    return done;
}

} // namespace module_orcad
