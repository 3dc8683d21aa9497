// A technician's day in one Duve, as the instrument runs it: under the shell program on the
// simulated module, on an X display of its own (the instrument's 800 x 600 screen), tapped from
// outside with real input (xdotool) on the windows the window layer describes. One step after the
// other, in the order a day brings them: measure (saved as SOR), save again, switch tabs, the
// setup and a second measurement, closed. Each step is checked on the screen
// (the frame's title, the Start button's face, the windows that take taps) and in the files (the
// events of the saved traces against the simulated link's own elements).

#include "app/Duve/explorer/DuveUnderShell.h"
#include "app/Duve/explorer/ScreenWindows.h"
#include "app/Duve/frame/CXQvtButtonBar.h"
#include "app/Duve/tests/RememberedSaveFormat.h"
#include "platform/simulation/ShippedLinks.h"
#include "platform/testing/ChildProgram.h"
#include "platform/testing/TestFiles.h"
#include "platform/testing/TestPaths.h"
#include "platform/testing/XvfbDisplay.h"
#include "platform/win/WinApi.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const RECT kScreen{0, 0, 800, 600};
// Where the side bar's Start button shows its face: green while Duve is idle.
const QPoint kStartFace(700, 20);
// The main sheet's tabs, in the sheet's own coordinates.
const QPoint kGraphTab(40, 19);
const QPoint kResultTab(187, 19);

// A loss or reflection of the link, where the trace shows it.
struct LinkEvent {
    double position;
    double loss;
    bool end;
};

// The default module's link (the shipped 25 km span) as its own elements give it.
std::vector<LinkEvent> linkEvents()
{
    const simulation::Link link = simulation::shippedLink("span-25km");
    std::vector<LinkEvent> events;
    double position = 0.0;
    for (const auto& element : link.elements) {
        if (element.kind == simulation::ElementKind::Section)
            position += element.length * (1.0 + link.helixFactor / 100.0);
        else if (position > 0.0)
            events.push_back({position, element.loss, element.kind == simulation::ElementKind::End});
    }
    return events;
}

// The events the analysis tool reads in each trace of a file: {wavelength, [(position, loss)]}.
nlohmann::json analysed(const fs::path& file)
{
    duve::testing::ChildProgram analyse("trace-analyse", {file.string()});
    std::string text;
    for (std::string line; (line = analyse.nextLine(2min)) != "(no answer)";)
        text += line + "\n";
    analyse.finish();
    return nlohmann::json::parse(text, nullptr, false);
}

// Each trace of the file holds the link's losses and its end where the link has them.
void expectTheLinksEvents(const fs::path& file)
{
    const nlohmann::json read = analysed(file);
    ASSERT_TRUE(read.is_object() && read.contains("traces")) << file;
    for (const auto& trace : read["traces"]) {
        const double wavelength = trace.value("wavelength_nm", 0.0);
        for (const LinkEvent& truth : linkEvents()) {
            bool found = false;
            for (const auto& event : trace["events"]) {
                if (event.value("type", "") == "Section" || !event["position_m"].is_number())
                    continue;
                if (std::abs(event["position_m"].get<double>() - truth.position) > 15.0)
                    continue;
                found = true;
                if (!truth.end && event["loss_db"].is_number()) {
                    EXPECT_NEAR(event["loss_db"].get<double>(), truth.loss, 0.05)
                        << file << " at " << wavelength << " nm, " << truth.position << " m";
                }
            }
            EXPECT_TRUE(found) << file << " at " << wavelength << " nm: no event at " << truth.position << " m";
        }
    }
}

