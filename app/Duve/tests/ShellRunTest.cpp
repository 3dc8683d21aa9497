// Duve started by the shell program as the shell starts it: it finds the shell, reports its status,
// registers with the shell's application registry, answers the shell's end-of-session question
// and closes when the shell tells it to.

#include "platform/registry/RegistryHelpers.h"
#include "platform/testing/BuiltServers.h"
#include "platform/testing/ChildProgram.h"
#include "platform/testing/TestFiles.h"
#include "platform/testing/TestPaths.h"
#include "platform/uitesting/ProgramRuns.h"

#include <QImage>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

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

// The lockout panel of the status bar in a screenshot of the 800 x 600 main window.
const QRect kLockoutPanel(562, 582, 82, 14);


TEST(ShellRun, TheStatusBarShowsTheLockoutModeTheShellReports)
{
    duve::testing::registerBuiltServers({ "HiveFile", "LaunchTicket", "TraceStore", "TraceTranscoder", "SorCodec",
        "InstrumentOrca", "ModuleOrca", "ModuleOrcaD", "ModuleBusServer", "LegacySolver", "EventSolver", "ReraQvtStatusBar",
        "Rera3DCtrl", "ReraBattery", "PowerStatus" });
    const auto folder = duve::testing::makeScratchFolder("duve-shell-lockout");
    registry::writeString(HKEY_LOCAL_MACHINE, "Software\\Rera\\shell\\1.0\\", "ConfigPath", (folder / "config").string() + "/");
    registry::writeString(HKEY_LOCAL_MACHINE, "Software\\Rera\\shell\\1.0\\", "DataPath", (folder / "data").string() + "/");
    const auto duve = (duve::testing::binDir() / "Duve").string();

    // The shell's mode reaches Duve as it registers, while its window is made: before the
    // screenshot, which waits at least for the first idle moment. A mode said on the shell's input
    // after the registration could come after the screenshot.
    const auto lockoutText = [&](int mode) {
        const auto shot = folder / ("lockout" + std::to_string(mode) + ".png");
        std::vector<std::string> arguments { "--", duve, "SLOT:1", "/DUVE:7/", "/URL:0.0.0.1", "/RUNAPPID:5",
            "--screenshot", shot.string(), "--exit" };
        if (mode >= 0)
            arguments.insert(arguments.begin(), { "--lockout-mode", std::to_string(mode) });
        duve::testing::ChildProgram shell("rera-shell", arguments);
        EXPECT_TRUE(shell.started());
        duve::testing::OutputLines lines(shell);
        EXPECT_TRUE(lines.saw("registered 5 ")) << lines.all();
        EXPECT_TRUE(lines.saw("leaving ")) << lines.all();
        // Duve still writes its settings after its leaving notice; the shell, its input closed,
        // would end without waiting for it, and the folder would go from under Duve's writes.
        EXPECT_TRUE(lines.saw("ended 0")) << lines.all();
        shell.finish();
        const QImage image(QString::fromStdString(shot.string()));
        EXPECT_FALSE(image.isNull()) << shot;
        return image.isNull() ? -1 : duve::testing::darkPixels(image, kLockoutPanel, 100);
    };
    const int local = lockoutText(-1);
    const int remote = lockoutText(1);
    const int none = lockoutText(4);
    EXPECT_GT(local, 0) << "Local, before any report";
    EXPECT_GT(remote, 0) << "Remote";
    EXPECT_NE(remote, local) << "Remote is not the Local text";
    EXPECT_EQ(none, 0) << "a mode without a text leaves the panel empty";
    std::filesystem::remove_all(folder);
}

} // namespace
