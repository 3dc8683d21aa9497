// The side bar the operator's rights and the frame's state allow.

#include "app/Duve/mainwin/SideBarRights.h"
#include "platform/registry/RegistryHelpers.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

constexpr const char* kRightsKey = "SOFTWARE\\Rera\\SHELL\\1.0\\PASSWORD";

// The key lies in the user's registry and outlives the process, so it is removed before and after
// each test; a value left behind would otherwise be read as a stored right.
class StoredRights : public testing::Test {
protected:
    void SetUp() override { registry::deleteTree(HKEY_CURRENT_USER, kRightsKey); }
    void TearDown() override { registry::deleteTree(HKEY_CURRENT_USER, kRightsKey); }
};

struct RightsCase {
    const char* name;
    std::map<std::string, std::string> values;
    bool passwordOn;
    bool levelA;
    bool settingsAllowed;
    bool exitAllowed;
};

// Only the exact strings "ON" and "A" grant anything. A missing level counts as A while the other
// three default to false, but a level that is present and different, such as "a", does not fall
// back to that default.
TEST_F(StoredRights, AreComparedExactlyWithTheirDefaultsForMissingValues)
{
    const RightsCase cases[] = {
        {"no key", {}, false, true, false, false},
        {"protected level B", {{"PASSWORD", "ON"}, {"USERLEVEL", "B"}, {"ALLOWSETTINGS", "OFF"}, {"ALLOWEXIT", "OFF"}},
            true, false, false, false},
        {"lower case", {{"PASSWORD", "on"}, {"USERLEVEL", "a"}, {"ALLOWSETTINGS", "on"}, {"ALLOWEXIT", "On"}}, false,
            false, false, false},
        {"all granted", {{"PASSWORD", "ON"}, {"USERLEVEL", "A"}, {"ALLOWSETTINGS", "ON"}, {"ALLOWEXIT", "ON"}}, true,
            true, true, true},
    };
    for (const auto& c : cases) {
        // Each case starts without the key, so a value it leaves out is really missing and not
        // left over from the case before.
        registry::deleteTree(HKEY_CURRENT_USER, kRightsKey);
        // A failed write ends the test here, since the missing value would be read as its default
        // and blamed on the comparison.
        for (const auto& [name, value] : c.values)
            ASSERT_EQ(registry::writeString(HKEY_CURRENT_USER, kRightsKey, name, value), ERROR_SUCCESS) << c.name;
        const UserRights rights = UserRights::Read();
        EXPECT_EQ(rights.passwordOn, c.passwordOn) << c.name;
        EXPECT_EQ(rights.levelA, c.levelA) << c.name;
        EXPECT_EQ(rights.settingsAllowed, c.settingsAllowed) << c.name;
        EXPECT_EQ(rights.exitAllowed, c.exitAllowed) << c.name;
    }
}

// Password on and below level A, so the two arguments alone decide what is withheld.
UserRights protectedUser(bool settings, bool exit)
{
    return {true, false, settings, exit};
}

// "1" enabled, "0" disabled, "-" left alone, for buttons 0 to 10.
std::string pattern(const SideBarEnabling& bar)
{
    // The position in the text is the button's index: "---100101--" enables 3, 6 and 8, disables
    // 4, 5 and 7, and leaves 0 to 2, 9 and 10 alone.
    std::string text;
    for (const auto& enabled : bar.enabled)
        text += enabled ? (*enabled ? '1' : '0') : '-';
    return text;
}

// The starting point for the cases with something open: one visible trace that may be saved. Each
// case then changes only the facts it is about.
SideBarFacts withTrace()
{
    SideBarFacts facts;
    facts.documents = 1;
    facts.traceVisible = true;
    facts.savePermitted = true;
    return facts;
}

struct BarCase {
    const char* name;
    SideBarFacts facts;
    UserRights rights;
    const char* buttons; // 0 to 10
    // Expected apart from the pattern, because a withheld Exit still shows "-" at index 9 there.
    bool lockExit;
};

