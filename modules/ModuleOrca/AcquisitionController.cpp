/*
 * Drives the measuring module from one worker thread, which runs a pass for the current command,
 * looks at the command again and so on until Exit. The apartment's calls leave their wishes in
 * shared state (command, operation, selection, time limit, stop flag), each group under its own
 * lock, and the worker takes them up at the start of a pass or while it waits for data. Start
 * leads to StartCommand, which switches on what the operation needs and moves on to the
 * operation's own command. Results and ends go back through m_notifier. The link has to be set
 * before the calibration is read, and the calibration read before operations are started.
 */
#include "modules/ModuleOrca/AcquisitionController.h"

#include "platform/com/ComError.h"
#include "platform/server/ComApi.h"
#include "platform/win/WinApi.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>

namespace module_orca {

namespace {

// The controllers whose worker runs. A process may end (exit(), as when the display is lost)
// with modules never released: their workers are stopped first, before the bus tables they read
// are destroyed. The hook is registered at a worker's start, once the controller's link exists,
// so that it runs before what the link made is destroyed.
class RunningWorkers {
public:
    static RunningWorkers& instance()
    {
        // Never destroyed: at the end of the process the apartments' own exit hook, registered
        // before this table existed, still waits for ending apartments, whose controllers join
        // their workers through it.
        static RunningWorkers& workers = *new RunningWorkers;
        return workers;
    }

    void add(CAcquisitionController* controller)
    {
        std::lock_guard lock(m_mutex);
        m_controllers.insert(controller);
        // One hook serves the whole process: the first worker registers it, and later ones just
        // join the set.
        std::call_once(m_exitHook, [] { std::atexit(&RunningWorkers::stopAll); });
    }

    // Joins the worker (under the lock, as the end of the process may join it too).
    void join(CAcquisitionController* controller, std::thread& worker)
    {
        std::lock_guard lock(m_mutex);
        // Taken out before the join, so that stopAll, which waits for the same lock, no longer
        // finds a controller that is going away.
        m_controllers.erase(controller);
        if (worker.joinable())
            worker.join();
    }

private:
    // Held throughout, so that no controller goes while its worker is being stopped.
    static void stopAll()
    {
        RunningWorkers& self = instance();
        std::lock_guard lock(self.m_mutex);
        // The controllers are stopped one after another, and each may take up to the 20 s limit of
        // EndThreadAtExit.
        for (CAcquisitionController* controller : self.m_controllers)
            controller->EndThreadAtExit();
        self.m_controllers.clear();
    }

    std::mutex m_mutex;
    std::set<CAcquisitionController*> m_controllers;
    std::once_flag m_exitHook;
};

// The commands in which the module may be without power. SetCommand wakes the module on the way
// from one of these to another command, and endPass records a pass at rest by the same test.
bool isRestingCommand(EngineCommand command)
{
    return command == EngineCommand::Idle || command == EngineCommand::Suspended || command == EngineCommand::Exit;
}

// Copies the bytes because the summary's fields are packed at odd offsets, where a float may not
// be written through a pointer. Callers name T outright: it decides how many bytes of the record
// are written.
template <class T>
void put(std::uint8_t* record, std::size_t offset, T value)
{
    std::memcpy(record + offset, &value, sizeof value);
}

} // namespace

// The notifier is given the member m_clock, as the parameter has been moved from; m_clock must
// therefore be declared before m_notifier in the class. Of the four usage records, Start opens 1
// for every operation, 2 for a fitted laser and 3 for the locator.
CAcquisitionController::CAcquisitionController(std::shared_ptr<EngineClock> clock)
    : m_clock(std::move(clock)),
      m_usage{CUsageLogRecord({0, 172, 0, 0}), CUsageLogRecord({0, 420, 185, 0}), CUsageLogRecord({0, 130, 0, 0}),
          CUsageLogRecord({0, 0, 0, 50})},
      m_notifier(*m_clock),
      m_transfer(kTransferWords)
{
}

CAcquisitionController::~CAcquisitionController()
{
    if (m_thread.joinable()) {
        m_command = EngineCommand::Exit;
        m_resume.notify_all();
        RunningWorkers::instance().join(this, m_thread);
    }
    for (auto& record : m_usage) {
        try {
            record.Close();
        } catch (const ComError&) {
            // Teardown goes on whatever the platform answers.
        }
    }
    // Each indicator has its own try, so a failure on one still lets the others be switched off.
    for (int index : {0, 1, 2}) {
        try {
            SetLaserEmissionIndicator(index, false);
        } catch (const ComError&) {
        }
    }
}

void CAcquisitionController::SetLink(std::unique_ptr<CModuleBus> link)
{
    m_link = std::move(link);
}

void CAcquisitionController::OpenUsageRecord(int index)
{
    m_usage[index].Open(GetModuleId());
}

void CAcquisitionController::CloseUsageRecord(int index)
{
    m_usage[index].Close();
}

// Returns false without a link, when the image cannot be read and when it does not decode. In
// these cases the calibration already held stays in force, since m_calibration is assigned only
// after a successful decode; the identity block, however, is read straight into its member.
bool CAcquisitionController::ReadCalibration()
{
    if (!m_link)
        return false;
    std::uint8_t saved = 0;
    ReadRegister(3, saved);
    m_link->ReadInfoBlock(m_identityBlock.data(), m_identityBlock.size());
    WriteRegister(3, saved);

    ReadRegister(3, saved);
    std::array<std::uint8_t, kImageSize> image{};
    // Register 3 is put back before the result is looked at, so it has its former value after a
    // failed read too.
    const bool read = m_link->ReadCalibrationImage(image.data(), image.size());
    WriteRegister(3, saved);
    if (!read)
        return false;
    auto record = CalibrationRecord::decode(image, GetModuleId());
    if (!record)
        return false;
    m_calibration = *record;
    m_identity = CalibrationRecord::decodeIdentity(m_identityBlock);
    m_assembler.SetCalibration(&m_calibration);
    m_calibrationLoaded = true;
    return true;
}

// ---------------------------------------------------------------- thread and commands

EngineStatus CAcquisitionController::StartThread(bool startInitialisation)
{
    // A second call changes nothing: the worker goes on with its command, and startInitialisation
    // has no effect.
    if (m_thread.joinable())
        return status::kThreadStarted;
    m_command = startInitialisation ? EngineCommand::Initialization : EngineCommand::NotStarted;
    try {
        m_thread = std::thread(&CAcquisitionController::threadMain, this);
    } catch (const std::system_error&) {
        return status::kThreadNotCreated;
    }
    RunningWorkers::instance().add(this);
    return status::kThreadStarted;
}

// Waits for the worker to end while this thread's queue is served, so that a notification the
// worker sends (and waits on) is handled. After 20 s the worker is waited for all the same: it uses
// the controller's members, and every wait of the worker returns once the command is Exit.
void CAcquisitionController::StopThread()
{
    requestExit();
    if (m_thread.joinable()) {
        const DWORD begin = GetTickCount();
        // The unsigned difference stays right when the tick count wraps: from 0xFFFFFF00 to
        // 0x00000100 it gives 512.
        while (!m_threadEnded && GetTickCount() - begin < 20000) {
            MSG msg;
            while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
            }
            Sleep(1);
        }
        RunningWorkers::instance().join(this, m_thread);
    }
    // Done after the join, when the worker can no longer be using the registers. A failure is
    // swallowed, as the module may already be out of reach.
    if (m_powered && !m_keepPowered) {
        try {
            PowerDown();
        } catch (const ComError&) {
        }
    }
}

