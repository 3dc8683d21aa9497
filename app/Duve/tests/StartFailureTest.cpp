// Duve started where it cannot work says why and ends with a failure status, so that a script
// starting it can tell.

#include "platform/registry/RegistryHelpers.h"
#include "platform/testing/ProgramRuns.h"
#include "platform/testing/TestFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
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
