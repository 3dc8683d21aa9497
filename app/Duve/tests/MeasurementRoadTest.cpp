// Duve as a user runs it headless: started on the simulated platform's default module, Start
// pressed (a real click), the measurement runs at both wavelengths, each trace is analysed and
// saved in its own Bellcore file, which the analysis tool reads back with the link's events.

#include "platform/registry/RegistryHelpers.h"
#include "platform/testing/BuiltServers.h"
#include "platform/testing/ProgramRuns.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

TEST(MeasurementRoad, StartMeasuresBothWavelengthsAndSavesOneFilePerWavelength)
{
    duve::testing::registerBuiltServers({ "HiveFile", "InstrumentOrca", "ModuleOrca", "ModuleOrcaD", "ModuleBusServer",
        "LegacySolver", "EventSolver", "TraceStore", "TraceTranscoder", "SorCodec" });
    char pattern[] = "/tmp/duve-road-XXXXXX";
    const std::filesystem::path folder = mkdtemp(pattern);
    const auto data = folder / "data";
    registry::writeString(HKEY_LOCAL_MACHINE, "Software\\Rera\\shell\\1.0\\", "ConfigPath", (folder / "config").string() + "/");
    registry::writeString(HKEY_LOCAL_MACHINE, "Software\\Rera\\shell\\1.0\\", "DataPath", data.string() + "/");
    const auto screenshot = folder / "duve.png";
    const int status = duve::testing::runProgram("Duve",
        { "NOSHELL", "/URL:0.0.0.1", "--input", "click:740,540", "--screenshot", QString::fromStdString(screenshot.string()),
            "--exit" },
        300000);
    EXPECT_EQ(status, 0);
    const auto saved = data / "DUVE";
    EXPECT_TRUE(std::filesystem::exists(saved / "TRACE001_1310.sor"));
    EXPECT_TRUE(std::filesystem::exists(saved / "TRACE001_1550.sor"));
    EXPECT_TRUE(std::filesystem::exists(screenshot));
    for (const char* file : { "TRACE001_1310.sor", "TRACE001_1550.sor" }) {
        QProcess analyse;
        analyse.start(QString::fromStdString((duve::testing::binDir() / "trace-analyse").string()),
            { QString::fromStdString((saved / file).string()) });
        ASSERT_TRUE(analyse.waitForFinished(120000));
        EXPECT_EQ(analyse.exitCode(), 0) << file;
        const auto json = analyse.readAllStandardOutput().toStdString();
        EXPECT_NE(json.find("\"kind\": \"launch\""), std::string::npos) << file;
        EXPECT_NE(json.find("\"kind\": \"fibre\""), std::string::npos) << file;
    }
    std::filesystem::remove_all(folder);
}

} // namespace