class DayRoad : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The display first: what the folder's programs start carries the folder's mark, it does not.
        s_display = std::make_unique<duve::testing::XvfbDisplay>(800, 600);
        s_scratch = duve::testing::makeScratchFolder("duve-day");
        ASSERT_TRUE(s_display->started()) << "Xvfb cannot start here";
        ASSERT_EQ(DuveUnderShell::prepare(s_scratch, s_display->name()), "");
        static int argc = 1;
        static char name[] = "Duve_day_road_tests";
        static char* argv[] = {name, nullptr};
        s_application = std::make_unique<QGuiApplication>(argc, argv);
        // Saved as SOR, one file per wavelength, as an earlier save in that format leaves it.
        const fs::path configuration = DuveUnderShell::configFolder(s_scratch) / "DUVE";
        fs::create_directories(configuration);
        RememberSaveFormat(configuration, 1);
    }

    static void TearDownTestSuite()
    {
        s_duve.reset();
        // The screen's connection goes before its display server.
        s_application.reset();
        s_display.reset();
        fs::remove_all(s_scratch);
    }

    static fs::path traces() { return DuveUnderShell::dataFolder(s_scratch) / "DUVE"; }

    static void startDuve()
    {
        s_duve = std::make_unique<DuveUnderShell>(s_scratch);
        ASSERT_EQ(s_duve->waitUntilReady(), "");
    }

    // What the screen shows now.
    const ScreenWindows& look()
    {
        m_screen = ScreenWindows::ofProcess(s_duve->process(), kScreen);
        return m_screen;
    }

    // The windows shown, for a failure's message.
    std::string shown()
    {
        std::string text;
        for (const WindowFacts* topLevel : m_screen.shownTopLevels()) {
            text += "[" + ScreenWindows::text(topLevel->text) + "]";
            for (const WindowFacts* window : m_screen.shownTree(*topLevel))
                text += " " + ScreenWindows::className(*window) + ":" + std::to_string(window->id) + ":"
                    + ScreenWindows::text(window->text);
            text += "\n";
        }
        return text;
    }

    // Looks until the condition finds a window, for a generous while; null when it never does.
    const WindowFacts* waitFor(const std::function<const WindowFacts*(const ScreenWindows&)>& find,
        std::chrono::seconds limit = 120s)
    {
        const auto giveUp = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < giveUp) {
            if (const WindowFacts* found = find(look()))
                return found;
            std::this_thread::sleep_for(200ms);
        }
        return nullptr;
    }

    bool waitUntil(const std::function<bool()>& condition, std::chrono::seconds limit = 300s)
    {
        const auto giveUp = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < giveUp) {
            if (condition())
                return true;
            std::this_thread::sleep_for(300ms);
        }
        return false;
    }

    static const WindowFacts* frame(const ScreenWindows& screen)
    {
        const auto buttons = screen.sideBarButtons();
        return buttons.empty() ? nullptr : screen.topLevelOf(*buttons.front());
    }

    static const WindowFacts* sideButton(const ScreenWindows& screen, int index)
    {
        for (const WindowFacts* button : screen.sideBarButtons()) {
            if (button->id == LONG_PTR(CXQvtButtonBar::kFirstCommand) + index)
                return screen.takesInput(*button) ? button : nullptr;
        }
        return nullptr;
    }

    // A shown window of the top-level window in front whose text begins with the text and that
    // takes taps; with `id` non-zero, the one with that id.
    static const WindowFacts* inFront(const ScreenWindows& screen, const std::string& text, LONG_PTR id = 0)
    {
        const WindowFacts* front = screen.inFront();
        if (!front)
            return nullptr;
        for (const WindowFacts* window : screen.shownTree(*front)) {
            if ((id == 0 || window->id == id) && ScreenWindows::text(window->text).rfind(text, 0) == 0
                && screen.takesInput(*window))
                return window;
        }
        return nullptr;
    }

    static std::string title(const ScreenWindows& screen)
    {
        const WindowFacts* main = frame(screen);
        return main ? ScreenWindows::text(main->text) : std::string();
    }

    static void tap(const WindowFacts& window, double x = 0.5, double y = 0.5)
    {
        const RECT& r = window.screenRect;
        s_display->tap(int(r.left + x * (r.right - r.left)), int(r.top + y * (r.bottom - r.top)));
    }

    // Taps the side button once it takes taps.
    void tapSideButton(int index)
    {
        const WindowFacts* button = waitFor([index](const ScreenWindows& screen) { return sideButton(screen, index); });
        ASSERT_TRUE(button) << "side button " << index << " takes no tap:\n" << shown();
        tap(*button);
    }

    // Taps the window in front's control whose text begins with the text, once it shows.
    void tapInFront(const std::string& text, LONG_PTR id = 0)
    {
        const WindowFacts* control
            = waitFor([&](const ScreenWindows& screen) { return inFront(screen, text, id); }, 60s);
        ASSERT_TRUE(control) << "no \"" << text << "\" in front:\n" << shown();
        tap(*control);
    }

    static QImage screenshot()
    {
        return QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
    }

    static bool startIsIdle()
    {
        const QColor face = screenshot().pixelColor(kStartFace);
        return face.green() > 200 && face.red() < 100;
    }

    // Start tapped, and the measurement over: Start green again and each wavelength's SOR file of
    // the fibre written.
    void measure(const std::string& fibre)
    {
        tapSideButton(side_bar::kStart);
        ASSERT_TRUE(waitUntil([] { return !startIsIdle(); }, 60s)) << "Start shows no running face";
        ASSERT_TRUE(waitUntil([&] {
            return startIsIdle() && fs::exists(traces() / (fibre + "_1310.sor")) && fs::exists(traces() / (fibre + "_1550.sor"));
        })) << shown();
        ASSERT_TRUE(waitUntil([&] { return title(look()).find(fibre) != std::string::npos; }, 60s)) << title(m_screen);
    }

    static std::unique_ptr<duve::testing::XvfbDisplay> s_display;
    static std::unique_ptr<QGuiApplication> s_application;
    static fs::path s_scratch;
    static std::unique_ptr<DuveUnderShell> s_duve;
    ScreenWindows m_screen;
};

