/*
 * Runs one measurement as a loop over two work slots: the samples of one are merged and analysed
 * while the other is planned, given its gain and programmed into the FPGA. Configure prepares the
 * first slot, Run waits for each acquisition and swaps the slots, and ProcessAcquisition merges
 * the finished one and prepares the next in an order the plan decides. m_window, m_gainMode and
 * m_apdGain describe the step prepared last, so what the merge needs to know about an earlier step
 * travels in its slot. Normal ends, aborts and exceptions all leave Run through CleanUp.
 */
#include "modules/ModuleOrcaD/engine/CDuveStandardTraceSequence.h"

#include "modules/ModuleOrcaD/engine/AcquisitionSettings.h"
#include "modules/ModuleOrcaD/engine/CalibrationLookups.h"
#include "modules/ModuleOrcaD/engine/CModuleRegisters.h"
#include "modules/ModuleOrcaD/engine/EngineErrors.h"
#include "modules/ModuleOrcaD/engine/SequenceConstants.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace module_orcad {

namespace {

constexpr ULONG kMinimumStep = 50; // ms between data ready and the next step

// An empty factory gives E_POINTER and a factory that returns nothing gives E_OUTOFMEMORY, so
// m_generator is never null once the constructor has run.
std::unique_ptr<ITraceGenerator> NewGenerator(const TraceGeneratorFactory& generators)
{
    if (!generators)
        ThrowError(E_POINTER);
    auto generator = generators();
    if (!generator)
        ThrowError(E_OUTOFMEMORY);
    return generator;
}

} // namespace

CDuveStandardTraceSequence::CDuveStandardTraceSequence(CEventQueue& queue, CRegisterBus& bus, CModuleContext& context,
    CLaserControl& laser, CAcquisitionHardware& hardware, bool saveDumps, bool interleavePhases,
    double outputConnectorOffset, TraceGeneratorFactory generators)
    : CSequence(queue), m_bus(bus), m_context(context), m_laser(laser), m_hardware(hardware),
      m_fpga(bus, context.Calibration), m_parameters(context.Calibration, laser, hardware, m_fpga),
      m_plan(bus, context, laser, hardware, context.Settings.Wavelength, context.Settings.Pulse, generators),
      m_generator(NewGenerator(generators)), m_geometry(context.Calibration),
      m_outputConnectorOffset(outputConnectorOffset), m_saveDumps(saveDumps), m_interleavePhases(interleavePhases)
{
    const CAcquisitionSettings& s = context.Settings;
    // The previous result is dropped at construction, not at Start, and the new header goes into
    // the emptied trace.
    context.TraceData.Clear();
    m_parameters.PrepareTraceHeader(s.Wavelength, s.LaserFiberCode, s.Pulse, context.TraceData);
    m_singleMode = s.LaserFiberCode == 0 || s.LaserFiberCode == 5;
    m_plan.SetSingleMode(m_singleMode);
}

CDuveStandardTraceSequence::~CDuveStandardTraceSequence()
{
    // Run has to be over before the buffer is released, because it merges samples out of it.
    Join();
    m_fpga.ReleaseBuffer();
}

double CDuveStandardTraceSequence::Now() const
{
    return modulebus::tickCount(m_context.Clock());
}

void CDuveStandardTraceSequence::Start()
{
    // Stamped before the base class starts the run; a later stamp could overwrite the one
    // Configure takes for a laser of power level 1.
    m_acquisitionStart = modulebus::tickCount(m_context.Clock());
    CSequence::Start();
}

void CDuveStandardTraceSequence::Abort(bool notify)
{
    m_fpga.Stop(false);
    CSequence::Abort(notify);
}

double CDuveStandardTraceSequence::GetTimeElapsed()
{
    const ULONG now = modulebus::tickCount(m_context.Clock());
    const ULONG start = m_acquisitionStart;
    const double milliseconds = now >= start ? double(now - start) : double(0xFFFFFFFFu - start + now);
    return milliseconds * 0.001;
}

double CDuveStandardTraceSequence::GetTimeRemaining()
{
    const CAcquisitionSettings& s = m_context.Settings;
    double remaining = 0.0;
    if (s.Mode == acq::kModeTime)
        remaining = s.Time - GetTimeElapsed();
    else if (s.Mode == acq::kModeRealTime && s.RealTimeAcquisitionTime >= 1)
        remaining = s.RealTimeAcquisitionTime - GetTimeElapsed();
    // A mode or setting without a time limit gives 0, and so does a limit already passed, so
    // callers cannot tell the two apart by the value.
    return std::max(remaining, 0.0);
}

