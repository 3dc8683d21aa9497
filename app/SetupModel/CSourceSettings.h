#pragma once
// The light-source choices for the attached module: output, modulation, blinking and automatic
// switch-off. They live for the life of the page; the file is written empty, and every load
// takes the wavelengths from the instrument again.

#include "app/SetupModel/InstrumentProfile.h"
#include "app/SetupModel/SettingsFile.h"

#include <utility>
#include <vector>

class CSourceSettings : public SettingsFile {
public:
    enum LaserModulation : LONG { Laser2kHz = 0, LaserCw = 1, Laser1kHz = 2 };
    enum VflModulation : LONG { VflBlink1Hz = 0, VflCw = 1 };

    CSourceSettings(CString path, InstrumentRef instrument);

    const char* RecordName() const override { return "CSourceSettings"; }
    // The file holds no field.
    void VisitFields(FieldVisitor&) override { }

    // The module the wavelengths come from, once the instrument has become ready.
    void SetInstrument(InstrumentRef instrument) { m_instrument = std::move(instrument); }
    const InstrumentRef& GetInstrument() const { return m_instrument; }
    // Loads the (empty) file and rebuilds the wavelengths, whether the file exists or not.
    void LoadAndRebuild();
    BOOL SaveFile() { return Save(m_path); }

    // -1: the current wavelength; 0 outside the list.
    double GetWavelength(LONG index) const;
    LONG GetWavelengthCount() const { return static_cast<LONG>(m_wavelengths.size()); }
    bool IsFirstOptionOn() const { return m_vflSelected != 0; }
    bool IsSecondOptionOn() const { return m_blink != 0; }
    void SetVflSelected(BYTE on) { m_vflSelected = on == 1 ? 1 : 0; }
    void SetBlink(BYTE on) { m_blink = on == 1 ? 1 : 0; }
    LONG GetLaserModulation() const { return m_laserModulation; }
    void SetLaserModulation(LONG code) { m_laserModulation = code; }
    LONG GetVflModulation() const { return m_vflModulation; }
    void SetVflModulation(LONG code) { m_vflModulation = code; }
    LONG GetCurrentWavelengthIndex() const { return m_currentWavelength; }
    void SetCurrentWavelengthIndex(LONG index) { m_currentWavelength = index; }
    // Choice 0 disabled, 1 to 3: ten, twenty or thirty minutes.
    void SetAutoOffChoice(LONG choice);
    LONG GetAutoOffChoice() const { return m_autoOffChoice; }
    LONG GetAutoOffTime() const { return m_autoOffSeconds; }
    void SetAutoOffTime(LONG seconds) { m_autoOffSeconds = seconds; }

protected:
    void AfterLoad() override { rebuildWavelengths(); }

private:
    void rebuildWavelengths();

    std::vector<double> m_wavelengths;
    LONG m_vflSelected = 0;
    LONG m_blink = 0;
    LONG m_laserModulation = Laser2kHz;
    LONG m_vflModulation = VflBlink1Hz;
    LONG m_currentWavelength = 0;
    LONG m_autoOffChoice = 0;
    LONG m_autoOffSeconds = 0;
    CString m_path;
    InstrumentRef m_instrument;
};
