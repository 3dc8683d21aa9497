// "--exit" ends Duve once its input is in, with or without a picture asked for: a script that
// starts it to make one change waits for it to end.

#include "app/Duve/tests/RoadTaps.h"
#include "platform/registry/RegistryHelpers.h"
#include "platform/testing/BuiltServers.h"
#include "platform/testing/TestFiles.h"
#include "platform/uitesting/ProgramRuns.h"

#include <gtest/gtest.h>

#include <QPoint>
#include <QStringList>

#include <filesystem>

namespace {

TEST(ExitOption, DuveEndsByItselfWithOrWithoutAPicture)
{
    // The servers are registered before the first run, as Duve is started as a program of its own
    // and cannot use objects this test creates.
    duve::testing::registerBuiltServers({"HiveFile", "InstrumentOrca", "ModuleOrca", "ModuleOrcaD", "ModuleBusServer",
        "LegacySolver", "EventSolver", "TraceStore", "TraceTranscoder", "SorCodec"});
    const duve::testing::ScratchFolder folder("duve-exit-option");
    // Both paths lead into the scratch folder, so the runs neither read nor change a real
    // configuration; the three runs share it.
    registry::writeString(HKEY_LOCAL_MACHINE, "Software\\Rera\\shell\\1.0\\", "ConfigPath", (folder.path() / "config").string() + "/");
    registry::writeString(HKEY_LOCAL_MACHINE, "Software\\Rera\\shell\\1.0\\", "DataPath", (folder.path() / "data").string() + "/");
    const QPoint graph(road_taps::kPlotLeft + 50, road_taps::kPlotTop + 50);
    const auto picture = QString::fromStdString((folder.path() / "duve.png").string());
    // Each row adds at most one job before "--exit", so a failure names the job that kept the
    // program from ending.
    const struct {
        const char* what;
        QStringList arguments;
    } runs[] = {
        {"alone", {"NOSHELL", "--exit"}},
        {"after its input", {"NOSHELL", "--input", QString::fromStdString(road_taps::click(graph)), "--exit"}},
        {"after its picture", {"NOSHELL", "--screenshot", picture, "--exit"}},
    };
    for (const auto& run : runs) {
        SCOPED_TRACE(run.what);
        EXPECT_EQ(duve::testing::runProgram("Duve", run.arguments), 0) << "ends by itself, with success";
    }
    // Only the last run is given this path, so the file shows that the picture was written before
    // the program ended.
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "duve.png"));
}

} // namespace
