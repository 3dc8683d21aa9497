#pragma once
// The range, pulse and time chosen per wavelength of one fibre family of the module, in a file
// of its own. -1 as an index means Auto; -1 as a slot means the current slot.

#include "app/SetupModel/InstrumentProfile.h"
#include "app/SetupModel/SettingsFile.h"

#include <vector>

class CAcquisitionSettings : public SettingsFile {
public:
    static constexpr WORD kMajorVersion = 3;
    static constexpr LONG kMostSlots = 64;
    static constexpr LONG kMostValues = 1000;
    enum Family : LONG { SingleMode = 0, Multimode = 1, SecondPort = 2 };

    struct Slot {
        double wavelength = 0;
        LONG fiberCode = 0;
        LONG selectedRange = -1;
        std::vector<double> ranges;
        LONG selectedPulse = -1;
        std::vector<double> pulses;
        const std::vector<LONG>* times = nullptr; // the container's; none until its creator sets it
        LONG selectedTime = -1;
        LONG enabled = 0;
        std::vector<double> addedRanges; // at most one
    };

    CAcquisitionSettings(CString path, LONG family, InstrumentRef instrument);
    CAcquisitionSettings(const CAcquisitionSettings&) = default;
    CAcquisitionSettings& operator=(const CAcquisitionSettings&) = default;
    // Saves to its path, as the page relies on.
    ~CAcquisitionSettings() override;

    const char* RecordName() const override { return "CAcquisitionSettings"; }
    void VisitFields(FieldVisitor& fields) override;

    // The file, or the defaults from the instrument.
    BOOL LoadWithDefaults();
    BOOL SaveFile() { return Save(m_path); }
    void SetDefaultsFromInstrument();

    LONG GetSlotCount() const { return static_cast<LONG>(m_slots.size()); }
    Slot* GetSlot(LONG slot);
    double GetWavelength(LONG slot);
    LONG GetCurrentSlot() const { return m_currentSlot; }
    void SetCurrentSlot(LONG slot) { m_currentSlot = slot; }
    // The last slot of that wavelength (within 1e-10) becomes current; -1 when none.
    void SelectWavelength(double wavelength);
    void SetSlotEnabled(LONG slot, LONG enabled);
    LONG IsSlotEnabled(LONG slot);

    // Ranges: the module's with the added range in its place.
    std::vector<double> MergedRanges(LONG slot);
    LONG GetRangeCount(LONG slot) { return static_cast<LONG>(MergedRanges(slot).size()); }
    double GetRangeValue(LONG slot, LONG index);
    double GetRange(LONG slot);
    void SetRangeIndex(LONG slot, LONG index);
    LONG GetRangeIndex(LONG slot);
    bool IsRangeUnselected(LONG slot) { return GetRangeIndex(slot) == -1; }
    void SelectRangeByValue(LONG slot, double value);
    void SelectRangeOrAdd(LONG slot, double value, bool select);

    LONG GetPulseCount(LONG slot);
    double GetPulseValue(LONG slot, LONG index);
    double GetPulse(LONG slot);
    void SetPulseIndex(LONG slot, LONG index);
    LONG GetPulseIndex(LONG slot);
    void SelectPulseByValue(LONG slot, double value);

    // Before the creator points the slot at the container's times, a slot offers none.
    LONG GetTimeCount(LONG slot);
    LONG GetTime(LONG slot);
    void SetTimeIndex(LONG slot, LONG index);
    LONG GetTimeIndex(LONG slot);
    void SelectTimeByValue(LONG slot, LONG seconds);
    void SetTimes(const std::vector<LONG>* times);

    void SetOptionFlag(BYTE on) { m_highResolution = on != 0 ? 1 : 0; }
    LONG GetOptionFlag() const { return m_highResolution; }
    void SetApplyToAll(LONG on) { m_applyToAll = on; }
    bool IsApplyToAll() const { return m_applyToAll == 1; }
    void ResetSelections(LONG slot, bool toAuto);
    bool HasWavelength(double wavelength) const;

    LONG GetFamily() const { return m_family; }
    LONG GetFiberCodeInUse() const { return m_fiberCodeInUse; }
    void SetFiberCodeInUse(LONG code) { m_fiberCodeInUse = code; }
    const CString& GetPath() const { return m_path; }

protected:
    void OnOtherVersion() override { SetDefaultsFromInstrument(); }
    void AfterLoad() override { fixFiberCode(); }

private:
    bool inFamily(const ModuleWavelength& wavelength) const;
    bool codeFitsFamily(LONG code) const;
    void fixFiberCode();

    std::vector<Slot> m_slots;
    LONG m_highResolution = 0;
    LONG m_applyToAll = 0;
    LONG m_currentSlot = -1;
    CString m_path;
    LONG m_family;
    double m_rangeMinimum;
    double m_rangeMaximum;
    LONG m_fiberCodeInUse = 0;
    InstrumentRef m_instrument;
};
