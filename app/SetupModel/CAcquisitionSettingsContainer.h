#pragma once
// The acquisition times offered and the current fibre family, in a file of their own, and the
// acquisition settings of each fibre family the module offers.

#include "app/SetupModel/CAcquisitionSettings.h"

#include <memory>
#include <vector>

class CAcquisitionSettingsContainer : public SettingsFile {
public:
    static constexpr WORD kMajorVersion = 6;
    static constexpr LONG kMostTimes = 1000;

    CAcquisitionSettingsContainer(CString path, InstrumentRef instrument);
    CAcquisitionSettingsContainer(const CAcquisitionSettingsContainer& other);
    CAcquisitionSettingsContainer& operator=(const CAcquisitionSettingsContainer& other);

    const char* RecordName() const override { return "CAcquisitionSettingsContainer"; }
    void VisitFields(FieldVisitor& fields) override;

    BOOL LoadOrDefault();
    BOOL SaveFile() { return Save(m_path); }
    void SetDefaults();

    // Taken over; its slots offer this container's times.
    void AddSettings(std::unique_ptr<CAcquisitionSettings> settings);
    CAcquisitionSettings* GetSettings(LONG index);
    LONG GetSettingsCount() const { return static_cast<LONG>(m_settings.size()); }
    bool FindSettings(double wavelength, bool includeSecondPort) const;
    InstrumentRef GetInstrument() const { return m_instrument; }

    const std::vector<LONG>& GetTimes() const { return m_times; }
    // The slots keep pointing at the list: it is replaced in place.
    void SetTimes(const std::vector<LONG>& times) { m_times = times; }
    LONG GetCurrentFamily() const { return m_currentFamily; }
    void SetCurrentFamily(LONG family) { m_currentFamily = family; }

    LONG m_settingsInUse = 0;
    LONG m_familyCount = 0;
    LONG m_familyBits = 0;

protected:
    void OnOtherVersion() override { SetDefaults(); }
    void AfterLoad() override;

private:
    void fixFamily();
    void copySettingsOf(const CAcquisitionSettingsContainer& other);

    std::vector<LONG> m_times;
    std::vector<std::unique_ptr<CAcquisitionSettings>> m_settings;
    LONG m_currentFamily = -1;
    CString m_path;
    InstrumentRef m_instrument;
};