// ---- The run ---------------------------------------------------------------------------------------

void CDuveStandardTraceSequence::Run()
{
    bool finished = false;
    try {
        Queue().PostAcquisitionStarted();
        m_laser.IndicateLaserEmission(true);
        std::array<Slot, 2> slots;
        Slot* pending = &slots[1];
        Slot* free = &slots[0];
        Configure(*pending);
        bool done = false;
        while (!IsAborted() && !done) {
            ULONG waited = 0;
            if (!IsAborted())
                waited = m_fpga.Acquire(m_ditheringActive);
            if (!IsAborted()) {
                // A failed VLAS setting switches dithering off here, and this call is then skipped
                // until a later set-up turns the flag on again.
                if (m_ditheringActive)
                    m_ditheringActive = m_laser.SetVlasForDither(m_context.Settings.Wavelength, m_context.Settings.Pulse);
                // Read before the next step is prepared, since that step sets the dither DAC for
                // its own gain mode.
                KeepDitherValue(pending->record.GainMode);
                if (m_saveDumps)
                    SaveDump(pending->record.GainMode);
                // A reported wait of 20 ms is followed by a sleep of 30 ms; a wait of 50 ms or
                // longer goes straight on.
                if (waited < kMinimumStep)
                    modulebus::sleepMilliseconds(m_context.Clock(), kMinimumStep - waited);
            }
            m_plan.SetTimeScale(m_fpga.GetAcquisitionTime());
            // After the swap, free is the slot just acquired and pending is the one
            // ProcessAcquisition fills for the next pass.
            std::swap(pending, free);
            done = ProcessAcquisition(*free, *pending);
        }
        m_fpga.Stop(true);
        finished = true;
    } catch (...) {
        CleanUp(false);
        throw;
    }
    CleanUp(finished);
}

// Completion is posted only if the sequence may notify and the run either ended normally or lost
// its bus connection. After an exception with the bus still connected nothing is posted here, and
// the rethrow in Run carries the failure on. The state turns idle before the event is queued, so a
// sink reacting to it does not find the old state.
void CDuveStandardTraceSequence::CleanUp(bool finished)
{
    m_fpga.ReleaseBuffer();
    m_laser.IndicateLaserEmission(false);
    std::lock_guard lock(m_context.Lock());
    m_context.SetState(kStateIdle);
    if (ShouldNotify() && (!m_bus.IsConnected() || finished))
        Queue().PostAcquisitionCompleted();
}

void CDuveStandardTraceSequence::KeepDitherValue(LONG gainMode)
{
    USHORT value = m_bus.ReadMultiplexWord(reg::kDitherDac);
    if (InvertsDitherBit())
        value ^= 0x8000;
    // The mask keeps bit 15 and the low 12 bits: a reading of 0x9234 is stored as 0x8234, or as
    // 0x0234 when the top bit is inverted first. The value is stored per gain mode and looked up
    // when that mode is next set up.
    m_dither.Store(gainMode, value & 0x8FFF);
}

bool CDuveStandardTraceSequence::SetsGainEachStep() const
{
    return !RealTime() || m_context.Settings.AccurateReflectanceInRealTime;
}

// Here the exact opposite of SetsGainEachStep, as both rest on the same two settings; a class that
// overrides one should consider the other.
bool CDuveStandardTraceSequence::InvertsDitherBit() const
{
    return RealTime() && !m_context.Settings.AccurateReflectanceInRealTime;
}

void CDuveStandardTraceSequence::SaveDump(LONG gainMode)
{
    static const char* const names[] = {"Low", "Normal", "High"};
    const bool known = gainMode >= 0 && gainMode <= 2;
    const char* gain = known ? names[gainMode] : "";
    // Each gain mode counts its own dumps from 1, so the first normal-gain file is
    // StdAcq_Normal_1.pgr. Real-time names carry no number and repeat for each acquisition of a
    // gain mode.
    const LONG counter = known ? ++m_dumpCounters[gainMode] : 0;
    char name[128];
    if (RealTime())
        std::snprintf(name, sizeof name, "RealTime_%s.pgr", gain);
    else
        std::snprintf(name, sizeof name, "StdAcq_%s_%d.pgr", gain, int(counter));
    m_hardware.SaveDebugPgr(name);
}

