// Duve started by the shell program as the shell starts it: it finds the shell, reports its status,
// registers with the shell's application registry, answers the shell's end-of-session question
// and closes when the shell tells it to.

#include "platform/registry/RegistryHelpers.h"
#include "platform/testing/BuiltServers.h"
#include "platform/testing/ChildProgram.h"
#include "platform/testing/TestFiles.h"
#include "platform/testing/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <sys/wait.h>

namespace {

TEST(ShellRun, DuveRegistersWithTheShellAgreesToEndTheSessionAndClosesWhenTold)
{
    duve::testing::registerBuiltServers({"HiveFile", "LaunchTicket", "TraceStore", "TraceTranscoder", "SorCodec"});
    const auto folder = duve::testing::makeScratchFolder("duve-shell-run");
    registry::writeString(HKEY_LOCAL_MACHINE, "Software\\Rera\\shell\\1.0\\", "ConfigPath", (folder / "config").string() + "/");
    registry::writeString(HKEY_LOCAL_MACHINE, "Software\\Rera\\shell\\1.0\\", "DataPath", (folder / "data").string() + "/");

    const auto duve = (duve::testing::binDir() / "Duve").string();
    duve::testing::ChildProgram shell("rera-shell", {"--", duve, "SLOT:2", "/DUVE:7/", "/RUNAPPID:5"});
    ASSERT_TRUE(shell.started());
    duve::testing::OutputLines lines(shell);
    ASSERT_TRUE(lines.saw("application ")) << lines.all();
    shell.say("discover");
    EXPECT_TRUE(lines.saw("registered 5 ")) << lines.all();
    EXPECT_TRUE(lines.saw("status 7 ")) << lines.all();

    const struct {
        const char* command;
        const char* heard;
    } steps[] = {
        {"slot", "slot 2"},
        {"end-session 5", "end-of-session 5 yes"},
        {"end-session 6", "end-of-session 6 none"},
        {"close", "ended 0"},
    };
    for (const auto& step : steps) {
        ASSERT_TRUE(shell.say(step.command)) << step.command;
        EXPECT_TRUE(lines.saw(step.heard)) << step.command << ": " << step.heard << "\n" << lines.all();
    }
    const int status = shell.finish();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << "\n" << lines.all();
    std::filesystem::remove_all(folder);
}

} // namespace
