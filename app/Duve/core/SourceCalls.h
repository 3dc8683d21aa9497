#pragma once
// The laser and the visual fault locator of the instrument, as the source processes drive them.
// A missing interface fails with E_POINTER at its first use.

#include "instrument/InstrumentOrca/InstrumentInterfaces.h"

namespace source_calls {

class ModulatedLaser {
public:
    explicit ModulatedLaser(IUnknown* instrument);
    void Enable(bool on);
    void Modulation(bool on);
    void ModulationValue(double hertz);
    // Blinking at 1 Hz, or none.
    void Blink(bool on);
    // On-time, wavelength, then the laser on.
    void On(double onTime, double wavelength);

private:
    instrument_orca::ILaser2* laser() const;
    ComPtr<instrument_orca::ILaser2> m_laser;
    ComPtr<instrument_orca::ISourceModeTime> m_time;
};

class Locator {
public:
    explicit Locator(IUnknown* instrument);
    void OnTime(double seconds);
    void Modulation(bool on);
    void ModulationValue(double hertz);
    void Enable(bool on);

private:
    instrument_orca::IVfl* vfl() const;
    ComPtr<instrument_orca::IVfl> m_vfl;
    ComPtr<instrument_orca::ISourceModeTime> m_time;
};

} // namespace source_calls
