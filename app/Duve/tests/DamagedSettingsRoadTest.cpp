// Duve started on settings files that cannot be read (random bytes, an empty file, a folder, a
// huge sparse file, a FIFO): it starts, names each file it reset to the defaults, keeps each aside as it
// was, and its automatic save after the measurement replaces no trace file of an earlier job. The
// working context and its documents' files likewise.

#include "app/Duve/tests/RoadTaps.h"
#include "platform/registry/RegistryHelpers.h"
#include "platform/testing/BuiltServers.h"
#include "platform/testing/TestFiles.h"
#include "platform/uitesting/ProgramRuns.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

const std::string kEarlierJob = "the trace of an earlier job\n";

std::vector<std::uint8_t> randomBytes(std::size_t size)
{
    std::vector<std::uint8_t> bytes;
    for (unsigned value = 4242; bytes.size() < size;) {
        value = value * 1103515245u + 12345u;
        bytes.push_back(static_cast<std::uint8_t>(value >> 16));
    }
    return bytes;
}

struct Damage {
    const char* file;
    const char* what;
    std::function<void(const fs::path&)> make;
    bool folder = false;
};

TEST(DamagedSettingsRoad, DuveNamesEachSettingsFileItResetAndItsSaveReplacesNoEarlierTrace)
{
    duve::testing::registerBuiltServers({ "HiveFile", "InstrumentOrca", "ModuleOrca", "ModuleOrcaD", "ModuleBusServer",
        "LegacySolver", "EventSolver", "TraceStore", "TraceTranscoder", "SorCodec" });
    const duve::testing::ScratchFolder folder("duve-damaged-settings");
    const auto config = folder.path() / "config" / "DUVE";
    const auto saved = folder.path() / "data" / "DUVE";
    fs::create_directories(config);
    fs::create_directories(saved);
    registry::writeString(HKEY_LOCAL_MACHINE, "Software\\Rera\\shell\\1.0\\", "ConfigPath", (folder.path() / "config").string() + "/");
    registry::writeString(HKEY_LOCAL_MACHINE, "Software\\Rera\\shell\\1.0\\", "DataPath", (folder.path() / "data").string() + "/");
    const Damage damages[] = {
        // The cable record's numbering goes back to the first fibre: the earlier job's name.
        {"SetupCable.cfg", "random bytes",
            [](const fs::path& p) { duve::testing::writeWholeFile(p, randomBytes(300)); }},
        {"SetupGeneral.cfg", "an empty file", [](const fs::path& p) { duve::testing::writeWholeFile(p, {}); }},
        {"SetupAcceptance.cfg", "a folder", [](const fs::path& p) { fs::create_directories(p / "inside"); }, true},
        {"SetupEventTable.cfg", "a huge sparse file",
            [](const fs::path& p) {
                duve::testing::writeWholeFile(p, {});
                fs::resize_file(p, std::uintmax_t(1) << 30);
            }},
        {"DuveSto.cfg", "random bytes in a settings file of the other format",
            [](const fs::path& p) { duve::testing::writeWholeFile(p, randomBytes(100)); }},
        // Once a wait at start for a writer that never came: no window, no message.
        {"RetestChannels.cfg", "a FIFO nobody writes",
            [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0666), 0); }},
    };
    for (const auto& damage : damages)
        damage.make(config / damage.file);
    duve::testing::writeWholeFile(saved / "Fiber0001.trc", std::vector<std::uint8_t>(kEarlierJob.begin(), kEarlierJob.end()));

    QProcess duve;
    duve.start(QString::fromStdString((duve::testing::binDir() / "Duve").string()),
        { "NOSHELL", "/URL:0.0.0.1", "--input", QString::fromStdString(road_taps::click(road_taps::kStart)), "--screenshot",
            QString::fromStdString((folder.path() / "duve.png").string()), "--exit" });
    ASSERT_TRUE(duve.waitForFinished(300000));
    const auto errors = duve.readAllStandardError().toStdString();
    EXPECT_EQ(duve.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(duve.exitCode(), 0) << errors;

    for (const auto& damage : damages) {
        SCOPED_TRACE(std::string(damage.file) + ": " + damage.what);
        const auto file = (config / damage.file).string();
        EXPECT_NE(errors.find("The settings file \"" + file + "\" could not be read"), std::string::npos) << errors;
        EXPECT_NE(errors.find("The file was kept as \"" + std::string(damage.file) + ".damaged\""), std::string::npos);
        const auto aside = config / (std::string(damage.file) + ".damaged");
        EXPECT_EQ(fs::is_directory(aside), damage.folder) << "kept aside as it was";
        EXPECT_TRUE(fs::exists(aside));
    }
    EXPECT_EQ(duve::testing::readWholeText(config / "SetupCable.cfg.damaged").size(), 300u);
    EXPECT_EQ(fs::file_size(config / "SetupEventTable.cfg.damaged"), std::uintmax_t(1) << 30);
    EXPECT_EQ(duve::testing::readWholeText(saved / "Fiber0001.trc"), kEarlierJob) << "the earlier job's trace is kept";
    EXPECT_TRUE(fs::exists(saved / "Fiber0002.trc")) << "the measurement is saved under the next free name";
}

