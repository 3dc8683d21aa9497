// The engine's measurements: starting, stopping and timing the sequences, and the settings whose
// change restarts a running acquisition.

#include "modules/ModuleOrcaD/engine/CDuveModule.h"

#include "modules/ModuleOrcaD/engine/AcquisitionSettings.h"
#include "modules/ModuleOrcaD/engine/CDuveCloneTraceSequence.h"
#include "modules/ModuleOrcaD/engine/CDuveFirstConnectorCheck.h"
#include "modules/ModuleOrcaD/engine/CDuveLowPowerAutoSettings.h"
#include "modules/ModuleOrcaD/engine/CMultimodeAutoSettings.h"
#include "modules/ModuleOrcaD/engine/CDuveStandardTraceSequence.h"
#include "modules/ModuleOrcaD/engine/CalibrationLookups.h"
#include "modules/ModuleOrcaD/engine/EngineErrors.h"
#include "modules/ModuleOrcaD/engine/SequenceConstants.h"

#include <chrono>
#include <future>

#include <cmath>

namespace module_orcad {

namespace {

// Indexes into m_usage, used by PrepareHardware. The values are slots, so they must not be
// renumbered on their own.
enum : int { kUsageModulePower = 1, kUsageReceiver = 2, kUsageLaserSupply = 3, kUsageApdCooler = 9 };

} // namespace

void CDuveModule::SetTraceGeneratorFactory(TraceGeneratorFactory factory)
{
    auto lock = EnterLock();
    m_traceGeneratorFactory = std::move(factory);
}

// Throws E_POINTER when no factory was set, so a sequence is not constructed with an empty one. It
// returns a copy, which keeps a later SetTraceGeneratorFactory from changing the factory of a
// sequence already built.
TraceGeneratorFactory CDuveModule::GeneratorFactory()
{
    if (!m_traceGeneratorFactory)
        ThrowError(E_POINTER);
    return m_traceGeneratorFactory;
}

// Shared first half of the start methods, which call it with the lock held and the module idle.
// The pulsor is selected for the wavelength before power-up, and the laser is switched on last,
// after the amplifier is powered and the APD gain started.
void CDuveModule::PrepareHardware(double wavelength, double pulse, bool dithering)
{
    m_usage[kUsageModulePower].Begin();
    m_usage[kUsageReceiver].Begin();
    // The cooler's usage is counted just when the calibration gives a supply current for it.
    if (m_context.Calibration.RxSection.ApdTecSupplyCurrent)
        m_usage[kUsageApdCooler].Begin();
    m_usage[kUsageLaserSupply].Begin();
    SelectPulsor(wavelength);
    PowerUp(false);
    PowerUpAmplifier();
    m_hardware->StartApdGain();
    m_laser->SwitchLaserOn(wavelength, pulse, dithering);
}

// A finished sequence stays attached until the next start; its thread has ended by then, or ends
// at once, as the module is idle.
void CDuveModule::DeleteSequence()
{
    m_sequence.reset();
}

// Expects the caller to hold the lock; StartAcquisition and StoreOrRestart both do. Dithering is
// requested for modes other than real time.
void CDuveModule::StartStandardSequence()
{
    DeleteSequence();
    const CAcquisitionSettings& s = m_context.Settings;
    PrepareHardware(s.Wavelength, s.Pulse, s.Mode != acq::kModeRealTime);
    // The offset is kept in metres; the sequence places the trace in round-trip time.
    double offsetTime = 0.0;
    if (m_OutputConnectorOffset != 0.0) {
        // With 1e8 metres per second of round-trip time, an offset of -20 m becomes -2e-7 s.
        offsetTime = m_OutputConnectorOffset / DistancePerSecond();
        // Cleared so that it applies to one run. A restart caused by a settings change therefore
        // starts with no offset.
        m_OutputConnectorOffset = 0.0;
    }
    m_sequence = std::make_unique<CDuveStandardTraceSequence>(*m_queue, *m_bus, m_context, *m_laser, *m_hardware,
        m_SaveAllAcquisition.load(), m_SortPhases.load(), offsetTime, GeneratorFactory());
    m_sequence->Start();
    // The state changes after Start has returned, so a Start that throws does not leave the module
    // marked as acquiring. The lock held by the caller keeps the steps together for other users of
    // it.
    m_context.EnterBusyState(kStateAcquiring);
}

// Differs from the standard start in that dithering is on whatever the mode and the offset passed
// is 0. A pending m_OutputConnectorOffset is left in place for the next standard start.
void CDuveModule::StartCloneSequence(const CTraceData& trace)
{
    DeleteSequence();
    const CAcquisitionSettings& s = m_context.Settings;
    PrepareHardware(s.Wavelength, s.Pulse, true);
    m_sequence = std::make_unique<CDuveCloneTraceSequence>(*m_queue, *m_bus, m_context, trace, *m_laser, *m_hardware,
        m_SaveAllAcquisition.load(), m_SortPhases.load(), 0.0, GeneratorFactory());
    m_sequence->Start();
    m_context.EnterBusyState(kStateAcquiring);
}

void CDuveModule::StartAcquisition()
{
    // The wait comes before the lock is taken, so other threads can use the engine meanwhile;
    // idleness is checked afterwards, under the lock, where it can no longer change before the
    // start.
    WaitBusReady();
    auto lock = EnterLock();
    CheckIdle();
    StartStandardSequence();
}

void CDuveModule::StartCloneAcquisition(const CTraceData* trace)
{
    // Null and record-less traces are refused before anything is touched, because the first record
    // supplies the wavelength, pulse and delay below.
    if (!trace || trace->AcquisitionDataCount() < 1)
        ThrowError(E_INVALIDARG);
    WaitBusReady();
    auto lock = EnterLock();
    CheckIdle();
    const CAcquisitionData& first = trace->AcquisitionData(0);
    // Turns the sampled time into metres: 20000 samples of 1e-9 s last 2e-5 s, which at 1e8 m/s is
    // 2000 m.
    const double range = trace->SamplingPeriod * double(trace->Samples.size()) * DistancePerSecond();
    const double offset = first.PulseSamplingDelay * DistancePerSecond();
    Settings(first.NominalWavelength, range, first.NominalPulseWidth);
    SetAcquisitionOffset(offset);
    // SetMode takes the lock again while it is held here, so the lock must be re-entrant. As
    // CheckIdle has passed, SetMode stores the value without restarting anything.
    SetMode(0);
    SetSamplingResolutionOption(0);
    StartCloneSequence(*trace);
}

// Aborts under the lock, then moves the sequence into a local so that it is joined and destroyed
// after the lock is released. m_sequence is empty from then on, and a further call finds nothing
// to stop.
void CDuveModule::Stop(bool notify)
{
    std::unique_ptr<CSequence> stopped;
    {
        auto lock = EnterLock();
        if (m_sequence) {
            m_sequence->Abort(notify);
            stopped = std::move(m_sequence);
        }
    }
    // The sequence thread takes the engine lock itself: it is waited for outside it.
    if (stopped)
        stopped->Join();
}

bool CDuveModule::DeliverPendingEvents()
{
    // A shared future is copied out under the lock, so the wait below needs neither the lock nor
    // m_sequence to stay in place.
    std::shared_future<void> finished;
    {
        auto lock = EnterLock();
        if (m_sequence)
            finished = m_sequence->Finished();
    }
    // Without a sequence the future is invalid and this wait is skipped. The sequence is waited
    // for before the queue because it may still post events; after two minutes the answer is
    // false.
    if (finished.valid() && finished.wait_for(std::chrono::minutes(2)) != std::future_status::ready)
        return false;
    return !m_queue || m_queue->WaitUntilDelivered();
}

void CDuveModule::StartFirstConnectorCheck()
{
    WaitBusReady();
    auto lock = EnterLock();
    CheckIdle();
    DeleteSequence();
    const CAcquisitionSettings& s = m_context.Settings;
    PrepareHardware(s.Wavelength, s.Pulse, false);
    m_sequence = std::make_unique<CDuveFirstConnectorCheck>(*m_queue, *m_bus, m_context, *m_laser, *m_hardware,
        GeneratorFactory());
    m_sequence->Start();
    // This state is not kStateAcquiring, so GetTimeRemaining gives 0 during the check.
    m_context.EnterBusyState(kStateFirstConnectorCheck);
}

void CDuveModule::StartAutoSettings()
{
    WaitBusReady();
    auto lock = EnterLock();
    CheckIdle();
    DeleteSequence();
    const CAcquisitionSettings& s = m_context.Settings;
    PrepareHardware(s.Wavelength, s.Pulse, false);
    const CLaser& laser = *FindPulsorByWavelength(m_context.Calibration, s.Wavelength).Laser.get();
    const LONG code = s.LaserFiberCode;
    if (code < 0 || code > 5)
        ThrowError(E_INVALIDARG);
    // Codes 1 to 4 take the multimode sequence whatever the laser's power. Codes 0 and 5 are
    // decided by power level: 1 gives the low power sequence, another level such as 2 the normal
    // one.
    if (code >= 1 && code <= 4)
        m_sequence = std::make_unique<CMultimodeAutoSettings>(*m_queue, *m_bus, m_context, *m_laser, *m_hardware,
            GeneratorFactory());
    else if (laser.PowerLevel == 1)
        m_sequence = std::make_unique<CDuveLowPowerAutoSettings>(*m_queue, *m_bus, m_context, *m_laser, *m_hardware,
            GeneratorFactory());
    else
        m_sequence = std::make_unique<CDuveNormalPowerSMAutoSettings>(*m_queue, *m_bus, m_context, *m_laser,
            *m_hardware, GeneratorFactory());
    m_sequence->Start();
    m_context.EnterBusyState(kStateAutoSettings);
}

LONG CDuveModule::GetTimeRemaining()
{
    auto lock = EnterLock();
    if (m_context.State() != kStateAcquiring || !m_sequence)
        return 0;
    // Rounded up, so 0.2 s left reads as 1 and not as finished; GetTimeElapsed cuts down instead,
    // 3.9 to 3.
    return static_cast<LONG>(std::ceil(m_sequence->GetTimeRemaining()));
}

LONG CDuveModule::GetTimeElapsed()
{
    auto lock = EnterLock();
    // Outside an acquisition the duration of the trace held in the context is reported.
    if (m_context.State() != kStateAcquiring)
        return m_context.TraceData.Duration;
    return m_sequence ? static_cast<LONG>(m_sequence->GetTimeElapsed()) : 0;
}

// Runs store at once, or between the end of the old run and the start of a new standard one. The
// caller passes its own held lock and gets it back held.
void CDuveModule::StoreOrRestart(EngineLock& lock, bool restart, const std::function<void()>& store)
{
    if (!restart) {
        store();
        return;
    }
    // Stop joins the sequence thread, which needs this lock to finish; keeping it would deadlock.
    // Storing after the stop also keeps the old run from seeing the new value.
    lock.unlock();
    Stop(false);
    lock.lock();
    store();
    StartStandardSequence();
}

void CDuveModule::SetMode(LONG mode)
{
    WaitBusReady();
    auto lock = EnterLock();
    CheckAvailable();
    // An unchanged mode returns early, which spares a running acquisition a pointless restart.
    if (mode == m_context.Settings.Mode)
        return;
    StoreOrRestart(lock, m_context.State() == kStateAcquiring, [&] { m_context.Settings.Mode = mode; });
}

void CDuveModule::SetHighResolution(bool on)
{
    WaitBusReady();
    auto lock = EnterLock();
    CheckAvailable();
    // A real-time run is left going and the value is simply stored;
    // SetAccurateReflectanceInRealTime applies the opposite condition.
    const bool restart = m_context.State() == kStateAcquiring && m_context.Settings.Mode != acq::kModeRealTime;
    StoreOrRestart(lock, restart, [&] { m_context.Settings.HighResolution = on; });
}

void CDuveModule::SetAccurateReflectanceInRealTime(bool on)
{
    WaitBusReady();
    auto lock = EnterLock();
    CheckAvailable();
    const bool restart = m_context.State() == kStateAcquiring && m_context.Settings.Mode == acq::kModeRealTime;
    StoreOrRestart(lock, restart, [&] { m_context.Settings.AccurateReflectanceInRealTime = on; });
}

} // namespace module_orcad
