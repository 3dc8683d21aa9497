#pragma once
// The whole-setup file ("*.stp"): eight setup records one after the other, each present or not.
// It binds to the caller's records and loads them in place, all or none.

#include "app/SetupModel/COTDRSerialize.h"

#include <array>
#include <memory>
#include <vector>

class CSerializableMultipleSetupCable;
class CSerializableSetupAcceptance;
class CSerializableSetupEventTable;
class CSrzSetupAcquisition;
class CSrzSetupAcquisitionSpecific;
class CSrzSetupGeneral;
class CSrzSetupMode;
class CSrzSetupSwitch;

class CSrzSetup : public COTDRSerialize {
public:
    static constexpr WORD kVersion = 3;
    enum Part { Cables, Acceptance, Acquisition, AcquisitionSpecific, EventTable, General, Mode, Switch, PartCount };

    CSrzSetup(CSerializableMultipleSetupCable* cables, CSerializableSetupAcceptance* acceptance,
        CSrzSetupAcquisition* acquisition, CSrzSetupAcquisitionSpecific* acquisitionSpecific,
        CSerializableSetupEventTable* eventTable, CSrzSetupGeneral* general, CSrzSetupMode* mode,
        CSrzSetupSwitch* switchPlan);
    ~CSrzSetup() override;
    CSrzSetup(const CSrzSetup&) = delete;
    CSrzSetup& operator=(const CSrzSetup&) = delete;

    const char* RecordName() const override { return "CSrzSetup"; }
    void VisitFields(FieldVisitor& fields) override;
    // No parts: every reference is forgotten (the records themselves are untouched).
    void SetDefaults() override;
    void Write(RecordWriter& out) override;

    COTDRSerialize* GetPart(Part part) const { return m_parts[part]; }
    // The parts the destructor deletes.
    void SetOwnership(bool owns) { m_ownsParts = owns; }

    std::unique_ptr<COTDRSerialize> CloneRecord() const override;
    void AssignRecord(const COTDRSerialize& other) override;

protected:
    bool ReadFields(RecordReader& in, WORD version) override;

private:
    CSrzSetup();
    static std::unique_ptr<COTDRSerialize> createPart(Part part);

    std::array<COTDRSerialize*, PartCount> m_parts{};
    bool m_ownsParts = false;
    // Parts made for a file that flags them: the clones of a load's temporary, and the records a
    // load creates on demand.
    std::vector<std::unique_ptr<COTDRSerialize>> m_held;
};