// At the end of the process: the queue is not served (the module's apartment still runs), and a
// worker that does not end within the limit is left to the process's end.
void CAcquisitionController::EndThreadAtExit()
{
    requestExit();
    const DWORD begin = GetTickCount();
    while (!m_threadEnded && GetTickCount() - begin < 20000)
        Sleep(1);
    if (m_threadEnded)
        m_thread.join();
}

// Exit waits on m_stopLock for an idle pass in progress, so it does not come between that pass's
// power-down and its change to Suspended. Exit is final, because SetCommand accepts nothing after
// it.
void CAcquisitionController::requestExit()
{
    m_stopRequested = true;
    {
        std::lock_guard stop(m_stopLock);
        SetCommand(EngineCommand::Exit);
    }
    m_resume.notify_all();
}

void CAcquisitionController::threadMain(CAcquisitionController* self)
{
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    for (;;) {
        // Read once for the whole pass. The command may change while it runs, yet the error
        // handling and the record of resting passes must refer to the one that was run.
        const EngineCommand command = self->m_command.load();
        if (command == EngineCommand::Exit || command == EngineCommand::NotStarted)
            break;
        const std::uint64_t pass = self->beginPass();
        self->m_clock->sleep(1);
        try {
            self->runCommand(command);
        } catch (const ComError& error) {
            self->endOperationAfterError(command, error);
        } catch (...) {
            self->endOperationAfterError(command, ComError(E_UNEXPECTED));
        }
        self->endPass(pass, isRestingCommand(command));
    }
    CoUninitialize();
    {
        // The flag is set under the mutex WaitForPass waits with; otherwise a waiter between its
        // check and its sleep could miss the last wake-up. It comes after CoUninitialize because
        // StopThread takes it to mean that the worker's work is over.
        std::lock_guard lock(self->m_passMutex);
        self->m_threadEnded = true;
        self->m_passEnded.notify_all();
    }
}

// Notes how many requests had come when the pass began; endPass marks just these as served. If the
// count is 3 here and a fourth comes during the pass, 3 are served, the counts differ, and
// suspendWorker does not go to sleep on the fourth.
std::uint64_t CAcquisitionController::beginPass()
{
    std::lock_guard lock(m_passMutex);
    m_passRequestsSeen = m_passRequests.load();
    return ++m_passesBegun;
}

void CAcquisitionController::endPass(std::uint64_t pass, bool atRest)
{
    std::lock_guard lock(m_passMutex);
    m_passRequestsServed = m_passRequestsSeen;
    m_lastEndedPass = pass;
    if (atRest)
        m_lastRestingPass = pass;
    m_passEnded.notify_all();
}

// Waits for the end of a pass begun after the call; one already under way does not count. With 7
// passes begun, pass 8 or a later one must end, and with atRest it must have run a resting
// command. True also when there is no worker or it has ended; false after two minutes.
bool CAcquisitionController::WaitForPass(bool atRest)
{
    if (!m_thread.joinable())
        return true;
    std::unique_lock lock(m_passMutex);
    const std::uint64_t before = m_passesBegun;
    ++m_passRequests;
    lock.unlock();
    {
        // Notifying under m_suspendMutex closes the gap between the worker's check of the request
        // count and its sleep. The pass mutex is released first, so the two are not held together
        // here.
        std::lock_guard suspend(m_suspendMutex);
        m_resume.notify_all();
    }
    lock.lock();
    return m_passEnded.wait_for(lock, std::chrono::minutes(2),
        [&] { return m_threadEnded.load() || (atRest ? m_lastRestingPass : m_lastEndedPass) > before; });
}

void CAcquisitionController::runCommand(EngineCommand command)
{
    // New settings are taken over here and not in mid-pass, so one round uses the same wavelength,
    // range and pulse from programming to assembly.
    adoptSelection();
    switch (command) {
    case EngineCommand::Initialization: return Initialise();
    case EngineCommand::Idle: return IdleHousekeeping();
    case EngineCommand::Suspended: return suspendWorker();
    case EngineCommand::AutoSettings: return AutoSettingsStep();
    case EngineCommand::DuveAcquisition: return DuveRound();
    case EngineCommand::Locator: return LocatorStep();
    case EngineCommand::LaserSource: return LaserSourceStep();
    case EngineCommand::FirstConnectorCheck: return FirstConnectorCheck();
    case EngineCommand::Start: return StartCommand();
    default: return;
    }
}

