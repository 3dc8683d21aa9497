// Duve as a user runs it headless: started on the simulated platform's default module, Start
// pressed (a real click), the measurement runs at both wavelengths, each trace is analysed and
// the fibre saved under the cable setup's automatic name in the native format, which the analysis
// tool reads back with the link's events; the cable's numbering moves on to the next fibre.

#include "app/Duve/tests/RoadTaps.h"
#include "app/SetupModel/CFiberAutoIncrement.h"
#include "app/SetupModel/CSerializableMultipleSetupCable.h"
#include "platform/registry/RegistryHelpers.h"
#include "platform/testing/BuiltServers.h"
#include "platform/testing/TestFiles.h"
#include "platform/uitesting/ProgramRuns.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(MeasurementRoad, StartMeasuresBothWavelengthsAndSavesTheFibreUnderTheCablesAutomaticName)
{
    duve::testing::registerBuiltServers({ "HiveFile", "InstrumentOrca", "ModuleOrca", "ModuleOrcaD", "ModuleBusServer",
        "LegacySolver", "EventSolver", "TraceStore", "TraceTranscoder", "SorCodec" });
    const auto folder = duve::testing::makeScratchFolder("duve-road");
    const auto data = folder / "data";
    registry::writeString(HKEY_LOCAL_MACHINE, "Software\\Rera\\shell\\1.0\\", "ConfigPath", (folder / "config").string() + "/");
    registry::writeString(HKEY_LOCAL_MACHINE, "Software\\Rera\\shell\\1.0\\", "DataPath", data.string() + "/");
    const auto screenshot = folder / "duve.png";
    const int status = duve::testing::runProgram("Duve",
        { "NOSHELL", "/URL:0.0.0.1", "--input", QString::fromStdString(road_taps::click(road_taps::kStart)), "--screenshot", QString::fromStdString(screenshot.string()),
            "--exit" },
        duve::testing::kHangLimitMs);
    EXPECT_EQ(status, 0);
    // The default cable's first and second automatic names.
    CSerializableMultipleSetupCable cables;
    CFiberAutoIncrement naming(cables.GetCurrentCable());
    const std::string first = naming.BuildFileName(true).GetString();
    naming.Next();
    const std::string second = naming.BuildFileName(true).GetString();
    const auto saved = data / "DUVE";
    EXPECT_TRUE(std::filesystem::exists(saved / first)) << first;
    EXPECT_TRUE(std::filesystem::exists(screenshot));
    CSerializableMultipleSetupCable kept;
    ASSERT_TRUE(kept.LoadOrDefault((folder / "config" / "DUVE" / "SetupCable.cfg").string().c_str()));
    EXPECT_EQ(CFiberAutoIncrement(kept.GetCurrentCable()).BuildFileName(true).GetString(), second);
    QProcess analyse;
    analyse.start(QString::fromStdString((duve::testing::binDir() / "trace-analyse").string()),
        { QString::fromStdString((saved / first).string()) });
    ASSERT_TRUE(analyse.waitForFinished(duve::testing::kHangLimitMs));
    EXPECT_EQ(analyse.exitCode(), 0);
    const auto json = analyse.readAllStandardOutput().toStdString();
    EXPECT_NE(json.find("\"kind\": \"launch\""), std::string::npos);
    EXPECT_NE(json.find("\"kind\": \"fibre\""), std::string::npos);
    std::filesystem::remove_all(folder);
}

} // namespace
