#pragma once
// Pass/fail judgement of the results: which tests run, when the result dialog shows, and a pair
// of thresholds (fail, warning) per wavelength slot.

#include "app/SetupModel/CSerializableSetupAcceptanceThreshold.h"

#include <array>

class CSerializableSetupAcceptance : public SetupRecord<CSerializableSetupAcceptance> {
public:
    static constexpr WORD kVersion = 7;
    static constexpr WORD kOlderVersion = 6; // nine slots and no format flag
    static constexpr int kSlotCount = 10;
    enum Setting {
        WarningActive,
        FailActive,
        ShownWavelength,
        SpliceLossTest,
        ConnectorLossTest,
        ReflectanceTest,
        SectionAttenuationTest,
        SpanLossTest,
        SpanOrlTest,
        SpanLengthTest,
        ShowOnPass,
        ShowOnWarning,
        ShowOnFail,
        SettingCount
    };

    CSerializableSetupAcceptance();

    const char* RecordName() const override { return "CSerializableSetupAcceptance"; }
    void VisitFields(FieldVisitor& fields) override;

    virtual void Set(Setting setting, LONG value) { m_settings[setting] = value; }
    virtual LONG Get(Setting setting) const { return m_settings[setting]; }
    CSerializableSetupAcceptanceThreshold& GetFailThreshold(int slot) { return m_fail.at(slot); }
    CSerializableSetupAcceptanceThreshold& GetWarningThreshold(int slot) { return m_warning.at(slot); }
    const CSerializableSetupAcceptanceThreshold& GetFailThreshold(int slot) const { return m_fail.at(slot); }
    const CSerializableSetupAcceptanceThreshold& GetWarningThreshold(int slot) const { return m_warning.at(slot); }
    // 1 when none of the seven tests is active.
    LONG NoTestActive() const;
    static int WavelengthSlot(LONG nanometres);

protected:
    bool ReadFields(RecordReader& in, WORD version) override;
    static bool IsTest(Setting setting) { return setting >= SpliceLossTest && setting <= SpanLengthTest; }

private:
    void visitBody(FieldVisitor& fields, int slots);

    std::array<LONG, SettingCount> m_settings{0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0};
    std::array<CSerializableSetupAcceptanceThreshold, kSlotCount> m_fail;
    std::array<CSerializableSetupAcceptanceThreshold, kSlotCount> m_warning;
};

// Automatic and template operation keep the tests as they are.
class CAutoSrzSetupAcceptance : public CSerializableSetupAcceptance {
public:
    void Set(Setting setting, LONG value) override
    {
        if (!IsTest(setting))
            CSerializableSetupAcceptance::Set(setting, value);
    }
};

class CTemplateSrzSetupAcceptance : public CAutoSrzSetupAcceptance { };

// A bidirectional trace has no reflectance test.
class CBidirSrzSetupAcceptance : public CSerializableSetupAcceptance {
public:
    void Set(Setting setting, LONG value) override
    {
        CSerializableSetupAcceptance::Set(setting, setting == ReflectanceTest ? 0 : value);
    }
    LONG Get(Setting setting) const override
    {
        return setting == ReflectanceTest ? 0 : CSerializableSetupAcceptance::Get(setting);
    }
};