// A register access that failed on the worker ends what was running, as its own end would, after
// the error has been reported to the apartment. A start that came meanwhile goes on: the end is void.
void CAcquisitionController::endOperationAfterError(EngineCommand command, const ComError& error)
{
    if (exitRequested())
        return;
    reportPlatformError(error);
    const auto kind = static_cast<EngineOperation>(m_operation.load());
    auto quietly = [](auto&& step) {
        try {
            step();
        } catch (const ComError&) {
        }
    };
    // Housekeeping failed, so the module is taken to be without power and laser, and no register
    // is touched. Suspended keeps the worker from running into the same error pass after pass; the
    // next working command finds m_powered false and wakes the module.
    if (command == EngineCommand::Idle || command == EngineCommand::Suspended) {
        std::lock_guard lock(m_commandLock);
        if (m_command.load() != command)
            return;
        m_laserLeftOn = false;
        m_powered = false;
        SetCommand(EngineCommand::Suspended);
        return;
    }
    if (command == EngineCommand::Locator)
        m_locatorState = 0;
    m_sourceNeedsProgramming = true;
    // If the command is no longer the failed one, a newer one has taken over: neither the
    // indicator nor the client is told of an end.
    if (!SetCommandIf(command, EngineCommand::Idle))
        return;
    switch (command) {
    case EngineCommand::Initialization:
        m_notifier.Post(notification::kInitFailed, status::kRegisterAccess, 0);
        return;
    case EngineCommand::AutoSettings:
        // Switching the indicator may fail like the access before it. The error is swallowed so
        // that the notification still goes out and the client does not wait for it in vain.
        quietly([&] { SetLaserEmissionIndicator(0, false); });
        m_notifier.Post(notification::kAutoSettingsNoResult, 0, 0);
        return;
    case EngineCommand::FirstConnectorCheck:
        quietly([&] { SetLaserEmissionIndicator(0, false); });
        m_notifier.Post(notification::kConnectorCheckFailed, 0, 0);
        return;
    case EngineCommand::Locator:
        quietly([&] { SetLaserEmissionIndicator(2, false); });
        m_notifier.Post(notification::kOperationEnded, 0, 0);
        return;
    // Reached for Start, DuveAcquisition and LaserSource. A failed Start may have been meant for
    // the locator, so the operation, not the command, decides between indicator 2 and indicator 0.
    default: {
        const bool locator = kind == EngineOperation::LocatorSteady || kind == EngineOperation::LocatorBlink;
        quietly([&] { SetLaserEmissionIndicator(locator ? 2 : 0, false); });
        m_notifier.Post(notification::kOperationEnded, m_operation.load(), 0);
    }
    }
}

// Sent and not posted: the error information goes out as a bare pointer, which has to stay valid
// until the receiver has handled it. The worker is held up meanwhile, which is why StopThread goes
// on serving the queue.
void CAcquisitionController::reportPlatformError(const ComError& error)
{
    m_notifier.Send(notification::kPlatformCallFailed, static_cast<WPARAM>(static_cast<std::uint32_t>(error.code())),
        reinterpret_cast<LPARAM>(error.errorInfo()));
}

// Changes the command under m_commandLock unless Exit has been set. The first look, without the
// lock, spares a caller the wait; the second, under it, is the one that counts.
void CAcquisitionController::SetCommand(EngineCommand command)
{
    if (m_command.load() == EngineCommand::Exit)
        return;
    std::lock_guard lock(m_commandLock);
    const EngineCommand old = m_command.load();
    if (old == EngineCommand::Exit)
        return;
    // The module is woken on the calling thread before the command is stored. If a register access
    // throws here, the old command stays and the worker does not begin work on a sleeping module.
    if (isRestingCommand(old) && !isRestingCommand(command) && !m_powered)
        wakeUp();
    m_command = command;
    // Tells IdleHousekeeping to count its delays anew from the next idle pass.
    m_commandChanged = true;
    if ((old == EngineCommand::Suspended && command != EngineCommand::Suspended) || command == EngineCommand::Exit) {
        std::lock_guard suspend(m_suspendMutex);
        m_resume.notify_all();
    }
}

// Compares and sets in one step, so a command given meanwhile is not overwritten. SetCommand takes
// m_commandLock again while it is held here, so that lock must be recursive.
bool CAcquisitionController::SetCommandIf(EngineCommand expected, EngineCommand command)
{
    std::lock_guard lock(m_commandLock);
    if (m_command.load() != expected)
        return false;
    SetCommand(command);
    return true;
}

// Bit 0x80 of register 7 stays cleared while power comes up and the bias converter is loaded, and
// is set once both are done.
void CAcquisitionController::wakeUp()
{
    ClearBits(7, 0x80);
    PowerUp();
    LoadBiasConverter(4095);
    SetBits(7, 0x80);
    m_clock->sleep(2);
}

void CAcquisitionController::suspendWorker()
{
    std::unique_lock lock(m_suspendMutex);
    // Sleeps without a time limit. Besides a new command, a pass request not yet served ends the
    // wait, so that WaitForPass gets its pass from a suspended worker too.
    m_resume.wait(lock, [&] {
        return m_command.load() != EngineCommand::Suspended || m_passRequests.load() != m_passRequestsServed.load();
    });
}

// Just kSuccess lets the acquisition go on. Light in the fibre has its own notification; any other
// result is posted as a failure with its status. The caller ends the acquisition.
bool CAcquisitionController::liveFibreCheckPassed()
{
    const EngineStatus result = timedLiveFibreTest();
    if (result == status::kLightInFibre)
        m_notifier.Post(notification::kLightDetected, 0, 0);
    else if (result != status::kSuccess)
        m_notifier.Post(notification::kOperationFailed, result, 0);
    return result == status::kSuccess;
}

// Whatever error the platform gives is reported in full but returned as kNotEnoughPower, the one
// failure Initialise passes on with kInitFailed.
EngineStatus CAcquisitionController::openUsageOrReport(int index)
{
    try {
        m_usage[index].Open(GetModuleId());
        return status::kSuccess;
    } catch (const ComError& error) {
        reportPlatformError(error);
        SetCommand(EngineCommand::Idle);
        return status::kNotEnoughPower;
    }
}

