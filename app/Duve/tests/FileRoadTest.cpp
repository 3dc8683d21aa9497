// Duve's side bar used as a user uses it after a measurement: Save writes the measured document
// under its automatic name, and Close asks before a modified document goes: No lets it go
// unsaved (a Save after it has nothing to write), Cancel keeps it (a Save after it writes it).

#include "app/SetupModel/CDataStorageDuve.h"
#include "app/SetupModel/CFiberAutoIncrement.h"
#include "app/SetupModel/CSerializableMultipleSetupCable.h"

#include "platform/registry/RegistryHelpers.h"
#include "platform/testing/BuiltServers.h"
#include "platform/testing/ProgramRuns.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// Side-bar buttons, in client points of the main window.
constexpr const char* kStart = "click:740,540";
constexpr const char* kClose = "click:740,266";
constexpr const char* kSave = "click:740,218";

struct FileCase {
    const char* name;
    std::string input;
    bool saved;
};

const FileCase kCases[] = {
    { "SaveWritesTheMeasurement", std::string(kStart) + " wait " + kSave, true },
    { "CloseAnsweredNoLetsTheDocumentGo", std::string(kStart) + " wait " + kClose + " wait control:7 wait " + kSave, false },
    { "CloseCancelledKeepsTheDocument", std::string(kStart) + " wait " + kClose + " wait control:2 wait " + kSave, true },
};

class FileRoad : public ::testing::TestWithParam<FileCase> { };

TEST_P(FileRoad, SideBarAfterAMeasurement)
{
    const auto& test = GetParam();
    duve::testing::registerBuiltServers({ "HiveFile", "InstrumentOrca", "ModuleOrca", "ModuleOrcaD", "ModuleBusServer",
        "LegacySolver", "EventSolver", "TraceStore", "TraceTranscoder", "SorCodec" });
    char pattern[] = "/tmp/duve-files-XXXXXX";
    const std::filesystem::path folder = mkdtemp(pattern);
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
    ASSERT_TRUE(duve.waitForFinished(300000));
    EXPECT_EQ(duve.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(duve.exitCode(), 0) << duve.readAllStandardError().toStdString();
    const auto saved = data / name;
    EXPECT_EQ(std::filesystem::exists(saved), test.saved) << saved;
    if (test.saved)
        EXPECT_GT(std::filesystem::file_size(saved), 0u);
    std::filesystem::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(Cases, FileRoad, ::testing::ValuesIn(kCases),
    [](const ::testing::TestParamInfo<FileCase>& info) { return std::string(info.param.name); });

} // namespace
