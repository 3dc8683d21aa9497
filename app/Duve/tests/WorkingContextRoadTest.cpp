// The working context as a user meets it: a measurement, Duve closed, Duve started again without
// measuring: the measured traces are back on the graph, and closing again keeps them for the
// next start.

#include "app/Duve/tests/RoadTaps.h"
#include "platform/registry/RegistryHelpers.h"
#include "platform/testing/BuiltServers.h"
#include "platform/testing/TestFiles.h"
#include "platform/uitesting/ProgramRuns.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The graph's plot area, the current trace's colour and the other trace's.
const QRect kPlot(41, 80, 633, 220);
const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kSilver = qRgb(0xC0, 0xC0, 0xC0);

std::vector<fs::path> contextFiles(const fs::path& configuration)
{
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(configuration)) {
        if (entry.path().filename().string().find("DuveContextual.cfg") != std::string::npos)
            found.push_back(entry.path());
    }
    return found;
}

int runDuve(const fs::path& screenshot, const QStringList& input)
{
    QStringList arguments { "NOSHELL", "/URL:0.0.0.1" };
    arguments << input << "--screenshot" << QString::fromStdString(screenshot.string()) << "--exit";
    return duve::testing::runProgram("Duve", arguments, duve::testing::kHangLimitMs);
}

TEST(WorkingContextRoad, TheMeasuredTracesComeBackAfterARestart)
{
    duve::testing::registerBuiltServers({ "HiveFile", "InstrumentOrca", "ModuleOrca", "ModuleOrcaD", "ModuleBusServer",
        "LegacySolver", "EventSolver", "TraceStore", "TraceTranscoder", "SorCodec" });
    const auto folder = duve::testing::makeScratchFolder("duve-context");
    registry::writeString(HKEY_LOCAL_MACHINE, "Software\\Rera\\shell\\1.0\\", "ConfigPath", (folder / "config").string() + "/");
    registry::writeString(HKEY_LOCAL_MACHINE, "Software\\Rera\\shell\\1.0\\", "DataPath", (folder / "data").string() + "/");
    const auto configuration = folder / "config" / "DUVE";

    ASSERT_EQ(runDuve(folder / "measured.png", { "--input", QString::fromStdString(road_taps::kMeasure) }), 0);
    ASSERT_FALSE(contextFiles(configuration).empty()) << "closing keeps the measurement as the context";

    ASSERT_EQ(runDuve(folder / "restarted.png", {}), 0);
    const QImage shot(QString::fromStdString((folder / "restarted.png").string()));
    ASSERT_FALSE(shot.isNull());
    EXPECT_GT(duve::testing::countColour(shot, kPlot, kBlack), 300) << "the current trace is drawn";
    EXPECT_GT(duve::testing::countColour(shot, kPlot, kSilver), 300) << "the second wavelength is drawn too";
    // The restore removed the context; the second close wrote it again from the restored documents.
    const auto kept = contextFiles(configuration);
    EXPECT_EQ(kept.size(), 2u) << "the context and its one document file";
    fs::remove_all(folder);
}

} // namespace