// ---------------------------------------------------------------- initialisation

void CAcquisitionController::Initialise()
{
    if (m_calibration.modelNumber >= 150) {
        m_usage[1].SetAmounts({30, 218, 226, 0});
        m_usage[2].SetAmounts({500, 0, 0, 0});
    }
    EngineStatus result = openUsageOrReport(1);
    if (result == status::kSuccess && m_calibration.laserFitted[0])
        result = openUsageOrReport(2);
    if (result != status::kSuccess) {
        // Without it the module class would wait for the end of its initialisation for ever.
        m_notifier.Post(notification::kInitFailed, result, 0);
        return;
    }
    m_notifier.Post(notification::kInitProgress, 0, 0);
    wakeUp();

    m_assembler.SetCalibration(&m_calibration);
    {
        std::lock_guard timer(m_timerLock);
        // Calibration seconds become clock ticks, 1000 to the second: 30 gives 30000. A laser-off
        // delay of 0 turns the automatic switch-off off instead of making it immediate.
        m_timer.powerDownDelay = DWORD(m_calibration.powerDownDelay) * 1000;
        m_timer.laserOffDelay = DWORD(m_calibration.laserOffDelay) * 1000;
        m_timer.laserOffEnabled = m_calibration.laserOffDelay != 0;
    }
    // Replaces the low four bits and keeps the high four: 0xA7 with a nibble of 0x3 becomes 0xA3.
    WriteRegister(10, static_cast<std::uint8_t>((Read(10) & 0xF0) | m_decimationNibble));
    {
        std::lock_guard lock(m_settingsLock);
        m_selection.wavelength = m_calibration.defaultSlot;
        m_wavelength = m_calibration.defaultSlot;
    }
    SelectSource(m_wavelength);

    result = status::kSuccess;
    if (m_runSelfTest)
        result = RunSelfTest();
    // Idle is set before the end is posted. A client that starts as soon as it hears of the
    // success would otherwise have its Start overwritten by this Idle.
    SetCommand(EngineCommand::Idle);
    m_notifier.Post(notification::kInitProgress, 100, 0);
    if (result == status::kSuccess)
        m_notifier.Post(notification::kInitSucceeded, 0, 0);
}

// ---------------------------------------------------------------- operations of the apartment

bool CAcquisitionController::SetOperation(std::uint16_t kind)
{
    if (kind > kHighestOperation)
        return false;
    m_operation = kind;
    return true;
}

// Leaves the wanted settings for the worker to adopt at its next pass. Settings equal to the
// current selection are accepted at once and do not restart a running acquisition; an invalid
// combination changes nothing.
bool CAcquisitionController::SelectSettings(int wavelength, int range, int pulse)
{
    const SettingsSelection wanted{wavelength, range, pulse};
    std::lock_guard lock(m_settingsLock);
    if (wanted == m_selection)
        return true;
    if (!m_calibration.isValidPulse(wavelength, range, pulse))
        return false;
    m_selection = wanted;
    m_selectionChanged = true;
    // The flag makes a round that is waiting for data abort its cycle, so the new settings need
    // not wait for the old measurement to finish.
    if (m_command.load() == EngineCommand::DuveAcquisition)
        m_restart = true;
    return true;
}

void CAcquisitionController::adoptSelection()
{
    std::lock_guard lock(m_settingsLock);
    if (!m_selectionChanged)
        return;
    m_selectionChanged = false;
    m_wavelength = m_selection.wavelength;
    m_range = m_selection.range;
    m_pulse = m_selection.pulse;
    // m_range is an index; the length behind it decides. Below 240000 the clock is 20 MHz, from
    // 240000 on 10 MHz.
    m_parameters.clock = m_calibration.range(m_range) < 240000 ? 20000000 : 10000000;
}

SettingsSelection CAcquisitionController::selection()
{
    std::lock_guard lock(m_settingsLock);
    return m_selection;
}

// The limit also chooses the mode: from 5 s on rounds are averaged, below that they are not, and a
// change of mode restarts the acquisition. The value is taken as unsigned, so -1 counts as 65535
// s.
void CAcquisitionController::SetTimeLimit(std::int16_t seconds)
{
    const std::uint16_t s = static_cast<std::uint16_t>(seconds);
    const bool shortLimit = s < 5;
    if (!m_averaging && !shortLimit) {
        m_restart = true;
        m_averaging = true;
        resetAcquisitionStart();
    } else if (m_averaging && shortLimit) {
        m_restart = true;
        m_averaging = false;
    }
    std::lock_guard lock(m_timerLock);
    // A running average that has already lasted as long as the new limit gets a limit of 0:
    // lowered to 20 s after 30 s, it has no time left and ends with the present round.
    if (m_averaging && !shortLimit && m_command.load() == EngineCommand::DuveAcquisition
        && elapsedSinceStart() / 1000 >= s) {
        m_timer.limit = 0;
        return;
    }
    m_timer.limit = DWORD(s) * 1000;
}

EngineStatus CAcquisitionController::SetAverageCount(std::uint32_t count)
{
    if (!m_calibration.isReduced())
        return status::kAverageCountRefused;
    if (count > 131072)
        return status::kAverageCountTooLarge;
    // The count is rounded to a power of two on the logarithmic scale: 1000 gives log2 = 9.97, so
    // exponent 10 and 1024 shots. Zero is kept as -1, which leaves the choice to
    // ComputeRoundParameters.
    m_requestedAveragingExponent = count == 0 ? -1 : static_cast<int>(std::lround(std::log2(double(count))));
    return status::kSuccess;
}

