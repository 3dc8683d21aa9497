#pragma once
// The acquisition engine of one newer-family module: its context, register bus and map, laser,
// source and locator control, acquisition hardware and event queue; Initialize with the start-up
// checks and the initialisation thread; the module states; power switching, usage records and
// the power-management thread; and the operations the module class calls one by one, each in
// the same frame (wait for the bus, take the engine lock, check the state, act, restore).

#include "modules/ModuleOrcaD/engine/AcquisitionSettings.h"
#include "modules/ModuleOrcaD/engine/CAcquisitionHardware.h"
#include "modules/ModuleOrcaD/engine/CEepromVersionTable.h"
#include "modules/ModuleOrcaD/engine/CEventQueue.h"
#include "modules/ModuleOrcaD/engine/CLaserControl.h"
#include "modules/ModuleOrcaD/engine/CModuleContext.h"
#include "modules/ModuleOrcaD/engine/CModuleRegisters.h"
#include "modules/ModuleOrcaD/engine/CRegisterBus.h"
#include "modules/ModuleOrcaD/engine/CSequence.h"
#include "modules/ModuleOrcaD/engine/CUsageRecord.h"
#include "modules/ModuleOrcaD/engine/ITraceGenerator.h"

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>

namespace module_orcad {

class CDuveModule {
public:
    explicit CDuveModule(std::shared_ptr<modulebus::Clock> clock);
    ~CDuveModule();
    CDuveModule(const CDuveModule&) = delete;
    CDuveModule& operator=(const CDuveModule&) = delete;

    void Initialize(SHORT a, SHORT b, SHORT c, SHORT d, IEngineEvents* sink);
    void GetLocation(SHORT& a, SHORT& b, SHORT& c, SHORT& d);
    LONG GetModuleState();
    bool GetLights();
    void SetLights(bool on);
    void SetStartupMode(bool strict) { m_strictStartup = strict; }
    bool GetPowerManagement() const { return m_powerManagement; }
    void SetPowerManagement(bool on);
    void Lock() { m_context.Lock().lock(); }
    void Unlock() { m_context.Lock().unlock(); }
    CTraceData& GetTraceData() { return m_context.TraceData; }
    CIdentification& GetIdentification() { return m_context.Identification; }
    CCalibration& GetCalibration() { return m_context.Calibration; }
    CModuleRegisters& GetRegisters();
    void UpdateVfl();
    // The idle event, for callers that wait for the end of start-up.
    modulebus::ClockEvent& IdleEvent() { return m_context.IdleEvent(); }

    // Settings and their lists.
    void RestoreDefaultConfig();
    void Settings(double wavelength, double range, double pulse);
    void Settings_2(double wavelength, double range, double pulse, LONG fiberCode);
    CAcquisitionSettings GetSettings();
    void SetTime(LONG seconds);
    void SetNumberOfAverages(LONG averages);
    void SetAcquisitionOffset(double metres);
    void SetCustomNumberOfPhases(LONG phases, LONG addedSamples);
    void SetCustomRepetitionPeriod(double seconds);
    void SetSamplingResolutionOption(LONG option);
    std::vector<double> GetWavelengths();
    std::vector<double> GetRanges();
    std::vector<double> GetPulses();
    std::vector<double> ValidRanges(double wavelength);
    std::vector<double> ValidPulses(double wavelength, double range);
    RangeLimit RangeLimits(double wavelength, double pulse);

    // Measurements, each on a sequence thread of its own. Stop waits for that thread outside the
    // engine lock; notify false (restarts, teardown) ends it without AcquisitionCompleted.
    void StartAcquisition();
    // The trace must outlive the measurement.
    void StartCloneAcquisition(const CTraceData* trace);
    void Stop(bool notify);
    // For tests asserting that nothing more comes: returns once the measurement's thread has ended
    // and what it posted has been delivered; false on a hang (two minutes).
    bool DeliverPendingEvents();
    void StartFirstConnectorCheck();
    void StartAutoSettings();
    LONG GetTimeRemaining();
    LONG GetTimeElapsed();
    // Where the sequences get their trace generators; set before the first measurement.
    void SetTraceGeneratorFactory(TraceGeneratorFactory factory);

