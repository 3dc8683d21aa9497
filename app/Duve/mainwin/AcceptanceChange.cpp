/*
 * Compares two acceptance setups, first every setting by exact inequality, then the fail and
 * warning thresholds of each slot within a tolerance. The first difference found ends the
 * comparison.
 */
#include "app/Duve/mainwin/AcceptanceChange.h"

#include "app/SetupModel/CSerializableSetupAcceptance.h"

#include <cmath>

namespace {

constexpr double kTolerance = 0.001;

bool sameThreshold(const CSerializableSetupAcceptanceThreshold& a, const CSerializableSetupAcceptanceThreshold& b)
{
    // Only the thresholds in this table are compared; a member left out of it can change without
    // being noticed.
    const double CSerializableSetupAcceptanceThreshold::*values[] = {
        &CSerializableSetupAcceptanceThreshold::m_spliceLoss, &CSerializableSetupAcceptanceThreshold::m_connectorLoss,
        &CSerializableSetupAcceptanceThreshold::m_reflectance,
        &CSerializableSetupAcceptanceThreshold::m_sectionAttenuation, &CSerializableSetupAcceptanceThreshold::m_spanLoss,
        &CSerializableSetupAcceptanceThreshold::m_spanOrl, &CSerializableSetupAcceptanceThreshold::m_spanLength};
    for (const auto value : values) {
        // Written as a negated "less than" so that a NaN on either side counts as a change. For
        // example, 0.2 against 0.2005 is the same, 0.2 against 0.202 is not.
        if (!(std::fabs(a.*value - b.*value) < kTolerance))
            return false;
    }
    return true;
}

} // namespace

bool AcceptanceChanged(const CSerializableSetupAcceptance& before, const CSerializableSetupAcceptance& after)
{
    using Setting = CSerializableSetupAcceptance::Setting;
    for (int setting = 0; setting < Setting::SettingCount; ++setting) {
        if (before.Get(static_cast<Setting>(setting)) != after.Get(static_cast<Setting>(setting)))
            return true;
    }
    for (int slot = 0; slot < CSerializableSetupAcceptance::kSlotCount; ++slot) {
        if (!sameThreshold(before.GetFailThreshold(slot), after.GetFailThreshold(slot))
            || !sameThreshold(before.GetWarningThreshold(slot), after.GetWarningThreshold(slot)))
            return true;
    }
    return false;
}
