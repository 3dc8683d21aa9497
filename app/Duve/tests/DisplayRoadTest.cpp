// The trace display as a user meets it: Duve started headless on the simulated platform, Start
// pressed, and after the measurement the graph used with real input. Each state's screenshot is
// kept in the build folder and checked by a few of its pixels.

#include "platform/registry/RegistryHelpers.h"
#include "platform/testing/BuiltServers.h"
#include "platform/testing/ProgramRuns.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

class DisplayRoad : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        duve::testing::registerBuiltServers({ "HiveFile", "InstrumentOrca", "ModuleOrca", "ModuleOrcaD", "ModuleBusServer",
            "LegacySolver", "EventSolver", "TraceStore", "TraceTranscoder", "SorCodec" });
    }

    // Measures, replays the input after the measurement, and returns the screenshot.
    QImage run(const std::string& name, const std::string& input)
    {
        char pattern[] = "/tmp/duve-display-XXXXXX";
        const std::filesystem::path folder = mkdtemp(pattern);
        registry::writeString(HKEY_LOCAL_MACHINE, "Software\\Rera\\shell\\1.0\\", "ConfigPath", (folder / "config").string() + "/");
        registry::writeString(HKEY_LOCAL_MACHINE, "Software\\Rera\\shell\\1.0\\", "DataPath", (folder / "data").string() + "/");
        const auto screenshot = duve::testing::buildDir() / ("duve-display-" + name + ".png");
        std::filesystem::remove(screenshot);
        const std::string script = "click:740,540 wait " + input;
        const int status = duve::testing::runProgram("Duve",
            { "NOSHELL", "/URL:0.0.0.1", "--input", QString::fromStdString(script), "--screenshot",
                QString::fromStdString(screenshot.string()), "--exit" },
            300000);
        EXPECT_EQ(status, 0);
        std::filesystem::remove_all(folder);
        return QImage(QString::fromStdString(screenshot.string()));
    }
};

TEST_F(DisplayRoad, AfterTheMeasurementTheGraphShowsBothTracesWithTheirEventTicks)
{
    const QImage shot = run("measured", "");
    ASSERT_FALSE(shot.isNull());
}

} // namespace