    // Settings one by one and the acquisition options. The setters of the mode, the high
    // resolution and the real-time reflectance restart a running acquisition when it depends on them.
    double GetWavelength();
    double GetRange();
    double GetPulse();
    LONG GetFiberCode();
    LONG GetTime();
    LONG GetRealTimeModeAcquisitionTime();
    void SetRealTimeModeAcquisitionTime(LONG seconds);
    LONG GetNumberOfAverages();
    LONG GetMode();
    void SetMode(LONG mode);
    bool GetHighResolution();
    void SetHighResolution(bool on);
    bool GetAccurateReflectanceInRealTime();
    void SetAccurateReflectanceInRealTime(bool on);
    double GetAcquisitionOffset();
    LONG GetGainModeOption();
    void SetGainModeOption(LONG option);
    LONG GetCustomGainMode();
    void SetCustomGainMode(LONG gainMode);
    LONG GetRepetitionPeriodOption();
    void SetRepetitionPeriodOption(LONG option);
    bool GetNumericFilter();
    void SetNumericFilter(bool on);
    double GetConnectorLoss();
    void SetConnectorLoss(double loss);
    double GetEndOfFiberDefinition();
    void SetEndOfFiberDefinition(double loss);
    bool GetLaserDithering();
    void SetLaserDithering(bool on);
    bool GetTailingCorrection();
    void SetTailingCorrection(bool on);
    double GetCustomRepetitionPeriod();
    LONG GetSamplingResolutionOption();
    LONG GetCustomNumberOfPhases();
    LONG GetCustomNumberOfAddedSamples();
    // Metres; with the minimum fibre length flag, minus the calibrated internal fibre length.
    double GetOutputConnectorOffset(bool minimumFiberLength);
    void SetOutputConnectorOffset(bool minimumFiberLength, double metres);
    bool GetSortPhases() const { return m_SortPhases; }
    void SetSortPhases(bool on) { m_SortPhases = on; }
    bool GetSaveAllAcquisition() const { return m_SaveAllAcquisition; }
    void SetSaveAllAcquisition(bool on);

    // Receiver.
    double ReadApdTemperature(BYTE apd);
    double ReadModuleTemperature();
    void SetApdPower(bool on);
    bool GetApdPower();
    void SetApdGain(BYTE apd, double gain);
    void SetVApd(BYTE apd, double volts);
    void SetApdTemperature(BYTE apd, double celsius);
    void GetApdGain(BYTE& apd, double& gain);
    double ReadApdOpticalPower(BYTE apd);
    double AdjustAmplificationChainOffset(BYTE apd, double gain, BYTE tz, BYTE vamp);
    // The receiver-chain conversions of the calibration bench: calibration values only, answered
    // in every state once the module has been initialised.
    double ConvertApdPowerToFpgaLsb(BYTE apd, double gain, BYTE tz, BYTE vamp, double watts);
    double ConvertVampInvToApdPower(BYTE apd, double gain, BYTE tz, BYTE vamp, double volts);
    double ConvertDbDuveToApdPower(double levelDb, double wavelength, double pulse, LONG gainMode);

    // Laser, source and locator.
    void StartPWM(double wavelength, double width, double laserDutyCycle, double modulation, double modulationDutyCycle);
    void StopPWM();
    double GetVlasMax();
    // The laser current (A) and voltage (V) the calibration expects for a pulsor and pulse width,
    // without dithering.
    double GetExpectedIop(BYTE pulsorPosition, double width);
    double GetExpectedVlas(BYTE pulsorPosition, double width);
    void StartSourceMode();
    void StopSourceMode();
    void SetLaserWavelength(double wavelength);
    void SetLaserModulation(bool on, double frequency);
    void SetLaserBlinkModulation(bool on, double frequency);
    bool IsVflPresent();
    bool GetVflState();
    void StartVfl(bool calibrated);
    void StopVfl();
    void SetVflModulation(bool on, double frequency);
    void GetFpgaVersion(BYTE& major, BYTE& minor, BYTE& revision, BYTE& build);