// The worker resets its own acquisition state when it takes the start (StartCommand).
EngineStatus CAcquisitionController::Start()
{
    const auto kind = static_cast<EngineOperation>(m_operation.load());
    const bool locator = kind == EngineOperation::LocatorSteady || kind == EngineOperation::LocatorBlink;
    // An idle pass that is powering the module down ends first: the start then wakes it again.
    std::lock_guard command(m_commandLock);
    // Opening a record may throw. The error then goes to the caller before the indicator or the
    // command has been touched.
    m_usage[1].Open(GetModuleId());
    if (locator)
        m_usage[3].Open(GetModuleId());
    else if (m_calibration.laserFitted[selection().wavelength])
        m_usage[2].Open(GetModuleId());
    SetLaserEmissionIndicator(locator ? 2 : 0, true);
    // Cleared before the command is set: a stop left over from the last run must not end this one,
    // while a stop that comes after Start must count.
    m_stopRequested = false;
    // Held from here, the time left of the last run is not read meanwhile.
    if (kind == EngineOperation::DuveAcquisition)
        holdAcquisitionStart(!m_calibration.isReduced());
    SetCommand(EngineCommand::Start);
    return status::kSuccess;
}

// Sets a flag and returns without waiting. DuveRound looks at it while it waits for data and again
// at the end of the round, and clears it when it acts on it.
EngineStatus CAcquisitionController::RequestStop()
{
    m_stopRequested = true;
    return status::kSuccess;
}

void CAcquisitionController::resetAcquisitionStart()
{
    std::lock_guard lock(m_timerLock);
    m_timer.start = m_clock->tick();
    m_timer.held = false;
}

// Until the first round of an acquisition begins its time stands still: the round starts it
// again, and the time left would jump back.
void CAcquisitionController::holdAcquisitionStart(bool checkAhead)
{
    std::lock_guard lock(m_timerLock);
    m_timer.held = true;
    m_timer.heldSince = m_clock->tick();
    // The length of the last check stands in for the one to come. Without a check ahead nothing is
    // added to the time left.
    m_timer.checkAhead = checkAhead ? m_lastLiveFibreTest : 0;
}

EngineStatus CAcquisitionController::timedLiveFibreTest()
{
    const DWORD began = m_clock->tick();
    const EngineStatus result = LiveFibreTest();
    std::lock_guard lock(m_timerLock);
    // Kept whatever the test found, since holdAcquisitionStart needs how long it took, not its
    // result. If the test throws, the earlier duration stays.
    m_lastLiveFibreTest = elapsedTicks(m_clock->tick(), began);
    return result;
}

// Reads the timer without locking, so callers must hold m_timerLock. While the start is held no
// time has passed.
DWORD CAcquisitionController::elapsedSinceStart()
{
    return m_timer.held ? 0 : elapsedTicks(m_clock->tick(), m_timer.start);
}

std::uint16_t CAcquisitionController::GetTimeLimitSeconds()
{
    std::lock_guard lock(m_timerLock);
    return static_cast<std::uint16_t>(m_timer.limit / 1000);
}

std::uint16_t CAcquisitionController::GetRemainingSeconds()
{
    std::lock_guard lock(m_timerLock);
    const DWORD limit = m_timer.limit / 1000;
    // Held, the check's time still to come counts (whole seconds, up), so that the time left runs
    // down through the check instead of standing at the limit.
    if (m_timer.held) {
        // With a limit of 30 s, a check expected to take 2500 ticks and 800 gone, 1700 are ahead,
        // rounded up to 2 s: the time left is 32. Once the check has taken longer than expected,
        // it stands at 30.
        const DWORD checked = elapsedTicks(m_clock->tick(), m_timer.heldSince);
        const DWORD ahead = m_timer.checkAhead > checked ? m_timer.checkAhead - checked : 0;
        return static_cast<std::uint16_t>(std::min<DWORD>(limit + (ahead + 999) / 1000, 0xFFFF));
    }
    // Elapsed time is cut to whole seconds, so of a 30 s limit 1 s is still left at 29.9 s, and 0
    // is reached at 30 s, not before.
    const DWORD elapsed = elapsedSinceStart() / 1000;
    return static_cast<std::uint16_t>(elapsed < limit ? limit - elapsed : 0);
}

std::uint16_t CAcquisitionController::GetElapsedSeconds()
{
    if (!m_averaging)
        return 1;
    std::lock_guard lock(m_timerLock);
    return static_cast<std::uint16_t>(elapsedSinceStart() / 1000);
}

// ---------------------------------------------------------------- the worker's commands

void CAcquisitionController::StartCommand()
{
    m_liveFibreCheckPending = !m_calibration.isReduced();
    m_progress = {};
    m_offset = 2048;
    m_firstRound = true;
    // DuveRound evaluates a noise block left from the round before. One from an earlier run would
    // give this run a reference measured with other settings.
    m_noiseBlockData.clear();
    m_noiseBlockNoise.clear();
    if (!m_powered) {
        ClearBits(7, 0x80);
        PowerUp();
        LoadBiasConverter(4095);
        m_clock->sleep(2);
        SetBits(7, 0x80);
        m_clock->sleep(2);
    }
    const auto kind = static_cast<EngineOperation>(m_operation.load());
    if (kind == EngineOperation::LocatorSteady || kind == EngineOperation::LocatorBlink) {
        // A start while the locator shines begins its drive again: an end it was heading for is void.
        m_locatorState = 0;
        resetAcquisitionStart();
        SetCommand(EngineCommand::Locator);
        return;
    }
    // The first-connector check measures with the laser too: it is switched on as for the others.
    const bool fitted = m_calibration.laserFitted[m_wavelength];
    // m_laserIndex is the laser chosen last. On a change the old one goes off, unless power is to
    // be kept, before the new one comes on; the range test covers an index that stands for no
    // laser.
    if (m_wavelength != m_laserIndex) {
        if (m_laserIndex >= 0 && m_laserIndex < 4 && !m_keepPowered)
            SetLaser(m_laserIndex, false);
        if (fitted) {
            SetLaser(m_wavelength, true);
            m_laserLeftOn = !m_calibration.isReduced();
        }
        m_laserIndex = m_wavelength;
    } else if (fitted && !m_laserLeftOn) {
        // With the wavelength unchanged, a laser still shining from the last run is left alone. It
        // is switched on again once housekeeping has put it out, and at each start on a reduced
        // model, where m_laserLeftOn stays false.
        SetLaser(m_wavelength, true);
        m_laserLeftOn = !m_calibration.isReduced();
    }
    // A DUVE acquisition's time is held from its start until its first round.
    if (kind != EngineOperation::DuveAcquisition)
        resetAcquisitionStart();
    // A source restarted with another modulation while it shines must be programmed anew.
    m_sourceNeedsProgramming = true;
    switch (kind) {
    case EngineOperation::DuveAcquisition: return SetCommand(EngineCommand::DuveAcquisition);
    case EngineOperation::LaserSource2kHz:
    case EngineOperation::LaserSourceCw:
    case EngineOperation::LaserSource1kHz:
        return SetCommand(EngineCommand::LaserSource);
    case EngineOperation::AutoSettings: return SetCommand(EngineCommand::AutoSettings);
    case EngineOperation::FirstConnectorCheck: return SetCommand(EngineCommand::FirstConnectorCheck);
    default: return SetCommand(EngineCommand::Idle);
    }
}