// The working context in the same way: random bytes or a folder in its place are named at start
// and kept aside once, and the context of the document opened then is saved when Duve closes.
TEST(DamagedSettingsRoad, AWorkingContextThatDoesNotReadIsNamedAndKeptAsideOnce)
{
    duve::testing::registerBuiltServers(
        {"HiveFile", "LegacySolver", "EventSolver", "TraceStore", "TraceTranscoder", "SorCodec"});
    const Damage damages[] = {
        {"DuveContextual.cfg", "random bytes",
            [](const fs::path& p) { duve::testing::writeWholeFile(p, randomBytes(300)); }},
        {"DuveContextual.cfg", "a folder", [](const fs::path& p) { fs::create_directories(p / "inside"); }, true},
        // Once a start that waited for ever, with no window and no word.
        {"DuveContextual.cfg", "a FIFO nobody writes",
            [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0666), 0); }},
    };
    for (const auto& damage : damages) {
        SCOPED_TRACE(damage.what);
        const duve::testing::ScratchFolder folder("duve-damaged-context");
        const auto config = folder.path() / "config" / "DUVE";
        fs::create_directories(config);
        registry::writeString(HKEY_LOCAL_MACHINE, "Software\\Rera\\shell\\1.0\\", "ConfigPath",
            (folder.path() / "config").string() + "/");
        registry::writeString(HKEY_LOCAL_MACHINE, "Software\\Rera\\shell\\1.0\\", "DataPath",
            (folder.path() / "data").string() + "/");
        const auto context = config / damage.file;
        damage.make(context);
        QProcess duve;
        duve.start(QString::fromStdString((duve::testing::binDir() / "Duve").string()),
            {QString::fromStdString(duve::testing::inSource("files/TraceTranscoder/demo/span-25km.sor").string()),
                "NOSHELL", "--screenshot", QString::fromStdString((folder.path() / "duve.png").string()), "--exit"});
        ASSERT_TRUE(duve.waitForFinished(300000));
        const auto errors = duve.readAllStandardError().toStdString();
        EXPECT_EQ(duve.exitCode(), 0) << errors;
        EXPECT_NE(errors.find("The settings file \"" + context.string() + "\" could not be read"), std::string::npos)
            << errors;
        EXPECT_NE(errors.find("The file was kept as \"DuveContextual.cfg.damaged\""), std::string::npos) << errors;
        EXPECT_EQ(errors.find("The working context could not be saved"), std::string::npos) << errors;
        EXPECT_EQ(fs::is_directory(config / "DuveContextual.cfg.damaged"), damage.folder) << "kept aside as it was";
        EXPECT_TRUE(fs::is_regular_file(context)) << "the open document's context is saved";
    }
}

// A document's file of the context in the same way: a folder or a FIFO where the first run's
// close wrote the opened trace's copy is named at the next start and kept aside, the context that
// start saves again is written whole, and the start after it names nothing.
TEST(DamagedSettingsRoad, AWorkingContextsDocumentFileThatIsNoFileIsNamedAndKeptAsideOnce)
{
    duve::testing::registerBuiltServers(
        {"HiveFile", "LegacySolver", "EventSolver", "TraceStore", "TraceTranscoder", "SorCodec"});
    const Damage damages[] = {
        {"DuveContextual.cfg_F_0", "a folder", [](const fs::path& p) { fs::create_directories(p / "inside"); }, true},
        {"DuveContextual.cfg_F_0", "a FIFO nobody writes",
            [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0666), 0); }},
    };
    for (const auto& damage : damages) {
        SCOPED_TRACE(damage.what);
        const duve::testing::ScratchFolder folder("duve-damaged-context-copy");
        const auto config = folder.path() / "config" / "DUVE";
        fs::create_directories(config);
        registry::writeString(HKEY_LOCAL_MACHINE, "Software\\Rera\\shell\\1.0\\", "ConfigPath",
            (folder.path() / "config").string() + "/");
        registry::writeString(HKEY_LOCAL_MACHINE, "Software\\Rera\\shell\\1.0\\", "DataPath",
            (folder.path() / "data").string() + "/");
        const auto runDuve = [&] {
            QProcess duve;
            duve.start(QString::fromStdString((duve::testing::binDir() / "Duve").string()),
                {QString::fromStdString(duve::testing::inSource("files/TraceTranscoder/demo/span-25km.sor").string()),
                    "NOSHELL", "--screenshot", QString::fromStdString((folder.path() / "duve.png").string()),
                    "--exit"});
            EXPECT_TRUE(duve.waitForFinished(300000));
            EXPECT_EQ(duve.exitCode(), 0);
            return duve.readAllStandardError().toStdString();
        };
        runDuve();
        const auto copy = config / damage.file;
        ASSERT_TRUE(fs::is_regular_file(copy)) << "the first close keeps the opened trace in the context";
        fs::remove(copy);
        damage.make(copy);

        const auto errors = runDuve();
        EXPECT_NE(errors.find("The settings file \"" + copy.string() + "\" could not be read"), std::string::npos)
            << errors;
        EXPECT_NE(errors.find("The file was kept as \"DuveContextual.cfg_F_0.damaged\""), std::string::npos) << errors;
        EXPECT_EQ(errors.find("The working context could not be saved"), std::string::npos) << errors;
        EXPECT_EQ(fs::is_directory(config / "DuveContextual.cfg_F_0.damaged"), damage.folder) << "kept aside as it was";
        EXPECT_EQ(fs::is_fifo(config / "DuveContextual.cfg_F_0.damaged"), !damage.folder) << "kept aside as it was";
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(copy))) << "the context is saved whole again";

        const auto later = runDuve();
        EXPECT_EQ(later.find("could not be"), std::string::npos) << later;
    }
}

} // namespace
