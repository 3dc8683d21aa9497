// The automatic test mode as a user meets it: its acquisition page is the data view's first tab,
// and after a measurement it shows what the automatic acquisition found for each wavelength.

#include "app/Duve/tests/RoadTaps.h"
#include "app/SetupModel/CSrzSetupMode.h"
#include "platform/registry/RegistryHelpers.h"
#include "platform/testing/BuiltServers.h"
#include "platform/testing/TestFiles.h"
#include "platform/uitesting/ProgramRuns.h"

#include <gtest/gtest.h>

#include <QImage>

#include <filesystem>
#include <string>

namespace {

const QRgb kBlack = qRgb(0, 0, 0);
// The data view under the graph: its tab strip on the left, the current page beside it.
const QRect kTabStrip(2, 370, 96, 200);
const QRect kPage(100, 370, 580, 185);
// "Reset DUVE Settings" beside the wavelengths.
const QRect kResetCaption(480, 385, 160, 15);

class AutomaticPageRoad : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        duve::testing::registerBuiltServers({"HiveFile", "InstrumentOrca", "ModuleOrca", "ModuleOrcaD",
            "ModuleBusServer", "LegacySolver", "EventSolver", "TraceStore", "TraceTranscoder", "SorCodec"});
    }

    // Duve in the automatic mode (or the advanced one), measuring first when asked.
    static QImage run(const std::string& name, bool automatic, bool measure)
    {
        const std::filesystem::path folder = duve::testing::makeScratchFolder("duve-automatic");
        registry::writeString(HKEY_LOCAL_MACHINE, "Software\\Rera\\shell\\1.0\\", "ConfigPath",
            (folder / "config").string() + "/");
        registry::writeString(HKEY_LOCAL_MACHINE, "Software\\Rera\\shell\\1.0\\", "DataPath",
            (folder / "data").string() + "/");
        const auto config = folder / "config" / "DUVE";
        std::filesystem::create_directories(config);
        CSrzSetupMode mode;
        mode.SetMode(automatic ? CSrzSetupMode::Auto : CSrzSetupMode::Advanced);
        EXPECT_TRUE(mode.Save((config.string() + "/SetupMode.cfg").c_str()));
        const auto screenshot = duve::testing::buildDir() / ("duve-automatic-" + name + ".png");
        std::filesystem::remove(screenshot);
        const int status = duve::testing::runProgram("Duve",
            {"NOSHELL", "/URL:0.0.0.1", "--input", QString::fromStdString(measure ? road_taps::kMeasure : "wait"), "--screenshot",
                QString::fromStdString(screenshot.string()), "--exit"},
            duve::testing::kHangLimitMs);
        EXPECT_EQ(status, 0) << name;
        std::filesystem::remove_all(folder);
        return QImage(QString::fromStdString(screenshot.string()));
    }
};

TEST_F(AutomaticPageRoad, TheAutomaticPageIsTheFirstTabAndShowsWhatTheMeasurementFound)
{
    const QImage advanced = run("advanced", false, false);
    const QImage before = run("before", true, false);
    const QImage after = run("measured", true, true);
    ASSERT_FALSE(advanced.isNull());
    ASSERT_FALSE(before.isNull());
    ASSERT_FALSE(after.isNull());
    EXPECT_NE(before.copy(kTabStrip), advanced.copy(kTabStrip)) << "a tab of its own before the event tab";
    EXPECT_GT(duve::testing::countColour(before, kPage, kBlack), 200) << "the wavelengths listed";
    EXPECT_NE(after.copy(kPage), before.copy(kPage)) << "the range, pulse and time found in place of dashes";
    EXPECT_EQ(duve::testing::countColour(before, kResetCaption, kBlack), 0) << "nothing to reset before";
    EXPECT_GT(duve::testing::countColour(after, kResetCaption, kBlack), 50) << "Reset offered once it ended";
}

} // namespace
