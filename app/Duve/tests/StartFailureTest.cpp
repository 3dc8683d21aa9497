// Duve started where it cannot work says why and ends with a failure status, so that a script
// starting it can tell: without the instrument's class, and on a module that does not answer or
// never finishes its initialisation; the main job started on such a module fails as well.

#include "app/Duve/tests/RoadTaps.h"
#include "platform/registry/RegistryHelpers.h"
#include "platform/testing/BuiltServers.h"
#include "platform/testing/TestFiles.h"
#include "platform/uitesting/ProgramRuns.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

TEST(StartFailure, WithoutTheInstrumentsClassDuveEndsWithAFailureStatus)
{
    // A registry of its own, holding the shell's folders and no server at all.
    const auto folder = duve::testing::makeScratchFolder("duve-start-failure");
    const auto registryFolder = folder / "registry";
    std::filesystem::create_directories(registryFolder);
    const auto previous = registry::rootFolder();
    registry::setRootFolder(registryFolder);
    registry::writeString(HKEY_LOCAL_MACHINE, "Software\\Rera\\shell\\1.0\\", "ConfigPath", (folder / "config").string() + "/");
    registry::writeString(HKEY_LOCAL_MACHINE, "Software\\Rera\\shell\\1.0\\", "DataPath", (folder / "data").string() + "/");
    registry::setRootFolder(previous);
    const char* own = std::getenv("DUVE_REGISTRY_DIR");
    const std::string ownRegistry = own ? own : "";
    ::setenv("DUVE_REGISTRY_DIR", registryFolder.c_str(), 1);
    const int status = duve::testing::runProgram("Duve", { "NOSHELL", "/URL:0.0.0.1", "--exit" }, duve::testing::kHangLimitMs);
    ::setenv("DUVE_REGISTRY_DIR", ownRegistry.c_str(), 1);
    EXPECT_GT(status, 0) << "ends by itself, with a failure status";
    std::filesystem::remove_all(folder);
}

struct ModuleFaultCase {
    const char* name;
    // The platform's configuration: the module and its fault.
    const char* platform;
    // What is wrong, in the program's words, after "Fatal Error: DUVE card/module".
    const char* wrong;
};

class StartOnAFaultyModule : public testing::TestWithParam<ModuleFaultCase> { };