void CDuveStandardTraceSequence::ProgramSlot(Slot& slot)
{
    m_fpga.Program(m_window);
    // These values are copied because m_window and the plan may already describe the next step
    // when this slot's samples are merged.
    slot.epp = m_fpga.Epp();
    slot.ep = m_window.EP;
    slot.addedSamples = m_plan.AddedSampleCount();
}

double CDuveStandardTraceSequence::SetUpGain(LONG gainMode, bool resetKeep)
{
    const CAcquisitionSettings& s = m_context.Settings;
    return m_parameters.SetGain(s.Wavelength, s.Pulse, gainMode, resetKeep);
}

void CDuveStandardTraceSequence::BuildPlan(double dynamicRange)
{
    m_plan.Build(m_window, m_context.Settings.Mode, dynamicRange);
}

// The order matters: the window feeds the plan, the plan's first step settles the gain mode, and
// the gain, dither and FPGA set-up follow from both. The record is filled last because it takes
// the APD gain that SetUpGain returned.
void CDuveStandardTraceSequence::Configure(Slot& first)
{
    std::lock_guard lock(m_context.Lock());
    const CAcquisitionSettings& s = m_context.Settings;
    const CCalibration& calibration = m_context.Calibration;
    m_hardware.InvalidateOffsets();
    m_parameters.SetWavelength(s.Wavelength);
    const CLaser& laser = *FindPulsorByWavelength(calibration, s.Wavelength).Laser.get();
    // For power level 1 the clock starts again here, so the time spent before this point does not
    // count against the measurement time.
    if (RestartsElapsedForUltraLowPower() && laser.PowerLevel == 1)
        m_acquisitionStart = modulebus::tickCount(m_context.Clock());
    if (calibration.DuveFamily == 1)
        m_generator->SetRaisedThreshold(true);
    m_window = AcquisitionWindow{};
    m_geometry.ComputeWindow(s.Wavelength, s.Pulse, s.RangeTime, s.OffsetTime, s.Mode, s.HighResolution, m_window,
        s.SamplingResolutionOption, s.CustomNumberOfPhases, s.CustomNumberOfAddedSamples);
    if (!RealTime() && s.LaserDithering)
        m_laser.GetLaserDitherStep(s.Wavelength, s.Pulse, m_window.LaserDitherStep, m_window.LaserDitherCount);
    const LONG defaultGain = m_parameters.GetDefaultGainMode(s.Wavelength, s.Pulse);
    BuildPlan(m_parameters.GetSingleAcquisitionDynamicRange(defaultGain, s.Wavelength, s.Pulse, false));
    if (m_plan.TailingFlag() && !first.record.TailingCorrection)
        GetTailingCorrection(first.record);
    m_gainMode = 1;
    m_plan.NextStep(m_window, m_gainMode, m_context.TraceData, GetTimeRemaining(), m_generator->ForceHighStitch(), false);
    first.record.RepetitionPeriod = m_plan.GetPeriod();
    m_apdGain = SetUpGain(m_gainMode, RealTime());
    m_parameters.SetPulse(s.Wavelength, s.Pulse);
    m_context.TraceData.ModuleTemperature = m_hardware.Adjuster().GetLastBuiltInTemperature();
    m_context.TraceData.ApdTemperature = m_hardware.GetLastApdTemperature();
    m_hardware.SetDitherAdcDac(m_dither.Lookup(m_gainMode), false);
    if (!RealTime() && s.LaserDithering) {
        m_ditheringActive = m_laser.SetVlasForDither(s.Wavelength, s.Pulse);
        // The call stands first in the condition so that the dither is set even when the VLAS
        // setting failed; dithering counts as active only if both succeed.
        m_ditheringActive = m_laser.SetLaserDither(s.Wavelength, s.Pulse, m_window.Averages) && m_ditheringActive;
    }
    ProgramSlot(first);
    m_parameters.FillAcquisitionData(s.Wavelength, s.Pulse, m_gainMode, m_apdGain, first.record,
        s.HighResolution && !RealTime(), CModuleContext::kGroupIndex, CModuleContext::kHelixFactor);
    if (RealTime() && m_gainMode == 0)
        first.record.NormalizationExponent += m_plan.GainRatio();
    SetDefaultFiberAttenuations(*m_generator, s);
    m_generator->SetOscillationCheck(m_parameters.OscillationCheck());
}

