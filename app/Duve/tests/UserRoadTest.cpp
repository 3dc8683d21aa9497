// Duve as a technician meets it on the instrument's screen, a real X display: started by the shell
// program on the default simulated module, Start tapped (xdotool, as a touch arrives), the
// measurement's progress on the status bar and told to the shell, each wavelength saved as SOR
// and read back by the analysis tool, each trace's verdict on the result tab; a second
// measurement stopped by tapping Start again; Duve closed by the shell, leaving no process behind.
// Runs only on a display (ctest -C xvfb).

#include "app/Duve/tests/RememberedSaveFormat.h"
#include "app/Duve/tests/ResultListIcons.h"
#include "app/Duve/tests/RoadTaps.h"
#include "app/SetupModel/CSerializableSetupAcceptance.h"
#include "platform/registry/RegistryHelpers.h"
#include "platform/testing/BuiltServers.h"
#include "platform/testing/ChildProgram.h"
#include "platform/testing/TestFiles.h"
#include "platform/uitesting/ProgramRuns.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

// Where the 800 x 600 window shows the status bar's text, the Start button's face and the result tab.
const QRect kStatusText(62, 582, 490, 14);
const QPoint kStartFace(700, 20);
const QPoint kResultTab(187, 19);

// The display's side of the test: xdotool for the taps, the screen for what the window shows.
class Screen {
public:
    Screen()
    {
        static int argc = 1;
        static char name[] = "Duve_user_road_tests";
        static char* argv[] = {name, nullptr};
        static QGuiApplication application(argc, argv);
    }

    // The process's visible window whose title begins with the text (other programs on the display
    // may show Duve's frame too), 0 when none comes within a minute.
    static WId findWindow(pid_t process, const QString& titleStart)
    {
        QProcess search;
        search.start("timeout", {"60", "xdotool", "search", "--sync", "--all", "--onlyvisible", "--pid",
                                    QString::number(process), "--name", "^" + titleStart});
        search.waitForFinished(70000);
        return search.readAllStandardOutput().split('\n').first().toULongLong();
    }

    // A touch: the pointer there, pressed and released at once. (Not "mousemove --sync": it waits
    // for the pointer to move, and a second tap at the same place would wait for the next motion.)
    static bool tap(WId window, QPoint point)
    {
        return QProcess::execute("xdotool", {"mousemove", "--window", QString::number(window),
                   QString::number(point.x()), QString::number(point.y()), "click", "1"})
            == 0;
    }

    static QImage grab(WId window)
    {
        return QGuiApplication::primaryScreen()->grabWindow(window).toImage().convertToFormat(QImage::Format_RGB32);
    }

    // Whether the window comes to show what the condition wants; the limit only ends a hang.
    // The last look is kept for a failure's message.
    static bool waitFor(WId window, const std::function<bool(const QImage&)>& condition, QImage* last = nullptr)
    {
        const auto end = std::chrono::steady_clock::now() + duve::testing::kHangLimit;
        QImage shot;
        bool met = false;
        while (!met && std::chrono::steady_clock::now() < end) {
            shot = grab(window);
            met = condition(shot);
            if (!met)
                std::this_thread::sleep_for(200ms);
        }
        if (last)
            *last = shot;
        return met;
    }
};


// The Start button shows green while Duve is idle, red (Stop) while it measures.
bool startIsIdle(const QImage& shot)
{
    const QColor face = shot.pixelColor(kStartFace);
    return face.green() > 200 && face.red() < 100;
}

int statusTextPixels(const QImage& shot)
{
    return duve::testing::darkPixels(shot, kStatusText, 100);
}

// The processes of this test's registry other than the test itself: what the shell started and
// what those started in turn.
std::vector<int> processesOfThisTest()
{
    return duve::testing::processesWith(std::string("DUVE_REGISTRY_DIR=") + std::getenv("DUVE_REGISTRY_DIR"));
}

pid_t duveProcess()
{
    for (const int process : processesOfThisTest()) {
        std::ifstream name("/proc/" + std::to_string(process) + "/comm");
        std::string command;
        if (std::getline(name, command) && command == "Duve")
            return process;
    }
    return 0;
}

// A run that failed half-way leaves nothing running for the next.
struct EndsWhatItStarted {
    ~EndsWhatItStarted()
    {
        for (const int process : processesOfThisTest())
            ::kill(process, SIGKILL);
    }
};