TEST(SideBar, FollowsTheStateAndTheRights)
{
    // The copies build on each other, so the order matters: initialised keeps the bound instrument
    // and adds only initDone, which turns "---000000--" into "---111111--". With no instrument
    // bound, initDone is not needed.
    SideBarFacts uninitialised = withTrace();
    uninitialised.instrumentBound = true;
    SideBarFacts initialised = uninitialised;
    initialised.initDone = true;
    SideBarFacts measuring = withTrace();
    measuring.idle = false;
    SideBarFacts noSave = withTrace();
    noSave.savePermitted = false;
    SideBarFacts hidden = withTrace();
    hidden.traceVisible = false;
    SideBarFacts templateOne = withTrace();
    templateOne.templateMode = true;
    // Copied from templateOne, so template mode stays on. The second document and the unready
    // instrument together leave only button 5 enabled.
    SideBarFacts templateTwo = templateOne;
    templateTwo.documents = 2;
    templateTwo.instrumentBound = true;
    SideBarFacts templateLive = templateOne;
    templateLive.traceRealTime = true;
    SideBarFacts templateChosen = templateOne;
    templateChosen.fiberSelected = true;
    SideBarFacts stopping = withTrace();
    stopping.stopping = true;
    // Below level A, the settings right decides index 6 and the exit right decides only lockExit;
    // at level A neither right matters. A stop disables all eleven buttons, even those otherwise
    // left alone, yet lockExit still follows the rights.
    const BarCase cases[] = {
        {"nothing open, no instrument", SideBarFacts{}, UserRights{}, "---100101--", false},
        {"a trace, no instrument", withTrace(), UserRights{}, "---111111--", false},
        {"instrument still initialising", uninitialised, UserRights{}, "---000000--", false},
        {"instrument ready", initialised, UserRights{}, "---111111--", false},
        {"measuring", measuring, UserRights{}, "---000000--", false},
        {"a trace that may not be saved", noSave, UserRights{}, "---101111--", false},
        {"the current trace hidden", hidden, UserRights{}, "---100101--", false},
        {"protected, level B, no rights", withTrace(), protectedUser(false, false), "---111011--", true},
        {"protected, level B, settings allowed", withTrace(), protectedUser(true, false), "---111111--", true},
        {"protected, level B, exit allowed", withTrace(), protectedUser(false, true), "---111011--", false},
        {"protected at level A", withTrace(), UserRights{true, true, false, false}, "---111111--", false},
        {"template with one document", templateOne, UserRights{}, "---110111--", false},
        {"template with two documents before the instrument is ready", templateTwo, UserRights{}, "---001000--",
            false},
        {"template trace taken live", templateLive, UserRights{}, "---100111--", false},
        {"template fibre chosen", templateChosen, UserRights{}, "---100111--", false},
        {"a stop waiting for the run's end", stopping, UserRights{}, "00000000000", false},
        {"a stop, exit locked", stopping, protectedUser(true, false), "00000000000", true},
    };
    for (const auto& c : cases) {
        const SideBarEnabling bar = SideBarFor(c.facts, c.rights);
        EXPECT_EQ(pattern(bar), c.buttons) << c.name;
        EXPECT_EQ(bar.lockExit, c.lockExit) << c.name;
    }
}

// "-" leaves it as it was; "1" and "0" shown or enabled and not.
std::string shownEnabled(const RealTimeButtonState& button)
{
    // An unset optional gives "-", so "0-" means hidden with the enabling untouched, and "10"
    // means shown but disabled.
    const auto mark = [](const std::optional<bool>& value) { return value ? (*value ? '1' : '0') : '-'; };
    return {mark(button.shown), mark(button.enabled)};
}

TEST(RealTimeButton, IsShownOnceTheInstrumentIsReadyAndUsableUnlessSomethingHoldsIt)
{
    // The change runs after instrumentReady is set and must take the facts by reference, or its
    // edits would be lost with its own copy.
    const auto ready = [](auto change) {
        RealTimeButtonFacts facts;
        facts.instrumentReady = true;
        change(facts);
        return facts;
    };
    // Automatic mode hides the button even with the instrument ready. A running measurement
    // disables it unless that run is real time: with both flags set the result is "11", not "10".
    const struct {
        const char* name;
        RealTimeButtonFacts facts;
        const char* button;
    } cases[] = {
        {"automatic test mode", ready([](auto& f) { f.autoMode = true; }), "0-"},
        {"instrument not ready", RealTimeButtonFacts{}, "--"},
        {"ready", ready([](auto&) {}), "11"},
        {"no range chosen", ready([](auto& f) { f.rangeMissing = true; }), "10"},
        {"a measurement runs", ready([](auto& f) { f.measurementRuns = true; }), "10"},
        {"real time runs", ready([](auto& f) { f.measurementRuns = f.realTimeRuns = true; }), "11"},
        {"light-source page", ready([](auto& f) { f.sourceView = true; }), "10"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shownEnabled(RealTimeButtonFor(c.facts)), c.button) << c.name;
}

} // namespace
