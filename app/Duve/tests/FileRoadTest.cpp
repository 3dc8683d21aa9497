// Duve's side bar used as a user uses it after a measurement, which Duve saves by itself under
// the cable's automatic name: Save writes the measured document again and it stays on the graph;
// Close lets the saved document go without a question (the graph is empty after it). The
// questions for a modified document are the file flows' own tests.

#include "app/Duve/tests/RoadTaps.h"
#include "app/SetupModel/CDataStorageDuve.h"
#include "app/SetupModel/CFiberAutoIncrement.h"
#include "app/SetupModel/CSerializableMultipleSetupCable.h"

#include "platform/registry/RegistryHelpers.h"
#include "platform/testing/BuiltServers.h"
#include "platform/testing/TestFiles.h"
#include "platform/uitesting/ProgramRuns.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

namespace {

using road_taps::click;
using road_taps::kMeasure;

struct FileCase {
    const char* name;
    std::string input;
    bool kept;
};

void PrintTo(const FileCase& c, std::ostream* out)
{
    *out << c.name;
}

// The graph's plot area and the colour of the trace that is not current.
const QRect kPlot(41, 80, 633, 220);
const QRgb kSilver = qRgb(0xC0, 0xC0, 0xC0);

const FileCase kCases[] = {
    { "SaveWritesTheMeasurement", kMeasure + " " + click(road_taps::kSave), true },
    { "CloseLetsTheSavedDocumentGo", kMeasure + " " + click(road_taps::kClose) + " wait " + click(road_taps::kSave), false },
};

class FileRoad : public ::testing::TestWithParam<FileCase> { };

TEST_P(FileRoad, SideBarAfterAMeasurement)
{
    const auto& test = GetParam();
    duve::testing::registerBuiltServers({ "HiveFile", "InstrumentOrca", "ModuleOrca", "ModuleOrcaD", "ModuleBusServer",
        "LegacySolver", "EventSolver", "TraceStore", "TraceTranscoder", "SorCodec" });
    const auto folder = duve::testing::makeScratchFolder("duve-files");
    registry::writeString(HKEY_LOCAL_MACHINE, "Software\\Rera\\shell\\1.0\\", "ConfigPath", (folder / "config").string() + "/");
    registry::writeString(HKEY_LOCAL_MACHINE, "Software\\Rera\\shell\\1.0\\", "DataPath", (folder / "data").string() + "/");
    const auto configuration = folder / "config" / "DUVE";
    const auto data = folder / "data" / "DUVE";
    std::filesystem::create_directories(configuration);
    std::filesystem::create_directories(data);
    // Saving without the browser: automatic naming on (the cable's default), the browser not
    // forced on every save.
    CDataStorageDuve storage((data.string() + "/").c_str());
    storage.Reload((configuration / "DuveSto.cfg").string().c_str(), "", "");
    storage.m_confirmOnSave = 0;
    ASSERT_TRUE(storage.SaveFile());
    CSerializableMultipleSetupCable cables;
    cables.ResetToDefault();
    const std::string name(CFiberAutoIncrement(cables.GetCurrentCable()).BuildFileName(true));

    QProcess duve;
    duve.start(QString::fromStdString((duve::testing::binDir() / "Duve").string()),
        { "NOSHELL", "/URL:0.0.0.1", "--input", QString::fromStdString(test.input), "--screenshot",
            QString::fromStdString((folder / "duve.png").string()), "--exit" });
    ASSERT_TRUE(duve.waitForFinished(duve::testing::kHangLimitMs));
    EXPECT_EQ(duve.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(duve.exitCode(), 0) << duve.readAllStandardError().toStdString();
    const auto saved = data / name;
    ASSERT_TRUE(std::filesystem::exists(saved)) << saved;
    EXPECT_GT(std::filesystem::file_size(saved), 0u);
    const QImage shot(QString::fromStdString((folder / "duve.png").string()));
    ASSERT_FALSE(shot.isNull());
    EXPECT_EQ(duve::testing::countColour(shot, kPlot, kSilver) > 500, test.kept);
    std::filesystem::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(Cases, FileRoad, ::testing::ValuesIn(kCases),
    [](const ::testing::TestParamInfo<FileCase>& info) { return std::string(info.param.name); });

} // namespace
