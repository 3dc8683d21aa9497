#pragma once
// Holds an APD at a requested gain: reads its temperature, computes the bias DAC code from the
// calibration's codes by temperature, drives the APD cooler toward its target and writes the
// bias DAC, then repeats on its own thread at the APD's monitoring period for as long as the APD
// is powered. Its lock comes after the engine lock and before the bus lock.

#include "modules/ModuleOrcaD/CCalibration.h"
#include "modules/ModuleOrcaD/engine/CEventQueue.h"
#include "modules/ModuleOrcaD/engine/CRegisterBus.h"

#include <mutex>
#include <thread>

namespace module_orcad {

class CApdGainAdjuster {
public:
    CApdGainAdjuster(CEventQueue& queue, CRegisterBus& bus, const CCalibration& calibration);
    ~CApdGainAdjuster();
    CApdGainAdjuster(const CApdGainAdjuster&) = delete;
    CApdGainAdjuster& operator=(const CApdGainAdjuster&) = delete;

    void StartApdGain();
    void StopApdGain();
    void SetApdGain(BYTE position, double gain, bool toTarget);
    void GetApdGain(BYTE& position, double& gain);
    bool IsPowered();
    double ReadApdTemperature(BYTE position);
    double ReadBuiltInApdTemperature();
    void SetApdTemperature(BYTE position, double celsius);
    double GetLastApdTemperature();
    double GetLastBuiltInTemperature();
    void PowerCycleApd();
    void StopThread();
    DWORD Period();

    // The bias DAC code for a gain entry at a temperature, by the calibration's codes.
    static double DacCodeOf(const CApd& apd, const CApdGain& gain, double celsius, double c0, double c1);
    static double ThermistorDacCode(const CThermistor& thermistor, double celsius, int bits);

private:
    using Lock = std::unique_lock<std::recursive_mutex>;

    void Adjust(BYTE position, double gain, bool toTarget);
    void SelectApdAndScale(const CApd& apd);
    double ReadBuiltIn();
    double ReadThermistor(const CThermistor& thermistor);
    double ReadTemperatureLocked(BYTE position, double& builtIn);
    void CheckRange(double celsius);
    void ScaleOf(const CApd& apd, double& c0, double& c1) const;
    void ThreadBody();

    CEventQueue& m_queue;
    CRegisterBus& m_bus;
    const CCalibration& m_calibration;
    std::thread m_thread;
    modulebus::ClockEvent m_stop{modulebus::ClockEvent::Reset::Manual};
    modulebus::ClockEvent m_adjustApd{modulebus::ClockEvent::Reset::Manual};
    modulebus::ClockEvent m_adjusted{modulebus::ClockEvent::Reset::Automatic};
    BYTE m_position = 0;
    double m_gain = 0.0;
    bool m_toTarget = false;
    DWORD m_period = 2000;
    ULONG m_lastTick = 0;
    bool m_adjustedOnce = false;
    double m_lastTemperature = 0.0;
    double m_lastBuiltIn = 0.0;
    bool m_powered = false;
    std::recursive_mutex m_lock;
};

} // namespace module_orcad
