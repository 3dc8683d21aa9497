// Pass/fail results are evaluated again after the setup dialog only when the acceptance setup
// really changed: a setting, or a threshold that moved by 0.001 or more.

#include "app/Duve/mainwin/AcceptanceChange.h"

#include "app/SetupModel/CSerializableSetupAcceptance.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Setting = CSerializableSetupAcceptance::Setting;

TEST(AcceptanceChange, OnlyASettingOrAThresholdMovedByATenthOfAHundredthCounts)
{
    const struct {
        const char* name;
        // Applied to the copy only. An edit counts as a change only if it differs from a new
        // setup's value, so ShowOnFail must not start at 1, nor the span length at 900.
        std::function<void(CSerializableSetupAcceptance&)> edit;
        bool changed;
    } cases[] = {
        {"nothing", [](CSerializableSetupAcceptance&) { }, false},
        {"a setting", [](CSerializableSetupAcceptance& a) { a.Set(Setting::ShowOnFail, 1); }, true},
        {"fail splice loss by 0.0005", [](CSerializableSetupAcceptance& a) { a.GetFailThreshold(7).m_spliceLoss += 0.0005; },
            false},
        {"fail splice loss by 0.002", [](CSerializableSetupAcceptance& a) { a.GetFailThreshold(7).m_spliceLoss += 0.002; },
            true},
        {"warning span length of the last slot", [](CSerializableSetupAcceptance& a) { a.GetWarningThreshold(9).m_spanLength = 900.0; },
            true},
        {"warning reflectance by 0.0009", [](CSerializableSetupAcceptance& a) { a.GetWarningThreshold(0).m_reflectance -= 0.0009; },
            false},
    };
    // Each case builds a fresh pair that starts out equal, so its edit is the only difference and
    // nothing carries over. Shifts of 0.0005 up and 0.0009 down stay under the limit of 0.001,
    // while 0.002 passes it.
    for (const auto& c : cases) {
        CSerializableSetupAcceptance before;
        CSerializableSetupAcceptance after(before);
        c.edit(after);
        EXPECT_EQ(AcceptanceChanged(before, after), c.changed) << c.name;
    }
}

} // namespace