int occurrences(const std::string& text, const std::string& part)
{
    int count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

// The shell told the laser is on at the wavelength. Its record holds 50 characters: a longer text
// has its spaces run together.
std::function<bool(const std::string&)> laserOn(const std::string& wavelength)
{
    return [wavelength](const std::string& line) {
        return line.starts_with("status 1 Warning! Laser is ON.") && line.find(wavelength) != std::string::npos;
    };
}

bool analysedWithTheLinksEvents(const std::filesystem::path& file)
{
    QProcess analyse;
    analyse.start(QString::fromStdString((duve::testing::binDir() / "trace-analyse").string()),
        {QString::fromStdString(file.string())});
    if (!analyse.waitForFinished(duve::testing::kHangLimitMs) || analyse.exitCode() != 0)
        return false;
    const auto json = analyse.readAllStandardOutput().toStdString();
    return json.find("\"kind\": \"launch\"") != std::string::npos && json.find("\"kind\": \"fibre\"") != std::string::npos;
}

TEST(UserRoad, MeasuredUnderTheShellWithTapsStoppedAndClosed)
{
    duve::testing::registerBuiltServers({"HiveFile", "LaunchTicket", "TraceStore", "TraceTranscoder", "SorCodec",
        "InstrumentOrca", "ModuleOrca", "ModuleOrcaD", "ModuleBusServer", "LegacySolver", "EventSolver",
        "ReraQvtStatusBar", "Rera3DCtrl", "ReraBattery", "PowerStatus"});
    const auto folder = duve::testing::makeScratchFolder("duve-user-road");
    registry::writeString(HKEY_LOCAL_MACHINE, "Software\\Rera\\shell\\1.0\\", "ConfigPath", (folder / "config").string() + "/");
    registry::writeString(HKEY_LOCAL_MACHINE, "Software\\Rera\\shell\\1.0\\", "DataPath", (folder / "data").string() + "/");
    // An earlier save in SOR left the format remembered: one file per wavelength. Reflectance
    // thresholds the simulated link's reflective events fail give each trace a verdict to show.
    RememberSaveFormat(folder / "config" / "DUVE", 1);
    CSerializableSetupAcceptance acceptance;
    acceptance.Set(CSerializableSetupAcceptance::FailActive, 1);
    for (int slot = 0; slot < CSerializableSetupAcceptance::kSlotCount; ++slot)
        acceptance.GetFailThreshold(slot).m_reflectance = -60.0;
    ASSERT_TRUE(acceptance.Save((folder / "config" / "DUVE" / "SetupAcceptance.cfg").string().c_str()));

    Screen screen;
    EndsWhatItStarted cleanup;
    const auto duve = (duve::testing::binDir() / "Duve").string();
    duve::testing::ChildProgram shell("rera-shell", {"--", duve, "SLOT:1", "/DUVE:1/", "/URL:0.0.0.1", "/RUNAPPID:1"});
    ASSERT_TRUE(shell.started());
    duve::testing::OutputLines lines(shell);
    ASSERT_TRUE(lines.saw("registered 1 ")) << lines.all();
    // Ready once the instrument's initialisation has ended: Duve then clears its status.
    ASSERT_TRUE(lines.saw("status 1 Initialization successful. Application ready.")) << lines.all();
    ASSERT_TRUE(lines.sawNext([](const std::string& line) { return line == "status 1 "; })) << lines.all();
    const WId window = Screen::findWindow(duveProcess(), "DUVE ");
    ASSERT_NE(window, 0u);
    // Idle with its status cleared: Start green, no text on the status bar.
    QImage shot;
    ASSERT_TRUE(Screen::waitFor(window, [](const QImage& s) { return startIsIdle(s) && statusTextPixels(s) == 0; }, &shot))
        << statusTextPixels(shot) << " dark pixels in the status text";

    ASSERT_TRUE(Screen::tap(window, road_taps::kStart));
    for (const char* wavelength : {"1310 nm", "1550 nm"}) {
        ASSERT_TRUE(lines.sawNext(laserOn(wavelength))) << lines.all();
        // Stop on the button and the progress text on the status bar; the measurement at this
        // wavelength lasts long after the shell heard of it.
        EXPECT_TRUE(Screen::waitFor(window, [](const QImage& s) { return !startIsIdle(s) && statusTextPixels(s) > 100; }, &shot))
            << wavelength << ": " << statusTextPixels(shot) << " dark pixels in the status text";
    }
    const auto saved = folder / "data" / "DUVE";
    ASSERT_TRUE(Screen::waitFor(window, [&](const QImage& s) {
        return startIsIdle(s) && std::filesystem::exists(saved / "Fiber0001_1550.sor");
    }));
    for (const char* file : {"Fiber0001_1310.sor", "Fiber0001_1550.sor"})
        EXPECT_TRUE(analysedWithTheLinksEvents(saved / file)) << file;
    ASSERT_TRUE(Screen::tap(window, kResultTab));
    EXPECT_TRUE(Screen::waitFor(window, [](const QImage& s) { return countFailIcons(s) == 2; }, &shot))
        << "both traces fail the reflectance threshold; shown: " << countFailIcons(shot);

    // A second measurement, stopped by Start tapped again while the laser is on at the first
    // wavelength: the second is never measured.
    ASSERT_TRUE(Screen::tap(window, road_taps::kStart));
    ASSERT_TRUE(lines.sawNext(laserOn("1310 nm"))) << lines.all();
    const int secondWavelengthTimes = occurrences(lines.all(), "1550 nm");
    ASSERT_TRUE(Screen::tap(window, road_taps::kStart));
    EXPECT_TRUE(Screen::waitFor(window, startIsIdle)) << "Start again after the stop";

    ASSERT_TRUE(shell.say("close"));
    EXPECT_TRUE(lines.saw("ended 0")) << lines.all();
    EXPECT_EQ(occurrences(lines.all(), "1550 nm"), secondWavelengthTimes) << lines.all();
    EXPECT_FALSE(std::filesystem::exists(saved / "Fiber0002_1550.sor"));
    const int status = shell.finish();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << "\n" << lines.all();
    // The shell has ended: what it started ends with it, if not at once (the limit ends a hang).
    const auto end = std::chrono::steady_clock::now() + duve::testing::kHangLimit;
    while (!processesOfThisTest().empty() && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(200ms);
    EXPECT_TRUE(processesOfThisTest().empty()) << "a process of the run is left";
    std::filesystem::remove_all(folder);
}

} // namespace
