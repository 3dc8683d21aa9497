/*
 * Stores the acceptance tests, dialog switches and threshold pairs, and reads two versions of
 * their record. VisitFields puts a format number before the shared body, while ReadFields handles
 * that number itself and calls visitBody with the slot count of the version found. The body
 * accesses m_settings directly, so the Set overrides of derived classes do not filter loaded or
 * default values.
 */
#include "app/SetupModel/CSerializableSetupAcceptance.h"

#include "app/SetupModel/RecordVisitors.h"

namespace {

// Names and defaults are indexed by the Setting enumeration, so all three must keep the same order
// and length.
constexpr const char* kSettingNames[] = {"warningActive", "failActive", "shownWavelength", "spliceLossTest",
    "connectorLossTest", "reflectanceTest", "sectionAttenuationTest", "spanLossTest", "spanOrlTest",
    "spanLengthTest", "showOnPass", "showOnWarning", "showOnFail"};
constexpr LONG kSettingDefaults[] = {0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0};
constexpr const char* kFailNames[] = {"fail0", "fail1", "fail2", "fail3", "fail4", "fail5", "fail6", "fail7",
    "fail8", "fail9"};
constexpr const char* kWarningNames[] = {"warning0", "warning1", "warning2", "warning3", "warning4", "warning5",
    "warning6", "warning7", "warning8", "warning9"};
// The position is the slot number; slot 0 stands for a wavelength not listed.
constexpr LONG kSlotWavelengths[] = {0, 1300, 1310, 1383, 1390, 1410, 1490, 1550, 1625, 1650};

} // namespace

CSerializableSetupAcceptance::CSerializableSetupAcceptance()
    : SetupRecord("File Header Setup Acceptance Rera", kVersion)
{
}

void CSerializableSetupAcceptance::VisitFields(FieldVisitor& fields)
{
    SHORT format = 0; // only 0 was ever written
    fields.int16("format", format, 0);
    visitBody(fields, kSlotCount);
}

void CSerializableSetupAcceptance::visitBody(FieldVisitor& fields, int slots)
{
    for (int setting = 0; setting < SettingCount; ++setting)
        fields.int32(kSettingNames[setting], m_settings[setting], kSettingDefaults[setting]);
    LONG pairs = kSlotCount; // written as 10, read and ignored
    fields.int32("pairCount", pairs, kSlotCount);
    // The slot count comes from the caller, not from the pair count in the file. Each slot holds
    // its fail thresholds first, then its warning thresholds.
    for (int slot = 0; slot < slots; ++slot) {
        fields.nested(kFailNames[slot], m_fail[slot]);
        fields.nested(kWarningNames[slot], m_warning[slot]);
    }
}

bool CSerializableSetupAcceptance::ReadFields(RecordReader& in, WORD version)
{
    if (version != kVersion && version != kOlderVersion) {
        OnOtherVersion();
        return false;
    }
    // Version 6 has no format number, so the version test must come first; reading one there would
    // consume part of the first setting.
    if (version == kVersion && in.i16() != 0) {
        SetDefaults();
        return false;
    }
    ReadVisitor fields(in);
    visitBody(fields, version == kVersion ? kSlotCount : kSlotCount - 1);
    // Version 6 fills slots 0 to 8; slot 9, for 1650, takes defaults.
    if (version == kOlderVersion) {
        m_fail[kSlotCount - 1].SetDefaults();
        m_warning[kSlotCount - 1].SetDefaults();
    }
    return true;
}

LONG CSerializableSetupAcceptance::NoTestActive() const
{
    // Relies on the seven tests being consecutive in the enumeration.
    for (int setting = SpliceLossTest; setting <= SpanLengthTest; ++setting) {
        if (m_settings[setting] != 0)
            return 0;
    }
    return 1;
}

int CSerializableSetupAcceptance::WavelengthSlot(LONG nanometres)
{
    // The search starts at 1 because slot 0 is the fallback: 1550 gives 7, and 1500 gives 0.
    for (int slot = 1; slot < kSlotCount; ++slot) {
        if (kSlotWavelengths[slot] == nanometres)
            return slot;
    }
    return 0;
}