    // Calibration memory and tests.
    void ReadCalibration();
    void WriteCalibration() { WriteCalibrationLastVersion(false); }
    void WriteCalibrationLastVersion(bool latest);
    void WriteCalibrationVersion(int version);
    void SetCalibration(const CCalibration& calibration);
    void WriteCalibrationEepromTestPatern();
    bool ReadCalibrationEepromTestPatern();
    void PerformModuleRegistersTest();
    bool PerformModuleMemoryTest();

    CAcquisitionHardware& Hardware();
    CLaserControl& Laser();

private:
    using EngineLock = std::unique_lock<std::recursive_mutex>;

    EngineLock EnterLock() { return EngineLock(m_context.Lock()); }
    void WaitBusReady();
    void CheckIdle();
    void CheckAvailable();
    void CheckState(bool idleOnly);
    // One setting read, and one written while no operation runs, under the engine lock.
    template <class T>
    T ReadSetting(T CAcquisitionSettings::*setting)
    {
        auto lock = EnterLock();
        return m_context.Settings.*setting;
    }
    template <class T>
    void WriteIdleSetting(T CAcquisitionSettings::*setting, T value)
    {
        auto lock = EnterLock();
        CheckIdle();
        m_context.Settings.*setting = value;
    }
    template <class Body>
    auto WithState(LONG busy, LONG after, Body body);

    void CreateObjects(BYTE a, BYTE b, BYTE c, BYTE d, IEngineEvents* sink);
    void PowerUp(bool force);
    void PowerDown();
    bool IsPowered();
    bool HasAmplifierControl();
    void PowerUpAmplifier();
    void PowerDownAmplifier();
    bool IsAmplifierPowered();
    void ProgramDacDividers();
    void InitializeHardware();
    void SetupUsageRecords();
    void StartPowerManagement();
    void StopPowerManagement();
    void PowerManagementBody();
    bool PowerManagementRound();
    void ReadIdentification();
    void LoadCalibration();
    void InitializeBody();
    void SelectPulsor(double wavelength);
    void EndCoolerRecords();
    void BeginReceiverRecords();
    void StartSource();
    void Teardown();
    void PrepareHardware(double wavelength, double pulse, bool dithering);
    void DeleteSequence();
    void StartStandardSequence();
    void StartCloneSequence(const CTraceData& trace);
    // Stores a setting, restarting the acquisition around the store when `restart` holds.
    void StoreOrRestart(EngineLock& lock, bool restart, const std::function<void()>& store);
    TraceGeneratorFactory GeneratorFactory();

    std::shared_ptr<modulebus::Clock> m_clock;
    CModuleContext m_context;
    std::thread m_threadInit;
    std::thread m_threadPowerManagement;
    modulebus::ClockEvent m_closePowerManagement{modulebus::ClockEvent::Reset::Manual};
    CEventQueue* m_queue = nullptr;
    std::unique_ptr<CRegisterBus> m_bus;
    std::unique_ptr<CModuleRegisters> m_registers;
    std::unique_ptr<CLaserControl> m_laser;
    std::unique_ptr<CAcquisitionHardware> m_hardware;
    std::unique_ptr<CDuveSource> m_source;
    std::unique_ptr<CDuveVfl> m_vfl;
    // Flags that the module class reads and sets without the engine lock.
    std::atomic<bool> m_strictStartup{true};
    std::array<CUsageRecord, 10> m_usage;
    std::atomic<bool> m_powerManagement{true};
    USHORT m_plid = 0;
    CEepromVersionTable m_asRead;
    CEepromVersionTable m_savedAsRead;
    std::unique_ptr<CSequence> m_sequence;
    double m_OutputConnectorOffset = 0.0;
    std::atomic<bool> m_SaveAllAcquisition{false};
    std::atomic<bool> m_SortPhases{false};
    TraceGeneratorFactory m_traceGeneratorFactory;
};

} // namespace module_orcad
