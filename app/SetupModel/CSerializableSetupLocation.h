#pragma once
// The locations pick list, which starts from the initial entries its creator gives.

#include "app/SetupModel/COTDRSerialize.h"

#include <vector>

class CSerializableSetupLocation : public SetupRecord<CSerializableSetupLocation> {
public:
    static constexpr WORD kVersion = 1;

    explicit CSerializableSetupLocation(std::vector<CString> initialEntries = {});

    const char* RecordName() const override { return "CSerializableSetupLocation"; }
    void VisitFields(FieldVisitor& fields) override;
    // Each initial entry goes to its own position; entries beyond them stay.
    void SetDefaults() override;

    std::vector<CString>& Locations() { return m_locations; }
    const std::vector<CString>& InitialEntries() const { return m_initialEntries; }

protected:
    void OnOtherVersion() override { SetDefaults(); }

private:
    std::vector<CString> m_locations;
    std::vector<CString> m_initialEntries;
};