// Plans and programs the next step into the free slot, and returns true without touching it when
// the measurement is over. ProcessAcquisition calls this with the engine lock held, so the guards
// here need a lock that its owner can take again. An abort is checked before each stage; the false
// it may return does not keep Run going, as Run checks for the abort itself.
bool CDuveStandardTraceSequence::PrepareNextAcquisition(Slot& free)
{
    const CAcquisitionSettings& s = m_context.Settings;
    bool done = false;
    {
        std::lock_guard lock(m_context.Lock());
        done = IsFinished(false);
        if (IsAborted() || done)
            return done;
        m_plan.NextStep(m_window, m_gainMode, m_context.TraceData, GetTimeRemaining(), m_generator->ForceHighStitch(), false);
        free.record.RepetitionPeriod = m_plan.GetPeriod();
        // In real time without accurate reflectance the gain stays as it was until
        // ProcessAcquisition finds that the offset has drifted and sets m_recompute.
        if (SetsGainEachStep() || m_recompute) {
            m_apdGain = SetUpGain(m_gainMode, RealTime());
            m_recompute = false;
        }
        m_parameters.SetPulse(s.Wavelength, s.Pulse);
    }
    {
        std::lock_guard lock(m_context.Lock());
        if (IsAborted())
            return done;
        m_hardware.SetDitherAdcDac(m_dither.Lookup(m_gainMode), !RealTime());
        if (!RealTime() && s.LaserDithering)
            m_ditheringActive = m_laser.SetLaserDither(s.Wavelength, s.Pulse, m_window.Averages);
        ProgramSlot(free);
    }
    std::lock_guard lock(m_context.Lock());
    if (IsAborted())
        return done;
    m_parameters.FillAcquisitionData(s.Wavelength, s.Pulse, m_gainMode, m_apdGain, free.record,
        s.HighResolution && !RealTime(), CModuleContext::kGroupIndex, CModuleContext::kHelixFactor);
    if (m_plan.TailingFlag())
        GetTailingCorrection(free.record);
    if (RealTime()) {
        // Real-time records use the low-bandwidth filter in both roles.
        free.record.HighBandwidthFilter = free.record.LowBandwidthFilter;
        free.record.NormalizationExponent += m_plan.GainRatio();
    }
    return done;
}

void CDuveStandardTraceSequence::MergeAndPrepare(Slot& acquired, bool restart)
{
    CAcquisitionData& record = acquired.record;
    CTraceData& trace = m_context.TraceData;
    // When the connector comes no later than the sampling delay, its time is the delay plus the
    // configured offset; otherwise it is the offset alone.
    const bool beforeDelay = record.TimeToOutputConnector <= record.PulseSamplingDelay;
    m_generator->SetOutputConnectorTime(beforeDelay ? record.PulseSamplingDelay + m_outputConnectorOffset : m_outputConnectorOffset);
    m_generator->SetAddedSampleCount(static_cast<LONG>(acquired.addedSamples));
    m_generator->MergeAcquisition(record, m_fpga.Samples(), acquired.epp, acquired.ep, restart, trace);
}

