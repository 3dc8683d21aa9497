// The continuous light outputs: the DUVE laser as a light source (continuous, 1 kHz, 2 kHz,
// blinking) and the visual fault locator (steady or blinking at 1 Hz). The worker runs one step of
// the drive per pass of its loop until a stop request or the time limit ends it.

#include "modules/ModuleOrca/AcquisitionController.h"

#include <cmath>

namespace module_orca {

// A small state machine that takes one step per call: 0 idle, 1 set-up, 2 steady, 3 blinking, 4
// switch-off. The worker is never held here, so a stop or a change between steady and blinking is
// acted on in a following pass.
void CAcquisitionController::LocatorStep()
{
    m_notifier.Post(notification::kActivityTick, 0, 0);
    if (!m_calibration.locatorFitted) {
        m_locatorState = 0;
        return;
    }
    const DWORD now = m_clock->tick();
    // Whole seconds, rounded down: with a limit of 60, a run at 59,999 ms counts 59 and goes on,
    // and at 60,000 ms it ends. A limit of 0 sets no end. The state must be above 1 because the
    // start time and the limit belong to this run only after state 1.
    const DWORD elapsed = elapsedTicks(now, m_locatorStart) / 1000;
    if (m_locatorLimit != 0 && elapsed >= m_locatorLimit && m_locatorState > 1)
        m_stopRequested = true;
    const auto kind = static_cast<EngineOperation>(m_operation.load());
    switch (m_locatorState) {
    case 0:
        m_locatorState = 1;
        return;
    case 1:
        m_locatorLimit = GetTimeLimitSeconds();
        m_locatorStart = now;
        SetBits(7, 0x20);
        m_locatorState = kind == EngineOperation::LocatorBlink ? 3 : kind == EngineOperation::LocatorSteady ? 2 : 4;
        return;
    case 2:
        SetBits(7, 0x10);
        // The stop flag is read but not cleared. If the kind changes in the same pass, state 3
        // wins over 4, and the flag, still set, ends the run from there. Clearing it here would
        // lose the stop.
        if (m_stopRequested)
            m_locatorState = 4;
        if (kind == EngineOperation::LocatorBlink)
            m_locatorState = 3;
        return;
    case 3:
        // The blink phase comes from the tick counter itself, so no toggle time has to be kept:
        // tick 12,300 gives 300 and lights it, 12,700 gives 700 and darkens it. The first flash
        // may therefore be shorter than half a second.
        if (now % 1000 < 500)
            SetBits(7, 0x10);
        else
            ClearBits(7, 0x10);
        if (m_stopRequested)
            m_locatorState = 4;
        if (kind == EngineOperation::LocatorSteady)
            m_locatorState = 2;
        return;
    case 4:
        ClearBits(7, 0x10);
        ClearBits(7, 0x20);
        SetLaserEmissionIndicator(2, false);
        m_usage[3].Close();
        [[fallthrough]];
    default:
        m_stopRequested = false;
        m_locatorState = 0;
        // The end is posted only if the command could be moved from Locator to Idle; otherwise
        // this run has no end to report.
        if (!SetCommandIf(EngineCommand::Locator, EngineCommand::Idle))
            return;
        m_notifier.Post(notification::kOperationEnded, 0, 0);
        SetLaserEmissionIndicator(2, false);
    }
}

// A stop clears the source output enable of models 150 and above; at the end of its time the
// continuous source leaves it as it is.
void CAcquisitionController::endLightSource(bool stopped)
{
    const bool continuous = static_cast<EngineOperation>(m_operation.load()) == EngineOperation::LaserSourceCw;
    if (m_calibration.modelNumber >= 150 && (stopped || !continuous))
        ClearBits(7, 0x40);
    // Keeps k in the low three bits and puts m = 1 above them, in the layout ProgramSource writes:
    // 126 (m 15, k 6) becomes 14. The cycle then gets a bounded wait before it is aborted.
    WriteRegister(9, static_cast<std::uint8_t>((Read(9) & 7) | 8));
    if (!WaitDataReady(5))
        AbortCycle();
    // Both flags are set before the command goes idle, so that a run started right after that
    // programs the sequencer afresh.
    m_restart = true;
    m_sourceNeedsProgramming = true;
    // A source restarted meanwhile (a new modulation or wavelength) goes on: this end is void.
    if (!SetCommandIf(EngineCommand::LaserSource, EngineCommand::Idle))
        return;
    SetLaserEmissionIndicator(0, false);
    m_notifier.Post(notification::kOperationEnded, m_operation.load(), 0);
}

// One pass of the source. Models 153 and 154 drive the continuous light by register bits alone; in
// the other cases a sequencer cycle makes the light, and this step programs, starts and repeats
// it.
void CAcquisitionController::LaserSourceStep()
{
    const auto& c = m_calibration;
    const auto kind = static_cast<EngineOperation>(m_operation.load());
    const bool model15x = c.modelNumber == 153 || c.modelNumber == 154;
    if (model15x && kind == EngineOperation::LaserSourceCw) {
        if (m_stopRequested) {
            ClearBits(7, 0x20);
            // The module class is ready again once the switch-off is asked: a start may come first.
            if (!SetCommandIf(EngineCommand::LaserSource, EngineCommand::Idle))
                return;
            SetLaserEmissionIndicator(0, false);
            m_notifier.Post(notification::kOperationEnded, m_operation.load(), 0);
            return;
        }
        // The wavelength bit is set before the light bit. Both are written again in each pass, so
        // a new wavelength is taken over without a restart.
        if (m_wavelength == 0)
            SetBits(7, 0x10);
        else
            ClearBits(7, 0x10);
        SetBits(7, 0x20);
        return;
    }
    // A reduced module's continuous source counts as having one second left, so the time limit
    // does not end it.
    const bool reducedCw = c.isReduced() && kind == EngineOperation::LaserSourceCw;
    const std::uint16_t remaining = reducedCw ? 1 : GetRemainingSeconds();
    bool blink = false;
    {
        std::lock_guard lock(m_timerLock);
        // A timer limit of 0 selects the blinking drive, which is why a remaining time of 0 ends
        // the source only when it is not blinking.
        blink = m_timer.limit == 0;
    }
    if (remaining == 0 && !blink)
        return endLightSource(false);
    if (m_stopRequested.exchange(false))
        return endLightSource(true);

    m_notifier.Post(notification::kActivityTick, 0, 0);
    // A copy is changed, because m_parameters is what OffsetCalibration programs back into the
    // sequencer when it ends.
    AcquisitionParameters record = m_parameters;
    record.k = 0;
    record.m = 15;
    record.pre = 256;
    record.noise = 0;
    record.gap = 0;
    record.delay = 0;
    record.points = 0;
    record.tail = 256;
    const bool below150 = c.modelNumber < 150;
    switch (kind) {
    // The tail sets the repetition rate: with the leading 256, the cycle is 8,956 counts at 2 kHz
    // and 18,756 at 1 kHz. Models below 150 add 1,024 to both in ProgramSource, about 10,000
    // against 20,000.
    case EngineOperation::LaserSource2kHz: record.tail = 8700; break;
    case EngineOperation::LaserSource1kHz: record.tail = 18500; break;
    case EngineOperation::LaserSourceCw:
        if (below150) {
            record.pre = 17;
            record.tail = 22;
            record.k = 6;
        } else {
            record.pre = 0;
            record.noise = 25;
            record.points = c.isReduced() ? 9 : 30;
            record.tail = 0;
            record.m = 1;
        }
        break;
    default: return;
    }
    // New settings cannot wait for the running cycle to end by itself, since the next test returns
    // early while a cycle runs.
    if (m_sourceNeedsProgramming && IsCycleRunning())
        AbortCycle();
    if (IsCycleRunning()) {
        if (!below150 && blink)
            Blink(record);
        return;
    }
    if (blink) {
        if (below150)
            Burst(record);
        else
            Blink(record);
        return;
    }
    if (m_sourceNeedsProgramming) {
        ProgramSource(record);
        SelectSource(m_wavelength);
        // The output is enabled only after the sequencer and the source are set, and before the
        // cycle starts.
        if (!below150)
            SetBits(7, 0x40);
        StartCycle();
        m_sourceNeedsProgramming = false;
        return;
    }
    // Below 150 a finished cycle has to be started again by each pass to keep the light on; later
    // models are started once after programming.
    if (below150)
        StartCycle();
    else
        m_clock->sleep(1);
}

// One second of light and two of dark. The sleeps hold the worker for about three seconds, so a
// stop is acted on in the pass after them.
void CAcquisitionController::Blink(AcquisitionParameters& record)
{
    record.m = 2;
    ProgramSource(record);
    SelectSource(m_wavelength);
    SetBits(7, 0x40);
    StartCycle();
    m_clock->sleep(1000);
    ClearBits(7, 0x40);
    m_clock->sleep(2000);
}

void CAcquisitionController::Burst(AcquisitionParameters& record)
{
    const DWORD now = m_clock->tick();
    if (elapsedTicks(now, m_sourceBurstTick) < 2100)
        return;
    m_sourceBurstTick = now;
    // The count is 2 to the power m, so both rates give a burst of about one second: 2,048 periods
    // at 2 kHz, 1,024 at 1 kHz. Bursts start at least 2.1 seconds apart.
    record.m = static_cast<EngineOperation>(m_operation.load()) == EngineOperation::LaserSource2kHz ? 11 : 10;
    ProgramSource(record);
    SelectSource(m_wavelength);
    StartCycle();
}

void CAcquisitionController::ProgramSource(AcquisitionParameters& record)
{
    const auto& c = m_calibration;
    const auto kind = static_cast<EngineOperation>(m_operation.load());
    const int limit = (c.modelNumber == 150 || c.modelNumber == 151) && kind == EngineOperation::LaserSourceCw ? 20 : 30;
    int pulse = m_pulse;
    int width = -1;
    for (int p = 0; p < c.pulseCount; ++p) {
        const int candidate = c.pulse(p);
        // Takes the widest pulse above 10 and up to the limit: of 10, 20, 30 and 100 it is 30, or
        // 20 under the lower limit. If none fits, the selected pulse stays.
        if (candidate > 10 && candidate <= limit && candidate > width) {
            width = candidate;
            pulse = p;
        }
    }
    const int p = c.pulse(pulse);
    int used = c.modelNumber < 150 ? 1024 >> record.k : 0;
    used += record.pre + record.noise + record.gap + record.delay + record.points + record.tail;
    const double unit = c.wavelength(m_wavelength) == 850 && c.modelNumber != 153 && c.modelNumber != 154 ? 0.001 : 0.01;
    // A pulse spans p / 50 counts, and unit is the share of the cycle it may fill. A pulse of 30
    // at 0.01 needs 60 counts, less 5 is 55; at 0.001 it needs 595. A shorter cycle has its tail
    // lengthened below.
    int t = static_cast<int>(p * 0.02 / unit + 0.5);
    if (t > 5)
        t -= 5;
    // ConfigureGain works from m_gainKind, so low gain is set for this call and the acquisition's
    // own choice is put back.
    const int saved = m_gainKind;
    m_gainKind = kLowGain;
    ConfigureGain(pulse, m_wavelength, true);
    m_gainKind = saved;
    if (used < t)
        record.tail += t - used;
    ProgramSequencer(record);
    WriteRegister(9, static_cast<std::uint8_t>((record.m << 3) | record.k));
    ProgramPulse(pulse, m_wavelength);
}

} // namespace module_orca