std::unique_ptr<duve::testing::XvfbDisplay> DayRoad::s_display;
std::unique_ptr<QGuiApplication> DayRoad::s_application;
fs::path DayRoad::s_scratch;
std::unique_ptr<DuveUnderShell> DayRoad::s_duve;

TEST_F(DayRoad, ATechniciansDayInOneDuve)
{
    ASSERT_NO_FATAL_FAILURE(startDuve());
    ASSERT_TRUE(waitFor([](const ScreenWindows& screen) { return sideButton(screen, side_bar::kStart); }))
        << "Start takes no tap:\n" << shown();
    ASSERT_TRUE(waitUntil([] { return startIsIdle(); }, 60s)) << "Start is not drawn ready";

    // Morning: the first fibre measured at both wavelengths, saved as SOR, each holding the link.
    ASSERT_NO_FATAL_FAILURE(measure("Fiber0001"));
    for (const char* file : {"Fiber0001_1310.sor", "Fiber0001_1550.sor"})
        expectTheLinksEvents(traces() / file);
    EXPECT_NE(title(look()).find("nm)"), std::string::npos) << "the current trace's wavelength in the title";

    // Saved again through the save browser in its format, the file replaced once the question
    // is answered Yes: written again, it still holds the link.
    const auto written = [] {
        std::map<fs::path, fs::file_time_type> times;
        for (const auto& entry : fs::directory_iterator(traces()))
            times[entry.path()] = entry.last_write_time();
        return times;
    };
    const auto before = written();
    tapSideButton(side_bar::kSave);
    tapInFront("OK", IDOK);
    if (waitFor([](const ScreenWindows& screen) { return inFront(screen, "&Yes"); }, 20s))
        tapInFront("&Yes");
    std::vector<fs::path> rewritten;
    ASSERT_TRUE(waitUntil([&] {
        for (const auto& [file, time] : written()) {
            if (!before.contains(file) || before.at(file) != time)
                rewritten.push_back(file);
        }
        return !rewritten.empty();
    }, 60s)) << "nothing was written:\n" << shown();
    for (const auto& file : rewritten)
        expectTheLinksEvents(file);

    // The result tab, then the graph tab again: the traces listed, then drawn, Duve answering.
    for (const QPoint tab : {kResultTab, kGraphTab, kResultTab, kGraphTab}) {
        const WindowFacts* sheet = waitFor([](const ScreenWindows& screen) -> const WindowFacts* {
            for (const WindowFacts* window : screen.shownTree(*screen.inFront())) {
                if (ScreenWindows::className(*window) == "SysTabControl32" && screen.takesInput(*window))
                    return window;
            }
            return nullptr;
        });
        ASSERT_TRUE(sheet) << shown();
        s_display->tap(sheet->screenRect.left + tab.x(), sheet->screenRect.top + tab.y());
        std::this_thread::sleep_for(500ms);
        ASSERT_TRUE(s_duve->process()) << "Duve ended on a tab:\n" << s_duve->takeSanitizerReports();
    }
    DWORD_PTR answer = 0;
    ASSERT_TRUE(SendMessageTimeoutW(frame(look())->handle, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &answer));

    // The setup opened and confirmed, and the next fibre measured.
    tapSideButton(side_bar::kSetup);
    tapInFront("OK", IDOK);
    ASSERT_NO_FATAL_FAILURE(measure("Fiber0002"));
    for (const char* file : {"Fiber0002_1310.sor", "Fiber0002_1550.sor"})
        expectTheLinksEvents(traces() / file);

    // The day's end: closed by the shell, nothing of it left running, the day's files kept.
    ASSERT_TRUE(s_duve->close(120s)) << shown();
    EXPECT_EQ(*s_duve->ended(), 0);
    EXPECT_EQ(s_duve->takeSanitizerReports(), "");
    EXPECT_TRUE(s_duve->processesLeft(30s).empty());
    for (const char* file : {"Fiber0001_1310.sor", "Fiber0001_1550.sor", "Fiber0002_1310.sor", "Fiber0002_1550.sor"})
        EXPECT_TRUE(fs::exists(traces() / file)) << file;
}

} // namespace