// Returns the length to measure, not an index. Reduced models use 650 and 1650 for indices 1 and
// 2. The others measure at least 1250, so a range of 500 is measured as 1250 and DuveRound drops
// the surplus samples.
int CAcquisitionController::rangeIndexMeasured(int rangeIndex) const
{
    std::uint32_t length = m_calibration.range(rangeIndex);
    if (m_calibration.isReduced()) {
        if (rangeIndex == 1)
            return 650;
        if (rangeIndex == 2)
            return 1650;
        return int(length);
    }
    return int(std::max<std::uint32_t>(length, 1250));
}

// Works out one round: 2^k interleaved phases, 2^m shots and the lengths of the parts of a shot.
// The clock is not set here; adoptSelection has chosen it with the range.
void CAcquisitionController::ComputeRoundParameters(bool firstRound)
{
    const auto& c = m_calibration;
    const bool reduced = c.isReduced();
    const bool averaging = m_averaging;
    const int length = rangeIndexMeasured(m_range);
    AcquisitionParameters& p = m_parameters;
    if (averaging || reduced) {
        p.k = c.averagingInterleave(std::uint32_t(length));
    } else {
        p.k = length <= 1250 ? 4 : length <= 2500 ? 3 : length <= 5000 ? 2 : length <= 10000 ? 1 : 0;
    }
    const auto& setting = c.setting(m_pulse, m_wavelength);
    if (reduced) {
        const int requested = m_requestedAveragingExponent;
        p.m = requested >= 0 ? requested : (length <= 5000 ? 10 : 8);
    } else if (averaging) {
        p.m = length <= 1250 ? 5 : length <= 2500 ? 7 : length <= 5000 ? 8 : length <= 10000 ? 9
            : length <= 30000 ? 10 : length <= 80000 ? 11 : length <= 160000 ? 10 : length <= 260000 ? 9 : 8;
        // A short first round brings a result sooner. For a length of 20000, m is 10 and falls to
        // 6 in the first round, 64 shots instead of 1024; the floor below keeps short ranges from
        // going under 4 or 6.
        if (firstRound)
            p.m = std::max(p.m - 4, 0);
        p.m = std::max(p.m, length > 1250 ? 6 : 4);
    } else {
        const double t = length > 160000 ? 0.075 : 0.15;
        const double r = std::max(double(length), 1000.0 * setting.repetitionA);
        // n is the number of shots that fit into t seconds. For a length of 20000 with k = 0 and
        // repetitionA up to 20, 0.15 s gives n = 770 and an exponent of 9.59. Its fraction is
        // below 0.6, so it is rounded down to 9, which is 512 shots.
        const double n = std::trunc(t / (std::ldexp(1.0, p.k) * 2 * r * 4.87003578989302e-9) + 0.5);
        const double exponent = std::log2(std::max(n, 1.0));
        p.m = static_cast<int>(exponent - std::floor(exponent) >= 0.6 ? std::ceil(exponent) : std::floor(exponent));
        p.m = std::max(p.m, 5);
        if (length >= 80000)
            p.m = 4;
    }
    p.points = length / 5;
    p.pre = reduced ? 50 : 256;
    p.noise = reduced ? 640 : averaging ? 1024 : 256;
    p.gap = 0;
    p.delay = 0;
    p.tail = 1;
    if (reduced)
        return;
    const int a = 200 * setting.repetitionA;
    const int b = 200 * setting.repetitionB;
    int c2 = a;
    if (averaging && m_progress.reference > 0)
        c2 = p.noise + p.pre + static_cast<int>(400 * m_progress.reference);
    // Keeps the shot between b and a: a reference found by the noise block may shorten it, but not
    // below b. With a = 2000, b = 1000 and a reference of 1.0, c2 is 1024 + 256 + 400 = 1680. For
    // 250 points 1530 are used, which leaves a tail of 150.
    const int minimumShot = c2 < b ? b : std::min(c2, a);
    const int used = p.pre + p.noise + p.gap + p.delay + p.points;
    p.tail = std::max(minimumShot - used, 0);
}

