#pragma once
// The module's light emitters: pulser and pulse width, the laser supply (VLAS) and its DAC with
// the laser dither, the laser coolers with their temperature dithering thread, continuous pulse
// generation (PWM), the fault locator output and the laser-emission indications to the platform.
// Callers hold the engine lock; the threads of the source, the locator and the dithering call it
// without.

#include "modules/ModuleOrcaD/CCalibration.h"
#include "modules/ModuleOrcaD/engine/CEventQueue.h"
#include "modules/ModuleOrcaD/engine/CRegisterBus.h"

#include <thread>

namespace module_orcad {

class CLaserControl {
public:
    CLaserControl(CEventQueue& queue, CRegisterBus& bus, const CCalibration& calibration)
        : m_queue(queue), m_bus(bus), m_calibration(calibration) { }
    ~CLaserControl();
    CLaserControl(const CLaserControl&) = delete;
    CLaserControl& operator=(const CLaserControl&) = delete;

    void SetPulse(double wavelength, double width);
    void PulserOff();
    void SwitchLaserOn(double wavelength, double width, bool dither);
    void SwitchLaserOnForSource(double wavelength);
    void StartPwm(double wavelength, double width, double laserDutyCycle, double modulation, double modulationDutyCycle);
    void StartSourceModulation(double wavelength, double modulation);
    void StopPwm();
    void VlasOff();
    void AllLasersOff();
    bool GetVlasOn() { return m_bus.GetVlasOn(); }
    bool AnyLaserTecOn();
    double GetVlasMax() const;
    double GetExpectedIop(const CPulsor& pulsor, double width, bool dither) const;
    double GetExpectedVlas(const CPulsor& pulsor, double width, bool dither) const;
    void GetLaserDitherStep(double wavelength, double width, ULONG& step, ULONG& count);
    bool SetLaserDither(double wavelength, double width, ULONG steps);
    bool SetVlasForDither(double wavelength, double width);
    void SetVlasDac(USHORT code);
    void SwitchVflOn(bool calibratedOnly);
    void SwitchVflOff();
    void IndicateLaserEmission(bool on);
    void IndicateVflEmission(bool on);

private:
    void SetLaserTemperature(const CPulsor& pulsor, double celsius);
    void StartDithering(const CPulsor& pulsor);
    void StopDithering();
    void DitherLimits(const CPulsor& pulsor, double width, ULONG& low, ULONG& high) const;
    void Indicate(BYTE& last, bool on);

    CEventQueue& m_queue;
    CRegisterBus& m_bus;
    const CCalibration& m_calibration;
    BYTE m_laserEmission = 0xFF;
    BYTE m_vflEmission = 0xFF;
    std::thread m_dithering;
    modulebus::ClockEvent m_stopDithering{modulebus::ClockEvent::Reset::Manual};
    const CPulsor* m_ditheredPulsor = nullptr;
};

// The module as a light source, continuous, modulated or blinking on its own thread.
class CDuveSource {
public:
    CDuveSource(CEventQueue& queue, CLaserControl& laser, modulebus::Clock& clock)
        : m_queue(queue), m_laser(laser), m_clock(clock) { }
    ~CDuveSource();

    void Start(double wavelength, double modulation, double blinkFrequency);
    void Stop();
    bool IsActive() const { return m_active; }

private:
    CEventQueue& m_queue;
    CLaserControl& m_laser;
    modulebus::Clock& m_clock;
    double m_wavelength = 0.0;
    double m_modulation = 0.0;
    double m_blink = 0.0;
    std::thread m_thread;
    modulebus::ClockEvent m_stop{modulebus::ClockEvent::Reset::Manual};
    bool m_active = false;
};

// The visual fault locator, continuous or modulated on its own thread.
class CDuveVfl {
public:
    CDuveVfl(CEventQueue& queue, CLaserControl& laser, modulebus::Clock& clock)
        : m_queue(queue), m_laser(laser), m_clock(clock) { }
    ~CDuveVfl();

    void Start(double frequency, bool calibratedOnly);
    void Stop();
    bool IsActive() const { return m_active; }

private:
    CEventQueue& m_queue;
    CLaserControl& m_laser;
    modulebus::Clock& m_clock;
    bool m_active = false;
    double m_frequency = 0.0;
    bool m_calibratedOnly = true;
    std::thread m_thread;
    modulebus::ClockEvent m_stop{modulebus::ClockEvent::Reset::Manual};
};

} // namespace module_orcad
