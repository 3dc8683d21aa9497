// The side bar as the operator meets it: Duve started headless on the simulated platform with the
// rights the shell keeps for the user, the side buttons tapped, and the screen looked at.

#include "app/Duve/tests/RoadTaps.h"
#include "platform/registry/RegistryHelpers.h"
#include "platform/testing/BuiltServers.h"
#include "platform/testing/TestFiles.h"
#include "platform/uitesting/ProgramRuns.h"

#include <gtest/gtest.h>

#include <QImage>

#include <filesystem>
#include <map>
#include <string>

namespace {

constexpr const char* kRightsKey = "SOFTWARE\\Rera\\SHELL\\1.0\\PASSWORD";
const QRgb kBlack = qRgb(0, 0, 0);

// The middle of each side button of the 800 x 600 headless screen, by index.
const std::map<int, QPoint> kButtons = {{2, {road_taps::kSideBarX, 115}}, {3, road_taps::kOpen}, {4, road_taps::kSave},
    {5, road_taps::kClose}, {6, road_taps::kSetup}, {7, road_taps::kPrint}, {8, road_taps::kAbout}, {9, road_taps::kExit},
    {10, road_taps::kStart}};

class SideBarRoad : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        duve::testing::registerBuiltServers({"HiveFile", "InstrumentOrca", "ModuleOrca", "ModuleOrcaD",
            "ModuleBusServer", "LegacySolver", "EventSolver", "TraceStore", "TraceTranscoder", "SorCodec"});
    }
    void TearDown() override { registry::deleteTree(HKEY_CURRENT_USER, kRightsKey); }

    // Duve with these rights, measuring first when asked, then the input; the screenshot.
    static QImage run(const std::string& name, const std::map<std::string, std::string>& rights, bool measure,
        const std::string& input)
    {
        registry::deleteTree(HKEY_CURRENT_USER, kRightsKey);
        for (const auto& [value, text] : rights)
            registry::writeString(HKEY_CURRENT_USER, kRightsKey, value, text);
        const std::filesystem::path folder = duve::testing::makeScratchFolder("duve-side-bar");
        registry::writeString(HKEY_LOCAL_MACHINE, "Software\\Rera\\shell\\1.0\\", "ConfigPath",
            (folder / "config").string() + "/");
        registry::writeString(HKEY_LOCAL_MACHINE, "Software\\Rera\\shell\\1.0\\", "DataPath",
            (folder / "data").string() + "/");
        const auto screenshot = duve::testing::buildDir() / ("duve-side-bar-" + name + ".png");
        std::filesystem::remove(screenshot);
        const std::string script = (measure ? road_taps::kMeasure : "wait") + " " + input;
        const int status = duve::testing::runProgram("Duve",
            {"NOSHELL", "/URL:0.0.0.1", "--input", QString::fromStdString(script), "--screenshot",
                QString::fromStdString(screenshot.string()), "--exit"},
            duve::testing::kHangLimitMs);
        EXPECT_EQ(status, 0) << name;
        std::filesystem::remove_all(folder);
        return QImage(QString::fromStdString(screenshot.string()));
    }
};

// Inside the button's edges, where its caption goes whatever its format.
QRect captionOf(int button)
{
    return QRect(kButtons.at(button) - QPoint(30, 16), QSize(60, 36));
}

// A usable button's caption is black; a greyed one's is not.
bool usable(const QImage& shot, int button)
{
    return duve::testing::countColour(shot, captionOf(button), kBlack) > 15;
}

std::string tap(int button)
{
    return road_taps::click(kButtons.at(button));
}

// Without any rights stored the operator may do everything once the trace is measured, real time
// included.
TEST_F(SideBarRoad, AfterAMeasurementEveryFileAndSetupCommandIsOffered)
{
    const QImage shot = run("measured", {}, true, "");
    ASSERT_FALSE(shot.isNull());
    for (int button : {2, 3, 4, 5, 6, 7, 8, 9, 10})
        EXPECT_TRUE(usable(shot, button)) << "button " << button;
}

struct RightsCase {
    const char* name;
    std::map<std::string, std::string> rights;
    bool setup;
    bool exit;
};

// A user protected by a password below level A keeps Setup only with the right to change settings
// and Exit only with the right to leave; a tap on a greyed one does nothing. Before anything is
// measured there is nothing to save, close or print.
TEST_F(SideBarRoad, AProtectedUserBelowLevelAFindsWhatTheRightsWithhold)
{
    const std::map<std::string, std::string> protectedB = {{"PASSWORD", "ON"}, {"USERLEVEL", "B"}};
    auto with = [&](std::map<std::string, std::string> extra) {
        extra.insert(protectedB.begin(), protectedB.end());
        return extra;
    };
    const RightsCase cases[] = {
        {"no-rights", with({{"ALLOWSETTINGS", "OFF"}, {"ALLOWEXIT", "OFF"}}), false, false},
        {"settings", with({{"ALLOWSETTINGS", "ON"}}), true, false},
        {"exit", with({{"ALLOWEXIT", "ON"}}), false, true},
        {"level-a", {{"PASSWORD", "ON"}, {"USERLEVEL", "A"}}, true, true},
        {"lower-case-level", {{"PASSWORD", "ON"}, {"USERLEVEL", "a"}}, false, false},
    };
    for (const auto& c : cases) {
        // Only the greyed ones are tapped: an offered Setup opens its sheet, an offered Exit leaves.
        std::string input;
        if (!c.setup)
            input += tap(6) + " ";
        if (!c.exit)
            input += tap(9);
        const QImage shot = run(c.name, c.rights, false, input);
        ASSERT_FALSE(shot.isNull()) << c.name;
        EXPECT_EQ(usable(shot, 6), c.setup) << c.name << ": Setup";
        EXPECT_EQ(usable(shot, 9), c.exit) << c.name << ": Exit";
        for (int button : {3, 8, 10})
            EXPECT_TRUE(usable(shot, button)) << c.name << ": button " << button;
        for (int button : {4, 5, 7})
            EXPECT_FALSE(usable(shot, button)) << c.name << ": button " << button << " without a trace";
        EXPECT_FALSE(usable(shot, 2)) << c.name << ": real time before a range is chosen";
    }
}

} // namespace