// Runs one round per pass: program, measure, read, assemble, then decide whether to go on. The
// worker comes back here as long as the command stays. m_restart, set at any point, makes the rest
// of the round void, and the next pass begins with a first round.
void CAcquisitionController::DuveRound()
{
    m_notifier.Post(notification::kActivityTick, 0, 0);
    const auto kind = m_operation.load();
    // A client may start again as soon as light or a failure is reported: the end is then void.
    auto endAcquisition = [&](WPARAM wParam) {
        if (!SetCommandIf(EngineCommand::DuveAcquisition, EngineCommand::Idle))
            return;
        SetLaserEmissionIndicator(0, false);
        m_notifier.Post(notification::kOperationEnded, wParam, 0);
    };

    if (m_liveFibreCheckPending && !m_restart) {
        if (!liveFibreCheckPassed()) {
            endAcquisition(0);
            return;
        }
        m_liveFibreCheckPending = false;
    }
    if (m_firstRound || m_restart) {
        m_firstRound = true;
        // A restart drops what has been assembled so far and counts the time from here, which also
        // releases the start held since Start.
        m_gainKind = m_assembler.StartGainKind(m_pulse, m_wavelength, m_averaging);
        m_progress = {};
        resetAcquisitionStart();
        std::lock_guard lock(m_settingsLock);
        m_restart = false;
    }

    const bool averaging = m_averaging;
    ComputeRoundParameters(m_firstRound);
    const AcquisitionParameters round = m_parameters;
    ConfigureGain(m_pulse, m_wavelength, false);
    ProgramPulse(m_pulse, m_wavelength);
    ProgramSequencer(round);
    ProgramAveraging(round.m, round.k);
    ProgramDither(averaging, m_firstRound);

    if (!m_restart) {
        SelectSource(m_wavelength);
        StartCycle();
        // The block measured in the first round is evaluated while the next cycle is already
        // running, so the computing costs no measuring time. An end of 300 gives a reference of
        // 1.5, which ComputeRoundParameters turns back into 600 points of shot length.
        if (!m_noiseBlockData.empty() && averaging) {
            const auto end = m_assembler.NoiseBlockEnd(m_noiseBlockData, m_noiseBlockNoise, m_noiseBlockPulse,
                m_wavelength);
            m_progress.reference = static_cast<float>(end * 0.005);
        }
        m_noiseBlockData.clear();
        m_noiseBlockNoise.clear();
        const DWORD cycleStart = m_clock->tick();
        while (!IsDataReady()) {
            // On exit the round is left at once, with neither an abort nor a notification.
            if (exitRequested())
                return;
            // A cycle that gives no data within 12 s is given up and measured again.
            if (elapsedTicks(m_clock->tick(), cycleStart) > 12000)
                m_restart = true;
            if (m_stopRequested) {
                m_stopRequested = false;
                AbortCycle();
                endAcquisition(kind);
                m_restart = true;
                return;
            }
            if (m_restart) {
                // The cycle is ended before leaving the loop, because the next pass programs the
                // sequencer anew.
                if (IsCycleRunning())
                    AbortCycle();
                break;
            }
            m_clock->sleep(1);
        }
    }

    const int phases = 1 << round.k;
    // Each phase contributes all its points: a length of 1250 has 250 points, and with k = 4 there
    // are 16 phases, so 4000 samples.
    const std::uint32_t total = std::uint32_t(round.points) * phases;
    std::vector<std::uint32_t> data(total);
    std::vector<std::uint32_t> noise(round.noise);
    bool noiseBlock = false;
    if (!m_restart) {
        m_notifier.Post(notification::kActivityTick, 0, 0);
        ReadAcquisitionMemory(data.data(), total, phases, noise.data(), std::uint32_t(noise.size()),
            round.clock == 20000000);
    }
    if (!m_restart) {
        const auto& setting = m_calibration.setting(m_pulse, m_wavelength);
        // The start delay counts in 1/511 of a point and is turned into interleaved samples to
        // skip: 1022 with 16 phases skips 32. The cap keeps total - offset from going below zero.
        const std::uint32_t offset = std::min<std::uint32_t>(setting.startDelay * std::uint32_t(phases) / 511, total);
        std::uint32_t usable = total - offset;
        // At 10 MHz a sample lasts twice as long, so half of them cover the same range.
        if (round.clock != 20000000)
            usable /= 2;
        m_notifier.Post(notification::kActivityTick, 0, 0);
        const int width = m_calibration.pulse(m_pulse);
        // The second argument is the measured length in thousands, since 200 points of 5 make
        // 1000. The block is started before the round is assembled, so that the module measures
        // while ProcessRound computes; it is collected afterwards.
        if (m_assembler.NoiseBlockWanted(width, double(total) / 200.0 / phases, averaging) && m_firstRound) {
            if (auto setup = ProgramNoiseBlock()) {
                m_noiseBlockPulse = setup->pulse;
                noiseBlock = true;
                m_noiseBlockData.assign(setup->points, 0);
                m_noiseBlockNoise.assign(1024, 0);
                StartCycle();
            }
        }
        // Short ranges were measured over 1250, so the samples beyond the real range are cut off:
        // for 500 with 16 phases 1600 of the 4000 remain. These ranges run at 20 MHz, so the
        // halving above does not apply to them.
        if (!m_calibration.isReduced() && m_calibration.range(m_range) < 1200)
            usable = std::min<std::uint32_t>(std::uint32_t(phases) * (m_calibration.range(m_range) / 5), total - offset);
        if (!m_restart) {
            AssemblyRound assembly;
            assembly.data = std::span<const std::uint32_t>(data).subspan(offset, usable);
            assembly.noise = noise;
            assembly.gainKind = m_gainKind;
            assembly.pulseWidth = width * 1e-9;
            // Interleaving divides the clock period by the phases: 16 phases at 20 MHz give 3.125
            // ns.
            assembly.samplingPeriod = 1.0 / (double(phases) * round.clock);
            assembly.firstRound = m_firstRound;
            assembly.pulse = m_pulse;
            assembly.slot = m_wavelength;
            assembly.shots = 1u << round.m;
            assembly.phases = phases;
            assembly.averaging = averaging;
            assembly.delay = round.delay;
            m_assembler.ProcessRound(assembly, m_progress);
        }
        if (noiseBlock) {
            if (WaitDataReady(5)) {
                ReadAcquisitionMemory(m_noiseBlockData.data(), std::uint32_t(m_noiseBlockData.size()), 1,
                    m_noiseBlockNoise.data(), 1024, true);
            } else {
                m_noiseBlockData.clear();
                m_noiseBlockNoise.clear();
                // Without the block the round has no reference to pass on, so the acquisition
                // begins again.
                m_restart = true;
            }
        }
        m_notifier.Post(notification::kActivityTick, 0, 0);
        const int usedKind = m_gainKind;
        // ProcessRound has chosen the gain for the next round; the gain just used is kept for the
        // decision about the end below.
        m_gainKind = m_progress.nextGainKind;
        m_lastRoundKind = usedKind;
    }

    const bool answers = ProbeModule();
    if (!m_restart && answers)
        m_notifier.Post(notification::kNewData, 0, 0);
    const std::uint16_t remaining = GetRemainingSeconds();
    const bool reduced = m_calibration.isReduced();
    // On a reduced model, a normal-gain round that asks for low gain next is followed by that
    // round even if the time is up or just one round was wanted.
    const bool holdForLow = reduced && m_lastRoundKind == kNormalGain && m_progress.nextGainKind == kLowGain;
    if (!answers || (averaging && remaining == 0 && !holdForLow) || (reduced && !averaging && !holdForLow)) {
        endAcquisition(kind);
        return;
    }
    if (m_stopRequested) {
        m_stopRequested = false;
        AbortCycle();
        endAcquisition(0);
        return;
    }
    if (!m_restart)
        m_firstRound = false;
}

