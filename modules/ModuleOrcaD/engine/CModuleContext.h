#pragma once
// What the engine knows of its module: the engine lock, the module state with its idle event,
// the identification and calibration, the last result, and the acquisition settings.

#include "modules/ModuleOrcaD/CCalibration.h"
#include "modules/ModuleOrcaD/CIdentification.h"
#include "modules/ModuleOrcaD/engine/CTraceData.h"
#include "platform/modulebus/ClockWaits.h"

#include <atomic>
#include <memory>
#include <mutex>

namespace module_orcad {

enum ModuleState : LONG {
    kStateIdle = 0,
    kStateInitializing = 1,
    kStateDefective = 2,
    kStateNotInitialized = 3,
    kStateDisconnected = 4,
    kStateAcquiring = 5,
    kStateSource = 6,
    kStateFirstConnectorCheck = 7,
    kStateAutoSettings = 8,
    kStateCalibrationMemory = 9,
};

// The acquisition settings and options with their construction values.
struct CAcquisitionSettings {
    double Wavelength = 0.0;
    double Range = 0.0;
    double RangeTime = 0.0;
    double Pulse = 0.0;
    LONG LaserFiberCode = 0;
    LONG FiberCode = 0;
    double AcquisitionOffset = 0.0;
    double OffsetTime = 0.0;
    LONG Time = 15;
    LONG RealTimeAcquisitionTime = 0;
    LONG Mode = 0;
    bool HighResolution = false;
    bool NumericFilter = true;
    LONG NumberOfAverages = 512;
    LONG GainModeOption = 0;
    LONG CustomGainMode = 1;
    LONG RepetitionPeriodOption = 0;
    double CustomRepetitionPeriod = 0.001;
    double EndOfFiberDefinition = 5.0;
    double ConnectorLoss = 2.5;
    bool LaserDithering = true;
    LONG SamplingResolutionOption = 0;
    LONG CustomNumberOfPhases = 1;
    LONG CustomNumberOfAddedSamples = 1;
    bool AccurateReflectanceInRealTime = false;
    bool TailingCorrection = true;
    double SourceWavelength = 0.0;
    bool SourceModulation = false;
    double SourceModulationFrequency = 2000.0;
    bool SourceBlink = false;
    double SourceBlinkFrequency = 1.0;
    bool VflModulation = false;
    double VflModulationFrequency = 1.0;
};

class CModuleContext {
public:
    static constexpr double kGroupIndex = 1.468;
    static constexpr double kHelixFactor = 0.0;

    explicit CModuleContext(std::shared_ptr<modulebus::Clock> clock) : m_clock(std::move(clock)) { }

    std::recursive_mutex& Lock() { return m_lock; }
    LONG State() const { return m_state; }
    // 0 sets the idle event and remembers when; any other state resets it.
    void SetState(LONG state);
    // The busy states entered directly, with the idle event reset.
    void EnterBusyState(LONG state);
    modulebus::ClockEvent& IdleEvent() { return m_idle; }
    ULONG LastIdleTick() const { return m_lastIdleTick; }
    modulebus::Clock& Clock() const { return *m_clock; }

    CIdentification Identification;
    CCalibration Calibration;
    CTraceData TraceData;
    CAcquisitionSettings Settings;
    bool Lights = true;

private:
    std::shared_ptr<modulebus::Clock> m_clock;
    std::recursive_mutex m_lock;
    std::atomic<LONG> m_state{kStateNotInitialized};
    modulebus::ClockEvent m_idle{modulebus::ClockEvent::Reset::Manual};
    std::atomic<ULONG> m_lastIdleTick{0};
};

} // namespace module_orcad
