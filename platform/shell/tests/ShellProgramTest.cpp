// The shell program with a module program started under it, each a process of its own: the
// module finds the shell, reports and registers; the shell's questions, lockout and close reach
// it; the shell ends with the status of the program it started; and a module program without a
// shell refuses to run.

#include "platform/testing/BuiltServers.h"
#include "platform/testing/ChildProgram.h"
#include "platform/testing/TestPaths.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <string>
#include <vector>

namespace {

TEST(ShellProgram, CarriesAModuleProgramsReportsAndTheShellsQuestionsLockoutAndClose)
{
    duve::testing::registerBuiltServers({"LaunchTicket"});
    const auto module = (duve::testing::binDir() / "shell-module-fixture").string();
    duve::testing::ChildProgram shell("rera-shell", {"--", module, "SLOT:3", "/DUVE:12/", "/RUNAPPID:5"});
    ASSERT_TRUE(shell.started());
    duve::testing::OutputLines lines(shell);
    ASSERT_TRUE(lines.saw("module registered")) << lines.all();
    for (const char* reported : {"shell ", "module found the shell", "module status answered 1", "application "})
        EXPECT_TRUE(lines.saw(reported)) << reported << "\n" << lines.all();
    // Reports come round with the shell's loop; the ones a module sent are there before it asks.
    shell.say("discover");
    for (const char* reported : {"status 12 Application ready.", "registered 5 "})
        EXPECT_TRUE(lines.saw(reported)) << reported << "\n" << lines.all();

    const struct {
        const char* command;
        std::vector<const char*> heard;
    } steps[] = {
        {"slot", {"slot 3"}},
        {"lockout-mode 5 2", {"module lockout-mode 2"}},
        {"lockout 1", {"module lockout 1"}},
        {"end-session 5", {"module agreed to end the session", "end-of-session 5 yes"}},
        {"end-session 6", {"end-of-session 6 none"}},
        {"close", {"leaving 3 1", "module ended", "departed ", "ended 0"}},
    };
    for (const auto& step : steps) {
        ASSERT_TRUE(shell.say(step.command)) << step.command;
        for (const char* heard : step.heard)
            EXPECT_TRUE(lines.saw(heard)) << step.command << ": " << heard << "\n" << lines.all();
    }
    const int status = shell.finish();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

// The shell's own mode reaches a module as it registers, before the module's loop takes anything else.
TEST(ShellProgram, TheShellsLockoutModeIsToldToAModuleAsItRegisters)
{
    duve::testing::registerBuiltServers({"LaunchTicket"});
    const auto module = (duve::testing::binDir() / "shell-module-fixture").string();
    duve::testing::ChildProgram shell("rera-shell", {"--lockout-mode", "1", "--", module, "SLOT:3", "/RUNAPPID:5"});
    ASSERT_TRUE(shell.started());
    duve::testing::OutputLines lines(shell);
    ASSERT_TRUE(lines.saw("module registered")) << lines.all();
    EXPECT_TRUE(lines.saw("module lockout-mode 1")) << lines.all();
    ASSERT_TRUE(shell.say("close"));
    EXPECT_TRUE(lines.saw("ended 0")) << lines.all();
    const int status = shell.finish();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

TEST(ShellProgram, EndsWithTheExitStatusOfTheProgramItStarted)
{
    // A script that starts a program under the shell learns how the program ended.
    duve::testing::ChildProgram shell("rera-shell", {"--", "false"});
    ASSERT_TRUE(shell.started());
    duve::testing::OutputLines lines(shell);
    EXPECT_TRUE(lines.saw("ended 1")) << lines.all();
    const int status = shell.finish();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
}

TEST(ShellProgram, AModuleProgramWithoutAShellRefusesToRun)
{
    duve::testing::ChildProgram module("shell-module-fixture", {"SLOT:1"});
    ASSERT_TRUE(module.started());
    EXPECT_EQ(module.nextLine(), "module no shell");
    const int status = module.finish();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
}

} // namespace