bool CDuveStandardTraceSequence::ProcessAcquisition(Slot& acquired, Slot& free)
{
    std::unique_lock lock(m_context.Lock());
    const CAcquisitionSettings& s = m_context.Settings;
    CTraceData& trace = m_context.TraceData;
    CAcquisitionData& record = acquired.record;
    bool preparedFirst = false;
    bool done = false;
    // Normally the next step is prepared before the merge, so that it can run during the
    // processing. When a reanalysis is due, preparation waits until the trace is up to date,
    // because NextStep plans from that trace.
    if (!m_plan.IsReanalysisDue()) {
        done = PrepareNextAcquisition(free);
        preparedFirst = true;
    }
    bool replaced = false;
    if (!IsAborted()) {
        m_processingStart = m_processingEnd = modulebus::tickCount(m_context.Clock());
        // The plan is asked for a replacement only when the slot was acquired without added
        // samples. The old record of this gain mode is then removed, so the merge below cannot add
        // to it.
        if (acquired.addedSamples == 0 && m_plan.TakeReplaceRequest(record.GainMode)) {
            replaced = true;
            trace.RemoveAcquisitionData(trace.FindAcquisitionData(record.GainMode));
            for (size_t i = 0; i < trace.AcquisitionDataCount(); ++i) {
                CAcquisitionData& kept = trace.AcquisitionData(i);
                kept.UsedPortionStart = kept.RangeStart;
                // The normal-gain record covers its whole range again, while the others get an
                // empty used portion and no stitch until new positions are found.
                kept.UsedPortionEnd = kept.GainMode == 1 ? kept.RangeEnd : kept.RangeStart;
                if (kept.GainMode != 1)
                    kept.StitchComputationStart = kept.StitchComputationEnd = 0.0;
            }
        }
        MergeAndPrepare(acquired, RealTime());
        if (RealTime()) {
            const double level = m_generator->MeanOffsetPerAverage();
            // A previous level of 0.0 means there is none yet, so the first real-time pass never
            // asks for a new gain set-up.
            if (m_previousRealTimeLevel != 0.0)
                m_recompute = !m_hardware.IsOffsetStable(m_previousRealTimeLevel, level);
            m_previousRealTimeLevel = level;
        }
        if (record.GainMode == 1) {
            for (size_t i = 0; i < trace.AcquisitionDataCount(); ++i) {
                CAcquisitionData& low = trace.AcquisitionData(i);
                // Low-gain records have to share the exponent of the new normal-gain record. One
                // that differs by more than 0.001 takes it over and is prepared again, since its
                // earlier preparation used the old value.
                if (low.GainMode == 0 && std::abs(low.NormalizationExponent - record.NormalizationExponent) > 0.001) {
                    low.NormalizationExponent = record.NormalizationExponent;
                    m_generator->PrepareRecord(low, trace, !s.NumericFilter);
                }
            }
        }
        m_generator->PrepareRecord(record, trace, !s.NumericFilter);
        m_generator->CorrectPhaseOffsets(trace);
        // Stitch positions are sought only after the record is prepared and the phase offsets are
        // corrected; composing, at analysis steps only, comes after all of these.
        m_generator->FindStitchPositions(record, trace);
        if (record.GainMode == 2 && record.TailingCorrection)
            m_generator->ComputeTailingCorrection(trace);
        const bool analysis = m_plan.IsAnalysisStep();
        if (analysis)
            m_generator->ComposeTrace(trace);
        // Opening the lock for a moment gives waiting threads, such as the engine's getters, a
        // chance to read before the next set-up.
        lock.unlock();
        lock.lock();
        if (!preparedFirst)
            done = PrepareNextAcquisition(free);
        if (analysis) {
            trace.ModuleTemperature = m_hardware.Adjuster().GetLastBuiltInTemperature();
            trace.ApdTemperature = m_hardware.GetLastApdTemperature();
            lock.unlock();
            lock.lock();
            // The abort is checked again because it may have come while the lock was open. A pass
            // that replaced a record is not announced.
            if (!IsAborted() && !replaced)
                Queue().PostAcquisitionIsReady();
        }
        m_processingEnd = modulebus::tickCount(m_context.Clock());
        // Passed in seconds, so 350 ms becomes 0.35. The time includes preparing the next step
        // only when that was held back for a reanalysis.
        m_plan.SetSwitchTime(record.GainMode, (m_processingEnd - m_processingStart) * 0.001);
        if (!RealTime())
            trace.Duration = static_cast<LONG>(GetTimeElapsed());
    }
    // Asked again with the processing time now known, as the check before the merge could not take
    // it into account.
    if (!done)
        done = IsFinished(true);
    if ((IsAborted() || done) && !RealTime())
        StoreDuration();
    return done;
}

void CDuveStandardTraceSequence::StoreDuration()
{
    const CAcquisitionSettings& s = m_context.Settings;
    // A timed run may stop slightly early: at 29.8 s of 30 the elapsed time would be cut to 29, so
    // the requested 30 is stored. Aborted runs and other modes store the whole seconds elapsed.
    m_context.TraceData.Duration = s.Mode == acq::kModeTime && !IsAborted() ? s.Time : static_cast<LONG>(GetTimeElapsed());
}

// Averaging ends after its single acquisition, and real time runs until stopped unless a time of
// at least 1 s is set. In time mode no new step is prepared with less than 0.25 s left; after
// processing, the run also ends if less time remains than that processing took, for example 0.3 s
// left after 0.4 s of work.
bool CDuveStandardTraceSequence::IsFinished(bool afterProcessing)
{
    const CAcquisitionSettings& s = m_context.Settings;
    switch (s.Mode) {
    case acq::kModeAveraging: return true;
    case acq::kModeRealTime: return s.RealTimeAcquisitionTime >= 1 && GetTimeRemaining() < 0.1;
    case acq::kModeTime:
        if (!afterProcessing)
            return GetTimeRemaining() < 0.25;
        return GetTimeRemaining() < (m_processingEnd - m_processingStart) * 0.001;
    default: return false;
    }
}

} // namespace module_orcad
