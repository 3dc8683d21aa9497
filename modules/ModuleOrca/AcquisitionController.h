#pragma once
// The engine of the older module family's controller: it drives one module through the platform's
// module bus with one worker thread that runs a command loop (initialisation with self-test, DUVE
// acquisition rounds, automatic settings, first-connector check, laser source and locator). The
// module class calls its operations from its apartment; the worker reports back only as window
// messages to the module class's hidden window (EngineNotifier).
//
// Every operation returns a 16-bit status (3101 success). Register access errors raised on the
// worker end the operation in progress with an error notification; they never leave the thread.
//
// Threads: the apartment's calls (any client thread, under the module object's lock) and the
// worker. The settings a client selects are taken over by the worker at the start of each pass of
// its loop; the time limit is kept under the timer lock, the kind and the flags are atomic; what
// the worker measures reaches the clients through the assembler's published readings. Lock order:
// stop, command, then settings or timer, then a usage record, the indicators or the register lock.

#include "modules/ModuleOrca/CalibrationRecord.h"
#include "modules/ModuleOrca/EngineClock.h"
#include "modules/ModuleOrca/EngineNotifier.h"
#include "modules/ModuleOrca/EngineTypes.h"
#include "modules/ModuleOrca/ModuleBus.h"
#include "modules/ModuleOrca/TraceAssembler.h"
#include "modules/ModuleOrca/UsageLogRecord.h"
#include "platform/com/ComError.h"

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace module_orca {

inline constexpr std::size_t kSummarySize = 160;
inline constexpr std::size_t kTransferWords = 262140 / 4;

// The sequencer and averaging programme of one measurement.
struct AcquisitionParameters {
    int k = 0;                  // 2^k interleaved phases
    int m = 0;                  // 2^m shots summed per round
    int pre = 0;
    int noise = 0;
    int gap = 0;
    int delay = 0;
    int points = 0;             // per phase
    int tail = 0;
    std::uint32_t clock = 20000000;
};

// The wavelength, range and pulse indices a client selected.
struct SettingsSelection {
    int wavelength = 0;
    int range = 0;
    int pulse = 0;
    bool operator==(const SettingsSelection&) const = default;
};

class CAcquisitionTimer {
public:
    DWORD activityReference = 0;
    DWORD laserOffDelay = 30000;
    bool laserOffEnabled = true;
    DWORD powerDownDelay = 60000;
    DWORD limit = 0;
    DWORD start = 0;
    // An acquisition's time runs from its first round: the live-fibre check before it does not count.
    bool held = false;
    // Meanwhile the time left counts the check too, as long as the last one took from `heldSince`.
    DWORD heldSince = 0;
    DWORD checkAhead = 0;
};

class CAcquisitionController {
public:
    explicit CAcquisitionController(std::shared_ptr<EngineClock> clock = std::make_shared<SystemEngineClock>());
    ~CAcquisitionController();
    CAcquisitionController(const CAcquisitionController&) = delete;
    CAcquisitionController& operator=(const CAcquisitionController&) = delete;

    // --- binding (apartment thread)
    void SetLink(std::unique_ptr<CModuleBus> link);
    bool HasLink() const { return m_link != nullptr; }
    CModuleBus* link() { return m_link.get(); }
    void SetNotifierWindow(HWND window) { m_notifier.setWindow(window); }
    void SetKeepPowered(bool keep) { m_keepPowered = keep; }
    void SetSkipLightChecks(bool skip) { m_skipLightChecks = skip; }
    // Usage records 0 (presence) and 1 (power) opened at binding; raises the platform's error.
    void OpenUsageRecord(int index);
    void CloseUsageRecord(int index);
    bool IsUsageRecordOpen(int index) { return m_usage[index].isOpen(); }

    bool ReadCalibration();
    bool HasCalibration() const { return m_calibrationLoaded; }
    const CalibrationRecord& calibration() const { return m_calibration; }
    const IdentityBlock& identity() const { return m_identity; }
    bool HasLocator() const { return m_link && m_calibrationLoaded && m_calibration.locatorFitted; }

    // --- operations (apartment thread)
    EngineStatus StartThread(bool startInitialisation);
    void StopThread();
    // Stops the worker of a controller never released when the process ends (any thread).
    void EndThreadAtExit();
    void SetRunSelfTest(bool run) { m_runSelfTest = run; }
    bool SetOperation(std::uint16_t kind);
    bool SelectSettings(int wavelength, int range, int pulse);
    void SetTimeLimit(std::int16_t seconds);
    void SetAveraging(bool averaging) { m_averaging = averaging; }
    EngineStatus SetAverageCount(std::uint32_t count);
    EngineStatus Start();
    EngineStatus RequestStop();
    std::uint16_t GetTimeLimitSeconds();
    std::uint16_t GetRemainingSeconds();
    std::uint16_t GetElapsedSeconds();
    std::uint16_t GetModuleId() const { return m_link ? m_link->GetModuleId() : 0; }
    // Returns once a pass of the worker begun after the call has ended, so that whatever the
    // passes up to it posted has been posted; `atRest`: a pass with nothing running (idle,
    // suspended), the operation asked for having ended. At once without a worker; false after two
    // minutes without it (a hang).
    bool WaitForPass(bool atRest);
    bool IsValidRange(int slot, int range) const { return m_calibration.isValidRange(slot, range, std::nullopt); }
    bool IsValidPulse(int slot, int range, int pulse) const { return m_calibration.isValidPulse(slot, range, pulse); }

    // --- results (apartment thread, any time)
    SettingsSelection selection();
    void FillSummary(std::uint8_t* record);
    std::size_t GetRawSampleCount() const { return m_assembler.GetRawSampleCount(); }
    std::size_t CopyRawSamples(std::uint16_t* buffer, std::size_t count) const
    {
        return m_assembler.CopyRawSamples(buffer, count);
    }
    double NoiseFloorRms() const { return m_assembler.NoiseFloorRms(); }
    double SamplingPeriod() const;
    double DisplayRange();
    double SaturationLevel();
    double ExpectedInjection();

    // --- register access and hardware programming (worker; public for the hardware tests)
    EngineStatus WriteRegister(std::uint32_t reg, std::uint8_t value);
    EngineStatus WriteRegisterWord(std::uint32_t reg, std::uint16_t value);
    EngineStatus ReadRegister(std::uint32_t reg, std::uint8_t& value);
    std::uint8_t Read(std::uint32_t reg);
    EngineStatus SetBits(std::uint32_t reg, std::uint8_t mask);
    EngineStatus ClearBits(std::uint32_t reg, std::uint8_t mask);
    EngineStatus PowerUp();
    void PowerDown();
    int LoadBiasConverter(int value);
    EngineStatus SetOffsetConverter(int value);
    EngineStatus SetGainCode(std::uint8_t code);
    EngineStatus ConfigureGain(int pulse, int slot, bool verify);
    EngineStatus SetLaser(int slot, bool on);
    EngineStatus SelectSource(int slot);
    void ProgramPulse(int pulse, int slot);
    void ProgramSequencer(const AcquisitionParameters& p);
    void ProgramAveraging(int m, int k);
    void ProgramDither(bool apply, bool seed);
    EngineStatus StartCycle();
    EngineStatus AbortCycle();
    bool IsCycleRunning();
    bool IsDataReady();
    bool WaitDataReady(int seconds);
    void FlushCycle();
    void ResetFrontEnd();
    bool ProbeModule();
    bool ReadAcquisitionMemory(std::uint32_t* data, std::uint32_t dataCount, int phases, std::uint32_t* noise,
        std::uint32_t noiseCount, bool clock20MHz);
    void SetLaserEmissionIndicator(int index, bool on);
    EngineStatus OffsetCalibration();
    EngineStatus RunSelfTest();
    EngineStatus RegisterTest();
    EngineStatus LiveFibreTest();
    // The live-fibre test, its length kept for the time left of the next acquisition.
    EngineStatus timedLiveFibreTest();
    EngineStatus GainCodeSweep();
    EngineStatus LaserCheck(int slot);
    void ComputeRoundParameters(bool firstRound);
    void SetGainKind(int kind) { m_gainKind = kind; }
    void SetPreviousPulseWidth(int ns) { m_previousPulseWidth = ns; }

private:
    // --- worker
    static void threadMain(CAcquisitionController* self);
    void requestExit();
    void runCommand(EngineCommand command);
    // Takes over the selection the clients changed since the last pass.
    void adoptSelection();
    void endOperationAfterError(EngineCommand command, const ComError& error);
    void SetCommand(EngineCommand command);
    // Changes the command only while it is still `expected`; false when a start came first.
    bool SetCommandIf(EngineCommand expected, EngineCommand command);
    void wakeUp();
    // The worker's passes, numbered; the end of one answers the waits that began before it.
    std::uint64_t beginPass();
    void endPass(std::uint64_t pass, bool atRest);
    void Initialise();
    void StartCommand();
    void DuveRound();
    void IdleHousekeeping();
    void suspendWorker();
    void AutoSettingsStep();
    void finishAutoSettings(unsigned message, WPARAM wParam, LPARAM lParam);
    void AutoSettingsAnalysis();
    void FirstConnectorCheck();
    bool ConnectorAnalysis(const std::vector<float>& trace, int pulse, int k);
    struct NoiseBlockSetup {
        int pulse = 0;
        std::uint32_t points = 0;
    };
    std::optional<NoiseBlockSetup> ProgramNoiseBlock();
    EngineStatus ConfigureGainWithRetry(int pulse, int slot);
    void LocatorStep();
    void LaserSourceStep();
    void ProgramSource(AcquisitionParameters& record);
    void Blink(AcquisitionParameters& record);
    void Burst(AcquisitionParameters& record);
    // `stopped`: by a stop request rather than by the end of its time.
    void endLightSource(bool stopped);
    EngineStatus openUsageOrReport(int index);
    // The live-fibre test at the start of an operation; light (3212) or a failure (3218) is posted.
    bool liveFibreCheckPassed();
    void reportPlatformError(const ComError& error);

    bool exitRequested() const { return m_command.load() == EngineCommand::Exit; }
    void resetAcquisitionStart();
    // Held, the time left counts the live-fibre check to come as long as the last one took.
    void holdAcquisitionStart(bool checkAhead);
    DWORD elapsedSinceStart();
    int rangeIndexMeasured(int rangeIndex) const;

    std::shared_ptr<EngineClock> m_clock;
    std::array<CUsageLogRecord, 4> m_usage;
    CTraceAssembler m_assembler;
    CalibrationRecord m_calibration;
    IdentityBlock m_identity;
    std::array<std::uint8_t, kIdentitySize> m_identityBlock{};
    bool m_calibrationLoaded = false;
    std::unique_ptr<CModuleBus> m_link;
    CEngineNotifier m_notifier;
    CAcquisitionTimer m_timer;
    AcquisitionProgress m_progress;
    int m_gainKind = kNormalGain;

    // The clients' selection (settings lock) and the worker's own copy of it.
    SettingsSelection m_selection;
    bool m_selectionChanged = false;
    int m_wavelength = 0;
    int m_range = 0;
    int m_pulse = 0;
    int m_laserIndex = -1; // the wavelength whose laser the start step last switched on
    AcquisitionParameters m_parameters;
    int m_offset = 2048;
    std::atomic<int> m_requestedAveragingExponent{-1};
    int m_previousPulseWidth = 0;
    std::uint8_t m_decimationNibble = 6;

    std::atomic<EngineCommand> m_command{EngineCommand::NotStarted};
    std::atomic<bool> m_commandChanged{false};
    std::atomic<std::uint16_t> m_operation{0};

    std::atomic<bool> m_powered{false};
    bool m_keepPowered = false;
    bool m_skipLightChecks = false;
    std::atomic<bool> m_stopRequested{false};
    std::atomic<bool> m_restart{false};
    bool m_firstRound = true;
    bool m_liveFibreCheckPending = false;
    bool m_laserLeftOn = false;
    std::atomic<bool> m_averaging{true};
    bool m_runSelfTest = false;
    int m_lastRoundKind = kNormalGain;
    int m_autoPulse = 0;
    std::atomic<bool> m_threadEnded{false};
    std::vector<std::uint32_t> m_noiseBlockData;
    std::vector<std::uint32_t> m_noiseBlockNoise;
    int m_noiseBlockPulse = -1;

    int m_locatorState = 0;
    DWORD m_locatorStart = 0;
    DWORD m_locatorLimit = 3600;
    bool m_sourceNeedsProgramming = true;
    DWORD m_sourceBurstTick = 0;
    DWORD m_previousPoll = 0;
    std::mutex m_indicatorLock;
    std::array<bool, 3> m_indicator{};

    std::vector<std::uint32_t> m_transfer;

    std::recursive_mutex m_commandLock;
    std::recursive_mutex m_registerLock;
    std::recursive_mutex m_settingsLock;
    std::recursive_mutex m_timerLock;
    // How long the last live-fibre test took, in ms (timer lock).
    DWORD m_lastLiveFibreTest = 0;
    std::recursive_mutex m_stopLock;

    std::mutex m_suspendMutex;
    std::condition_variable m_resume;
    std::thread m_thread;

    // The passes begun, the last ended and the last ended at rest (pass lock); the waits for a
    // pass asked for, as many as the worker had seen when its pass began, and as many as the last
    // ended pass had seen (served by it). A suspended pass ends while any wait is not yet served:
    // a wait asked during the pass before is served by this one.
    std::uint64_t m_passesBegun = 0;
    std::uint64_t m_lastEndedPass = 0;
    std::uint64_t m_lastRestingPass = 0;
    std::atomic<std::uint64_t> m_passRequests{0};
    std::uint64_t m_passRequestsSeen = 0;
    std::atomic<std::uint64_t> m_passRequestsServed {0};
    std::mutex m_passMutex;
    std::condition_variable m_passEnded;
};

} // namespace module_orca