// The whole pass holds the command lock: a start waits until the module is either still powered
// and idle or powered down and suspended, never caught half way.
void CAcquisitionController::IdleHousekeeping()
{
    // Taken in the same order as in requestExit, stop lock before command lock, so the two cannot
    // block each other.
    std::lock_guard stop(m_stopLock);
    std::lock_guard command(m_commandLock);
    // Looked at again under the locks, because a start may have come since the worker read the
    // command.
    if (m_command.load() != EngineCommand::Idle)
        return;
    DWORD sinceActivity = 0;
    {
        std::lock_guard timer(m_timerLock);
        if (m_commandChanged.exchange(false))
            m_timer.activityReference = m_clock->tick();
        sinceActivity = elapsedTicks(m_clock->tick(), m_timer.activityReference);
    }
    // While the laser is on, the module is not powered down. Both delays count from the same
    // moment: with 60 s for the laser and 30 s for the power, the power goes in the pass after the
    // laser has gone out.
    if (m_laserLeftOn) {
        if (m_timer.laserOffEnabled && sinceActivity >= m_timer.laserOffDelay) {
            SetLaser(m_wavelength, false);
            m_laserLeftOn = false;
        }
        return;
    }
    const bool idle = !m_calibration.isReduced() && sinceActivity >= m_timer.powerDownDelay;
    if (idle && !m_keepPowered) {
        PowerDown();
        m_powered = false;
    }
    // With m_keepPowered the worker is suspended as well, but the module keeps its power. Reduced
    // models do not get here, as idle stays false for them.
    if (idle)
        SetCommand(EngineCommand::Suspended);
}

// ---------------------------------------------------------------- results

double CAcquisitionController::SamplingPeriod() const
{
    return m_assembler.SamplingPeriod();
}

// Uses the selection the apartment made last, which the worker may not have adopted yet.
double CAcquisitionController::DisplayRange()
{
    const auto selected = selection();
    return m_calibration.setting(selected.pulse, selected.wavelength).displayRange;
}

double CAcquisitionController::SaturationLevel()
{
    const auto selected = selection();
    return m_assembler.SaturationLevel(kLowGain, selected.pulse, selected.wavelength);
}

double CAcquisitionController::ExpectedInjection()
{
    const auto selected = selection();
    return m_calibration.setting(selected.pulse, selected.wavelength).expectedInjection;
}

// Writes a packed record: the caller provides kSummarySize bytes, which must be at least 112, as
// the last field is a float at 0x6C. Clearing it first gives any byte without a field a fixed
// value. The offsets are the format, so a field keeps both its place and its width.
void CAcquisitionController::FillSummary(std::uint8_t* record)
{
    std::memset(record, 0, kSummarySize);
    const auto& c = m_calibration;
    // One copy taken under the lock, so that range, pulse and wavelength in the record belong
    // together even if the selection changes meanwhile.
    const auto selected = selection();
    const int p = selected.pulse;
    const int w = selected.wavelength;
    const auto& s = c.setting(p, w);
    const double normalNoise = m_assembler.NoiseLevel(kNormalGain);
    put<std::uint16_t>(record, 0x00, c.modelNumber);
    put<float>(record, 0x02, float(c.range(selected.range)));
    put<float>(record, 0x06, float(c.pulse(p)));
    put<float>(record, 0x0A, float(c.wavelength(w)));
    put<float>(record, 0x0E, s.expectedInjection);
    put<float>(record, 0x12, s.summaryLevel);
    put<float>(record, 0x16, float(m_assembler.SaturationLevel(kLowGain, p, w)));
    put<std::uint16_t>(record, 0x1A, static_cast<std::uint16_t>(m_assembler.GetRawSampleCount()));
    put<float>(record, 0x1C, float(m_assembler.SamplingPeriod()));
    put<float>(record, 0x20, float(normalNoise));
    put<std::int32_t>(record, 0x24, static_cast<std::int32_t>(m_assembler.TotalShots()));
    put<std::int32_t>(record, 0x28, GetElapsedSeconds());
    put<float>(record, 0x2C, c.injectionCorrection[w]);
    put<float>(record, 0x30, s.reflection[1]);
    put<std::int32_t>(record, 0x34, 0);
    put<std::uint8_t>(record, 0x38, c.fibreCode);
    put<float>(record, 0x39, s.reflection[0]);
    put<float>(record, 0x3D, s.reflection[2]);
    put<std::uint16_t>(record, 0x41, m_assembler.HighStitchIndex());
    put<float>(record, 0x43, float(m_assembler.SaturationLevel(kNormalGain, p, w)));
    put<float>(record, 0x47, float(m_assembler.SaturationLevel(kHighGain, p, w)));
    put<float>(record, 0x4B, c.summaryE[w]);
    put<float>(record, 0x4F, float(m_assembler.NoiseLevel(kLowGain)));
    put<float>(record, 0x53, float(m_assembler.NoiseLevel(kHighGain)));
    put<std::uint16_t>(record, 0x57, m_assembler.LowStitchIndex());
    put<std::uint16_t>(record, 0x59, s.startDelay);
    put<float>(record, 0x5B, c.summaryF[w]);
    put<float>(record, 0x5F, c.summaryG[w]);
    put<float>(record, 0x63, c.laserCheckOffset);
    put<float>(record, 0x67, 0.0f);
    put<std::uint8_t>(record, 0x6B, 2);
    put<float>(record, 0x6C, c.summaryH[w]);
}

} // namespace module_orca