TEST_P(StartOnAFaultyModule, DuveSaysWhatIsWrongAndWhatToDoAndEndsWithAFailureStatus)
{
    duve::testing::registerBuiltServers({ "HiveFile", "InstrumentOrca", "ModuleOrca", "ModuleOrcaD", "ModuleBusServer",
        "LegacySolver", "EventSolver", "TraceStore", "TraceTranscoder", "SorCodec" });
    const auto folder = duve::testing::makeScratchFolder("duve-faulty-module");
    registry::writeString(HKEY_LOCAL_MACHINE, "Software\\Rera\\shell\\1.0\\", "ConfigPath", (folder / "config").string() + "/");
    registry::writeString(HKEY_LOCAL_MACHINE, "Software\\Rera\\shell\\1.0\\", "DataPath", (folder / "data").string() + "/");
    std::ofstream(folder / "platform.cfg") << GetParam().platform;
    QProcess duve;
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DUVE_MODULEBUS_CONFIG", QString::fromStdString((folder / "platform.cfg").string()));
    duve.setProcessEnvironment(environment);
    // Start tapped, as the main job does: the measurement asked for cannot be made.
    duve.start(QString::fromStdString((duve::testing::binDir() / "Duve").string()),
        { "NOSHELL", "/URL:0.0.0.1", "--input", QString::fromStdString(road_taps::kMeasure), "--screenshot",
            QString::fromStdString((folder / "duve.png").string()), "--exit" });
    ASSERT_TRUE(duve.waitForFinished(300000));
    const std::string said = duve.readAllStandardError().toStdString();
    EXPECT_EQ(duve.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(duve.exitCode(), 1) << said;
    EXPECT_NE(said.find(std::string("Fatal Error: DUVE card/module\n") + GetParam().wrong + "\n\n"
                  + "This card/module should be returned to the factory for inspection. Please contact Rera's "
                    "Technical Support Group."),
        std::string::npos)
        << said;
    EXPECT_EQ(said.find("Code:"), std::string::npos) << "no raw error: " << said;
    EXPECT_FALSE(std::filesystem::exists(folder / "data" / "DUVE")) << "nothing measured, nothing saved";
    std::filesystem::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(Faults, StartOnAFaultyModule,
    testing::Values(ModuleFaultCase{"NotAnswering", "module slot=1 faults=disconnected\n", "No Card"},
        // The module's time runs faster: it gives up on itself within seconds.
        ModuleFaultCase{"NeverInitialised", "platform clock-speed=20\nmodule slot=1 faults=never-ready\n",
            "The module did not return any data."}),
    [](const testing::TestParamInfo<ModuleFaultCase>& info) { return std::string(info.param.name); });

// An address that is not one binds nothing: Duve says what it read and what an address looks
// like, instead of a bare moniker error, and ends with a failure status.
TEST(StartFailure, AWrongModuleAddressIsNamedWithWhatAnAddressLooksLike)
{
    const auto folder = duve::testing::makeScratchFolder("duve-wrong-address");
    registry::writeString(HKEY_LOCAL_MACHINE, "Software\\Rera\\shell\\1.0\\", "ConfigPath",
        (folder / "config").string() + "/");
    registry::writeString(HKEY_LOCAL_MACHINE, "Software\\Rera\\shell\\1.0\\", "DataPath",
        (folder / "data").string() + "/");
    QProcess duve;
    duve.start(QString::fromStdString((duve::testing::binDir() / "Duve").string()),
        {"NOSHELL", "/URL:0.0.x.1", "--exit"});
    ASSERT_TRUE(duve.waitForFinished(120000));
    const std::string said = duve.readAllStandardError().toStdString();
    EXPECT_EQ(duve.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(duve.exitCode(), 1) << said;
    EXPECT_NE(said.find("The module address \"/URL:0.0.X.1\" is not an address: it is four numbers from 0 to 255 "
                        "separated by dots, such as \"/URL:0.0.0.1\"."),
        std::string::npos)
        << said;
    EXPECT_EQ(said.find("Code:"), std::string::npos) << "no raw error: " << said;
    std::filesystem::remove_all(folder);
}

// The main job started on such a module: it fails, and the reason reaches its caller.
TEST(StartFailure, TheMainJobOnAModuleThatNeverInitialisesFailsAndSaysWhy)
{
    // A build folder of its own over this build's programs: the job's registry and Duve's files go there.
    const auto build = duve::testing::makeScratchFolder("duve-main-job");
    std::filesystem::create_directory_symlink(duve::testing::binDir(), build / "bin");
    std::filesystem::copy_file(duve::testing::buildDir() / "component-servers.txt", build / "component-servers.txt");
    std::ofstream(build / "platform.cfg") << "platform clock-speed=20\nmodule slot=1 faults=never-ready\n";
    QProcess job;
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DUVE_MODULEBUS_CONFIG", QString::fromStdString((build / "platform.cfg").string()));
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    job.setProcessEnvironment(environment);
    job.start("bash", { QString::fromStdString((duve::testing::sourceDir() / "cmake" / "main-job.sh").string()),
                          QString::fromStdString(build.string()) });
    ASSERT_TRUE(job.waitForFinished(300000));
    const std::string said = job.readAllStandardError().toStdString();
    EXPECT_NE(job.exitCode(), 0) << said;
    EXPECT_NE(said.find("Fatal Error: DUVE card/module\nThe module did not return any data."), std::string::npos) << said;
    EXPECT_NE(said.find("Duve saved no trace"), std::string::npos) << said;
    std::filesystem::remove_all(build);
}

// The event log lies in the folder above the program's own, which an installation may keep
// read-only: a log that cannot be written stops nothing. The program runs from a folder of the
// test's whose log is a folder, which no one can append to.
TEST(StartFailure, AnEventLogThatCannotBeWrittenDoesNotStopDuve)
{
    const duve::testing::ScratchFolder folder("duve-event-log");
    std::filesystem::create_directories(folder.path() / "bin");
    std::filesystem::create_directories(folder.path() / "Events.Log");
    const auto program = folder.path() / "bin" / "Duve";
    std::error_code error;
    std::filesystem::create_hard_link(duve::testing::binDir() / "Duve", program, error);
    if (error)
        std::filesystem::copy_file(duve::testing::binDir() / "Duve", program);
    const auto screenshot = folder.path() / "duve.png";
    QProcess duve;
    duve.start(QString::fromStdString(program.string()),
        { "NOSHELL", "--screenshot", QString::fromStdString(screenshot.string()), "--exit" });
    ASSERT_TRUE(duve.waitForFinished(120000));
    EXPECT_EQ(duve.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(duve.exitCode(), 0) << duve.readAllStandardError().toStdString();
    EXPECT_TRUE(std::filesystem::exists(screenshot)) << "it started and showed its window";
    EXPECT_TRUE(std::filesystem::is_empty(folder.path() / "Events.Log"));
}

} // namespace
