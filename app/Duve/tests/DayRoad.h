#pragma once
// A technician's day in one Duve, as the instrument runs it: under the shell program on the
// simulated module, on an X display of its own (the instrument's 800 x 600 screen), tapped from
// outside with real input (xdotool) on the windows the window layer describes. The steps the
// day roads share: looking at the screen, tapping what it shows, measuring, saving, opening and
// printing, and reading the files back.

#include "app/Duve/explorer/DuveUnderShell.h"
#include "app/Duve/explorer/ScreenWindows.h"
#include "platform/testing/ThreadStack.h"
#include "app/Duve/frame/CXQvtButtonBar.h"
#include "app/Duve/tests/RoadTaps.h"
#include "app/SetupModel/CDataStorageDuve.h"
#include "app/SetupModel/CSrzSetupMode.h"
#include "app/SheetPress/CPrintData.h"
#include "platform/registry/RegistryHelpers.h"
#include "platform/simulation/ShippedLinks.h"
#include "platform/testing/ChildProgram.h"
#include "platform/testing/CommandRun.h"
#include "platform/testing/TestFiles.h"
#include "platform/testing/TestPaths.h"
#include "platform/testing/XvfbDisplay.h"
#include "platform/win/WinApi.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace day_road {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const RECT kScreen {0, 0, 800, 600};
// Where the side bar's Start button shows its face: green while Duve is idle.
const QPoint kStartFace(700, 20);
// The main sheet's tabs, in the sheet's own coordinates.
const QPoint kGraphTab(40, 19);
const QPoint kResultTab(187, 19);
// The data view's strip of page buttons: its down arrow and its first button.
constexpr LONG_PTR kPageStripDown = 50001;
constexpr UINT kFirstPageButton = 50010;
// The event page's Delete, the setup's distance unit and modes, the open browser's path and
// wavelength, the save browser's name and the keyboard's Cancel.
constexpr LONG_PTR kEventDelete = 1722;
// The event table's row of the third event, in the frame's coordinates.
const QPoint kThirdEventRow(300, 511);
constexpr LONG_PTR kDistanceUnit = 2467;
constexpr LONG_PTR kModeAdvanced = 2829;
constexpr LONG_PTR kModeTemplate = 2370;
// The list of open documents template mode offers as its reference.
constexpr LONG_PTR kTemplateTraceList = 2904;
constexpr LONG_PTR kOpenWavelength = 1014;
constexpr LONG_PTR kOpenList = 1015;
constexpr LONG_PTR kOpenFibre = 1013;
constexpr LONG_PTR kOpenDate = 1029;
constexpr LONG_PTR kSaveName = 1034;
constexpr LONG_PTR kKeyboardCancel = 6017;
// The width of each of the setup's tabs, and where its pages stand among them.
constexpr int kSetupTabWidth = 100;
constexpr int kGeneralTab = 0;
constexpr int kModeTab = 1;
// The print configuration's Print.
constexpr LONG_PTR kPrintNow = 2858;
// The file from another instrument, when the shared samples are there.
const char* const kThirdPartyName = "M200_Sample_005_S13.sor";

// A loss or reflection of the link, where the trace shows it.
struct LinkEvent {
    double position;
    double loss;
    bool end;
};

// The default module's link (the shipped 25 km span) as its own elements give it.
inline std::vector<LinkEvent> linkEvents()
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
inline nlohmann::json analysed(const fs::path& file)
{
    duve::testing::ChildProgram analyse("trace-analyse", {file.string()});
    std::string text;
    for (std::string line; (line = analyse.nextLine(2min)) != "(no answer)";)
        text += line + "\n";
    analyse.finish();
    return nlohmann::json::parse(text, nullptr, false);
}

// Each trace of the file holds the link's losses and its end where the link has them.
inline void expectTheLinksEvents(const fs::path& file)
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

// The columns of the plot with a short red segment: the event ticks.
inline std::vector<int> tickColumns(const QImage& shot, const QRect& plot)
{
    std::vector<int> columns;
    for (int x = plot.left() + 12; x <= plot.right(); ++x) {
        int red = 0;
        for (int y = plot.top(); y <= plot.bottom(); ++y)
            red += shot.pixel(x, y) == qRgb(255, 0, 0) ? 1 : 0;
        if (red >= 10 && red <= 60 && (columns.empty() || x > columns.back() + 1))
            columns.push_back(x);
    }
    return columns;
}

// What a program of the system writes on its standard output.
inline std::string outputOf(const std::string& command)
{
    return duve::testing::runCommand(command).output;
}

// A SOR file's blocks as the project's reader gives them.
inline nlohmann::json sorDump(const fs::path& file)
{
    const std::string dump = outputOf(
        "'" + (duve::testing::binDir() / "sor-dump").string() + "' '" + file.string() + "'");
    return nlohmann::json::parse(dump, nullptr, false);
}

// The project's demonstration trace (the shipped 25 km span at 1550 nm, fibre "span-25km"),
// written as another instrument's SOR file.
inline void makeDemoTrace(const fs::path& file)
{
    duve::testing::ChildProgram make("make-demo-trace", {file.string()});
    while (make.nextLine(2min) != "(no answer)") { }
    make.finish();
}

// The event times a SOR file keeps in its key events.
inline std::vector<double> storedEventTimes(const fs::path& file)
{
    const nlohmann::json read = sorDump(file);
    std::vector<double> times;
    if (!read.is_object() || !read.contains("KeyEvents"))
        return times;
    for (const auto& event : read["KeyEvents"]["Events"])
        times.push_back(event.value("PropagationTime", -1.0));
    return times;
}

// What a list draws chosen (the selection's dark blue); null when nothing is.
inline std::optional<QRect> chosenArea(const QImage& shot, const RECT& list)
{
    QRect chosen;
    for (int y = list.top; y < list.bottom; ++y) {
        for (int x = list.left; x < list.right; x += 2) {
            const QColor pixel = shot.pixelColor(x, y);
            if (pixel.blue() > 90 && pixel.red() < 40 && pixel.green() < 60)
                chosen |= QRect(x, y, 1, 1);
        }
    }
    return chosen.isEmpty() ? std::nullopt : std::optional<QRect>(chosen);
}

// The middle of it.
inline std::optional<QPoint> chosenRow(const QImage& shot, const RECT& list)
{
    const auto chosen = chosenArea(shot, list);
    return chosen ? std::optional<QPoint>(chosen->center()) : std::nullopt;
}

// Whether the folder tree's chosen row is a folder's: its icon, left of the chosen name, is yellow.
inline bool folderChosen(const QImage& shot, const QRect& chosen)
{
    int yellow = 0;
    const QPoint middle = chosen.center();
    for (int y = middle.y() - 8; y <= middle.y() + 8; ++y) {
        for (int x = chosen.left() - 33; x < chosen.left() - 3; ++x) {
            const QColor pixel = shot.pixelColor(x, y);
            yellow += pixel.red() > 200 && pixel.green() > 150 && pixel.blue() < 120 ? 1 : 0;
        }
    }
    return yellow > 40;
}

// Whether the chosen folder's row shows it closed: a closed folder's yellow face ends at a dark
// edge on its right, an open one's flap runs yellow past it.
inline bool folderClosed(const QImage& shot, const QRect& chosen)
{
    const auto yellowAt = [&](int x, int y) {
        const QColor pixel = shot.pixelColor(x, y);
        return pixel.red() > 200 && pixel.green() > 150 && pixel.blue() < 120;
    };
    int closedRows = 0;
    int openRows = 0;
    const QPoint middle = chosen.center();
    for (int y = middle.y(); y <= middle.y() + 6; ++y) {
        int end = -1;
        for (int x = chosen.left() - 33; x < chosen.left() - 3; ++x)
            end = yellowAt(x, y) ? x : end;
        if (end < 0)
            continue;
        const QColor after = shot.pixelColor(end + 1, y);
        (after.red() + after.green() + after.blue() < 400 ? closedRows : openRows) += 1;
    }
    return closedRows > openRows;
}

// Where the top-level window that the display shows at a point lies (what a tap there reaches);
// empty when none does.
inline QRect displayedAt(QPoint point)
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return {};
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> tree(xcb_query_tree_reply(connection,
                                                                                 xcb_query_tree(connection, root),
                                                                                 nullptr),
        &std::free);
    if (!tree)
        return {};
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    // The children come bottom first.
    for (int i = xcb_query_tree_children_length(tree.get()) - 1; i >= 0; --i) {
        const std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> attributes(
            xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, children[i]), nullptr),
            &std::free);
        if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE)
            continue;
        const std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> geometry(
            xcb_get_geometry_reply(connection, xcb_get_geometry(connection, children[i]), nullptr), &std::free);
        if (!geometry)
            continue;
        const QRect area(geometry->x, geometry->y, geometry->width, geometry->height);
        if (area.contains(point))
            return area;
    }
    return {};
}

class DayRoadSteps : public testing::Test {
protected:
    // The display, the scratch folder with Duve's registry and the screen's connection; then the
    // report printed to PDF into a folder of the day's. `configure` gives the day's own settings
    // before the print settings are added to them.
    static void startTheDay(const std::function<void(const fs::path& configuration)>& configure)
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
        const fs::path configuration = DuveUnderShell::configFolder(s_scratch) / "DUVE";
        fs::create_directories(configuration);
        configure(configuration);
        // The trace's information, its graph and its event table.
        shp::CPrintData options((configuration.string() + "/").c_str(), "");
        options.Setup().m_strPrinterName = "Print to PDF";
        for (int section : {1, 3, 6})
            options.AddPrintContentItem({section, 1});
        options.SaveData();
        fs::create_directories(reports());
        registry::writeString(HKEY_CURRENT_USER, "Software\\DUVE\\Printing", "PdfFolder", reports().string());
    }

    static void TearDownTestSuite()
    {
        s_duve.reset();
        // The screen's connection goes before its display server.
        s_application.reset();
        s_display.reset();
        fs::remove_all(s_scratch);
    }

    // Where Duve keeps its traces, as it sees them (a disk of its own is read through its process).
    static fs::path traces()
    {
        const fs::path folder = DuveUnderShell::dataFolder(s_scratch) / "DUVE";
        return s_duve ? s_duve->seenByDuve(folder) : folder;
    }
    static fs::path reports() { return s_scratch / "reports"; }

    // `dataDisk`: its traces on a disk of their own of that many bytes.
    static void startDuve(DuveUnderShell::Mode mode = DuveUnderShell::Mode::Measuring,
        std::optional<std::uintmax_t> dataDisk = {})
    {
        // The last one lets go of the folder's processes first: it ends them all.
        s_duve.reset();
        s_duve = std::make_unique<DuveUnderShell>(s_scratch, mode, dataDisk);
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
            std::this_thread::sleep_for(200ms);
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
        // A button's mnemonic mark is not part of what the user reads: the platform's box says
        // "&Yes" where the program's box says "Yes".
        const auto readable = [](std::string words) {
            std::erase(words, '&');
            return words;
        };
        for (const WindowFacts* window : screen.shownTree(*front)) {
            if ((id == 0 || window->id == id)
                && readable(ScreenWindows::text(window->text)).rfind(readable(text), 0) == 0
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

    // A tap on the window, once the display shows its top-level window where the tap lands: the
    // window layer calls a window shown as soon as it asks the display to map it, and a tap
    // before the display has done so reaches the disabled window below.
    void tap(const WindowFacts& window, double x = 0.5, double y = 0.5)
    {
        const RECT& r = window.screenRect;
        tapAt(window, QPoint(int(r.left + x * (r.right - r.left)), int(r.top + y * (r.bottom - r.top))));
    }

    // A key for the window, once the display shows its top-level window over the window's middle.
    void keyTo(const WindowFacts& window, const std::string& key)
    {
        const RECT& r = window.screenRect;
        ASSERT_NO_FATAL_FAILURE(untilDisplayed(window, QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2)));
        ASSERT_TRUE(s_display->key(key)) << "the display took no " << key << " key";
    }

    // A tap at a screen point of the window (or of its tree), once the display shows its
    // top-level window there.
    void tapAt(const WindowFacts& window, QPoint point)
    {
        ASSERT_NO_FATAL_FAILURE(untilDisplayed(window, point));
        s_display->tap(point.x(), point.y());
    }

    // Waits until the display shows the window's top-level window at the point.
    void untilDisplayed(const WindowFacts& window, QPoint point)
    {
        const WindowFacts* topLevel = m_screen.topLevelOf(window);
        ASSERT_TRUE(topLevel) << shown();
        const RECT r = topLevel->screenRect;
        const std::string name = ScreenWindows::text(topLevel->text);
        const QRect expected(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1));
        ASSERT_TRUE(waitUntil([&] { return displayedAt(point) == expected; }, 60s))
            << "the display does not show \"" << name << "\" at " << point.x() << "," << point.y() << ":\n"
            << shown();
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
        const WindowFacts* control = waitFor([&](const ScreenWindows& screen) { return inFront(screen, text, id); },
            60s);
        ASSERT_TRUE(control) << "no \"" << text << "\" in front:\n" << shown();
        tap(*control);
    }

    // The screen kept in the build folder, for a person to look at.
    static void keepPicture(const std::string& name)
    {
        screenshot().save(QString::fromStdString((duve::testing::buildDir() / ("day-road-" + name + ".png")).string()));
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

    // Start drawn ready and taking taps: a stop shows the ready face at once, greyed until the
    // run has ended.
    bool startIsReady() { return startIsIdle() && sideButton(look(), side_bar::kStart); }

    // Start tapped, and the measurement over: Start green again and each wavelength's SOR file of
    // the fibre written.
    void measure(const std::string& fibre)
    {
        tapSideButton(side_bar::kStart);
        ASSERT_TRUE(waitUntil([] { return !startIsIdle(); }, 60s)) << "Start shows no running face";
        waitForTheMeasurement(fibre);
    }

    // The measurement begun goes on to its end: Start green again and each wavelength's SOR file
    // of the fibre written.
    void waitForTheMeasurement(const std::string& fibre)
    {
        ASSERT_TRUE(waitUntil([&] {
            return startIsIdle() && fs::exists(traces() / (fibre + "_1310.sor"))
                && fs::exists(traces() / (fibre + "_1550.sor"));
        })) << shown();
        ASSERT_TRUE(waitUntil([&] { return title(look()).find(fibre) != std::string::npos; }, 60s)) << title(m_screen);
    }

    // The files of the data folder and when each was last written.
    static std::map<fs::path, fs::file_time_type> written()
    {
        std::map<fs::path, fs::file_time_type> times;
        for (const auto& entry : fs::directory_iterator(traces()))
            times[entry.path()] = entry.last_write_time();
        return times;
    }

    // Whether a save shows the save browser: the storage record's "always show" (the fibre's
    // automatic naming stays on through the day).
    static bool saveShowsTheBrowser()
    {
        CDataStorageDuve storage("");
        storage.Reload((DuveUnderShell::configFolder(s_scratch) / "DUVE" / "DuveSto.cfg").string().c_str(), "TRACE",
            "TRC");
        return storage.m_confirmOnSave != 0;
    }

    // Save on the side bar and the browser's OK: the files written. Each file that exists is
    // asked about before anything is written, and each question is answered Yes: after the OK
    // either a question comes or the files are written, whichever comes is waited for. The files
    // are counted once the frame is back in its message loop. `inBrowser` acts in the browser
    // before its OK.
    std::vector<fs::path> saveAgain(const std::function<void()>& inBrowser = {})
    {
        const auto before = written();
        const auto rewritten = [&before] {
            std::vector<fs::path> files;
            for (const auto& [file, time] : written()) {
                if (!before.contains(file) || before.at(file) != time)
                    files.push_back(file);
            }
            return files;
        };
        tapSideButton(side_bar::kSave);
        if (saveShowsTheBrowser()) {
            if (inBrowser)
                inBrowser();
            tapInFront("OK", IDOK);
        }
        for (;;) {
            const WindowFacts* question = nullptr;
            EXPECT_TRUE(waitUntil(
                [&] {
                    question = inFront(look(), "Yes");
                    return question || (!rewritten().empty() && sideButton(m_screen, side_bar::kStart));
                },
                120s))
                << "nothing was written:\n"
                << shown();
            if (!question)
                break;
            const HWND box = m_screen.topLevelOf(*question)->handle;
            tap(*question);
            EXPECT_TRUE(frontLeft(box)) << "the question stays:\n" << shown();
        }
        DWORD_PTR answer = 0;
        const WindowFacts* main = frame(look());
        EXPECT_TRUE(main && SendMessageTimeoutW(main->handle, WM_NULL, 0, 0, SMTO_NORMAL, 60000, &answer))
            << "Duve does not answer after the save";
        return rewritten();
    }

    // The shown window of the process with that id, whether it takes taps or not.
    static const WindowFacts* shownWithId(const ScreenWindows& screen, LONG_PTR id)
    {
        for (const WindowFacts* topLevel : screen.shownTopLevels()) {
            for (const WindowFacts* window : screen.shownTree(*topLevel)) {
                if (window->id == id)
                    return window;
            }
        }
        return nullptr;
    }

    // The control with that id of the window in front, once it takes taps.
    const WindowFacts* controlInFront(LONG_PTR id, std::chrono::seconds limit = 60s)
    {
        return waitFor([id](const ScreenWindows& screen) { return inFront(screen, "", id); }, limit);
    }

    // The window in front is no longer the one it was (a box or dialog closed).
    bool frontLeft(HWND front)
    {
        return waitUntil(
            [&] {
                const WindowFacts* now = look().inFront();
                return now && now->handle != front;
            },
            60s);
    }

    // The setup opened, and the page that holds the control shown: when the setup opens on
    // another page (it opens on the page last left), the page's tab is tapped, counted from the
    // left in the sheet's order. The tabs are of one width.
    void openSetupAt(LONG_PTR control, int tab)
    {
        tapSideButton(side_bar::kSetup);
        // The setup's own tabs, once it is the window in front: until the tap on Setup is taken
        // the frame is, and it has tabs and a child of the id of OK too.
        const WindowFacts* tabs = waitFor([](const ScreenWindows& screen) -> const WindowFacts* {
            const WindowFacts* front = screen.inFront();
            if (!front || ScreenWindows::text(front->text) != "Setup")
                return nullptr;
            for (const WindowFacts* window : screen.shownTree(*front)) {
                if (ScreenWindows::className(*window) == "SysTabControl32" && screen.takesInput(*window))
                    return window;
            }
            return nullptr;
        });
        ASSERT_TRUE(tabs) << "no setup:\n" << shown();
        if (inFront(m_screen, "", control))
            return;
        const QPoint middle(tabs->screenRect.left + kSetupTabWidth * tab + kSetupTabWidth / 2,
            tabs->screenRect.top + 15);
        ASSERT_NO_FATAL_FAILURE(tapAt(*tabs, middle));
        ASSERT_TRUE(controlInFront(control)) << "tab " << tab << " shows no control " << control << ":\n" << shown();
    }

    // Where the frame draws its plot on the screen.
    QRect plot()
    {
        const WindowFacts* main = frame(look());
        const QPoint origin = main ? QPoint(main->screenRect.left, main->screenRect.top) : QPoint();
        return QRect(QPoint(road_taps::kPlotLeft, road_taps::kPlotTop),
            QPoint(road_taps::kPlotRight, road_taps::kPlotBottom))
            .translated(origin);
    }

    // The columns of the event ticks the plot shows, once some are drawn and two looks agree
    // (none when none come).
    std::vector<int> ticks()
    {
        std::vector<int> last {-1};
        std::vector<int> now;
        waitUntil(
            [&] {
                now = tickColumns(screenshot(), plot());
                const bool settled = now == last && !now.empty();
                last = now;
                return settled;
            },
            60s);
        return now;
    }

    // The data view's page with that button's text shown: its strip scrolled until the button
    // takes a tap, then tapped.
    void showDataPage(const std::string& name)
    {
        const auto button = [&](const ScreenWindows& screen) -> const WindowFacts* {
            for (const WindowFacts* topLevel : screen.shownTopLevels()) {
                for (const WindowFacts* window : screen.shownTree(*topLevel)) {
                    if (window->id >= LONG_PTR(kFirstPageButton) && ScreenWindows::text(window->text) == name
                        && screen.takesInput(*window))
                        return window;
                }
            }
            return nullptr;
        };
        // Where the strip's first button stands: it moves as the strip scrolls.
        const auto firstButton = [](const ScreenWindows& screen) {
            for (const auto& window : screen.all()) {
                if (window.id >= LONG_PTR(kFirstPageButton) && window.id < LONG_PTR(kFirstPageButton) + 50)
                    return window.screenRect.top;
            }
            return LONG(0);
        };
        // The frame takes taps again (a dialog closed over it enables it once it has gone).
        ASSERT_TRUE(waitFor([](const ScreenWindows& screen) { return sideButton(screen, side_bar::kStart); }, 120s))
            << "the frame takes no tap:\n"
            << shown();
        for (int step = 0; step < 10 && !button(look()); ++step) {
            const WindowFacts* down = shownWithId(m_screen, kPageStripDown);
            ASSERT_TRUE(down && m_screen.takesInput(*down)) << "no " << name << " page:\n" << shown();
            const LONG before = firstButton(m_screen);
            tap(*down);
            ASSERT_TRUE(waitUntil([&] { return firstButton(look()) != before; }, 30s)) << "the strip did not scroll";
        }
        const WindowFacts* found = waitFor(button, 30s);
        ASSERT_TRUE(found) << "no " << name << " page:\n" << shown();
        tap(*found);
    }

    // A window of the process whose text is the distance label's.
    static const WindowFacts* distanceLabel(const ScreenWindows& screen, const std::string& text)
    {
        for (const auto& window : screen.all()) {
            if (ScreenWindows::text(window.text) == text)
                return &window;
        }
        return nullptr;
    }

    // The file opened through the open browser: its row reached as walkOpenBrowser does, the
    // preview telling the file's fibre and wavelength (as the file names them). Once OK is tapped
    // it is the current trace.
    void openThroughBrowser(const fs::path& file)
    {
        tapSideButton(side_bar::kOpen);
        ASSERT_TRUE(controlInFront(kOpenList)) << "no open browser:\n" << shown();
        const nlohmann::json blocks = sorDump(file);
        ASSERT_TRUE(blocks.is_object() && blocks.contains("GenParams")) << file;
        std::string fibre = blocks["GenParams"].value("FiberID", "");
        fibre.erase(fibre.find_last_not_of(' ') + 1);
        const std::string wavelength = std::to_string(blocks["GenParams"].value("NominalWavelength", 0)) + " nm";
        const auto preview = [this] {
            std::string text;
            for (const LONG_PTR id : {kOpenFibre, kOpenWavelength, kOpenDate}) {
                const WindowFacts* field = shownWithId(look(), id);
                text += (field ? ScreenWindows::text(field->text) : std::string()) + "|";
            }
            return text;
        };
        const std::string wanted = fibre + "|" + wavelength + "|";
        ASSERT_NO_FATAL_FAILURE(walkOpenBrowser(
            preview, [&](const std::string& text) { return text.starts_with(wanted); }, file.filename().string()));
        tapInFront("OK", IDOK);
        // A file open already is reverted to what it holds on disk once the user agrees.
        const WindowFacts* revert = nullptr;
        EXPECT_TRUE(waitUntil(
            [&] {
                revert = inFront(look(), "Do you want to revert");
                return revert || title(m_screen).find(file.stem().string()) != std::string::npos;
            },
            60s))
            << file.filename() << " is not the current trace: " << title(m_screen);
        if (revert) {
            ASSERT_NO_FATAL_FAILURE(tapInFront("Yes"));
            EXPECT_TRUE(waitUntil([&] { return title(look()).find(file.stem().string()) != std::string::npos; }, 60s))
                << file.filename() << " reverted is not the current trace: " << title(m_screen);
        }
    }

    // In the open browser in front, a file's row reached with the keys from the row the browser
    // opens on (the list has the keys), each file's row tapped on the way: the browser tells what
    // it picked (`shownNow`) once a row is tapped, until `reached` takes it. `file` names the file
    // for the failures' messages.
    void walkOpenBrowser(const std::function<std::string()>& shownNow, const std::function<bool(const std::string&)>& reached,
        const std::string& file)
    {
        std::string key = "Down";
        std::string seen;
        for (int row = 0; row < 60 && !reached(shownNow()); ++row) {
            const WindowFacts* list = shownWithId(look(), kOpenList);
            ASSERT_TRUE(list) << shown();
            const RECT area = list->screenRect;
            const QRect listArea(area.left, area.top, area.right - area.left, area.bottom - area.top);
            const QImage listBefore = screenshot().copy(listArea);
            ASSERT_NO_FATAL_FAILURE(keyTo(*list, key));
            // Drawn anew and settled (the list scrolls once its chosen row moved past its end,
            // and the row chosen then stands where the last one stood).
            std::optional<QRect> chosen;
            QImage last;
            const auto moved = [&] {
                const QImage shot = screenshot();
                const QImage now = shot.copy(listArea);
                const bool settled = now == last;
                last = now;
                chosen = chosenArea(shot, area);
                return settled && chosen && now != listBefore;
            };
            // At the list's end the keys turn back.
            if (!waitUntil(moved, 30s) && key == "Down") {
                key = "Up";
                continue;
            }
            ASSERT_TRUE(chosen && last != listBefore)
                << key << " does not move the chosen row (" << (chosen ? "a row is chosen" : "no row shows as chosen")
                << ", " << (last == listBefore ? "the list unchanged" : "the list changed") << "); seen: " << seen
                << "\n"
                << shown();
            // Above the first file, a closed folder is the one the file lies in, below the one
            // the browser opens on: it is tapped open. An open folder's row is not tapped: that
            // would close it. Below the files a folder is the list's end.
            const QImage shot = screenshot();
            if (folderChosen(shot, *chosen)) {
                const bool closed = folderClosed(shot, *chosen);
                if (key == "Down" && seen.empty() && closed) {
                    const WindowFacts* shownList = shownWithId(look(), kOpenList);
                    ASSERT_TRUE(shownList) << shown();
                    ASSERT_NO_FATAL_FAILURE(tapAt(*shownList, chosen->center()));
                    waitUntil([&] { return screenshot().copy(listArea) != last; }, 30s);
                    continue;
                }
                if (key == "Down" && seen.empty())
                    continue;
                ASSERT_EQ(key, "Down") << file << " is not among the folder's files; seen: " << seen;
                key = "Up";
                continue;
            }
            const std::string before = shownNow();
            const WindowFacts* shownList = shownWithId(look(), kOpenList);
            ASSERT_TRUE(shownList) << shown();
            ASSERT_NO_FATAL_FAILURE(tapAt(*shownList, chosen->center()));
            waitUntil([&] { return shownNow() != before; }, 30s);
            seen += " [" + shownNow() + "]";
        }
        ASSERT_TRUE(reached(shownNow())) << file << " is not reached; seen: " << seen << "\n"
                                         << shown();
    }

    // The report printed to PDF through the print configuration, read back: it names the
    // trace's fibre and prints each loss the analysis of the same trace finds at the link's events.
    void printToPdf(const fs::path& traceFile)
    {
        tapSideButton(side_bar::kPrint);
        tapInFront("Print", kPrintNow);
        // A report is written under a temporary name, then renamed.
        fs::path pdf;
        const auto printed = [&] {
            for (const auto& entry : fs::directory_iterator(reports())) {
                if (entry.path().extension() == ".pdf")
                    pdf = entry.path();
            }
            return !pdf.empty();
        };
        ASSERT_TRUE(waitUntil(printed, 300s)) << "no report printed:\n" << shown();
        ASSERT_TRUE(waitFor([](const ScreenWindows& screen) { return sideButton(screen, side_bar::kStart); }, 300s))
            << shown();
        ASSERT_TRUE(
            waitUntil([&] { return duve::testing::readWholeText(pdf).find("%%EOF") != std::string::npos; }, 60s));
        const std::string text = outputOf("pdftotext -layout '" + pdf.string() + "' - 2>/dev/null");
        fs::copy_file(pdf, duve::testing::buildDir() / "day-road-report.pdf", fs::copy_options::overwrite_existing);
        if (text.empty())
            GTEST_SKIP() << "poppler's tools are not installed";
        EXPECT_NE(text.find("Fiber0002"), std::string::npos) << text;
        const nlohmann::json read = analysed(traceFile);
        ASSERT_TRUE(read.is_object() && read.contains("traces"));
        for (const auto& event : read["traces"][0]["events"]) {
            if (event.value("type", "") == "Section" || !event["loss_db"].is_number())
                continue;
            char loss[32];
            std::snprintf(loss, sizeof loss, "%.3f", event["loss_db"].get<double>());
            EXPECT_NE(text.find(loss), std::string::npos) << "the report does not print the loss " << loss << ":\n"
                                                          << text;
        }
    }

    // A plain event of the current trace deleted on the event page (its row tapped, Delete, Yes):
    // one tick fewer on the plot. The picture is kept under the name.
    void deleteAnEvent(const std::string& picture)
    {
        // The trace's events drawn first: a trace just opened is drawn before its ticks.
        std::vector<int> drawnBefore;
        ASSERT_TRUE(waitUntil([&] { return (drawnBefore = ticks()).size() >= 3; }, 60s))
            << drawnBefore.size() << " ticks";
        ASSERT_TRUE(waitFor([](const ScreenWindows& screen) { return inFront(screen, "Delete", kEventDelete); }, 60s))
            << "no event page:\n"
            << shown();
        keepPicture("events");
        const WindowFacts* main = frame(look());
        ASSERT_TRUE(main);
        const QPoint row(main->screenRect.left + kThirdEventRow.x(), main->screenRect.top + kThirdEventRow.y());
        ASSERT_NO_FATAL_FAILURE(tapAt(*main, row));
        const RECT table {row.x() - 150, row.y() - 12, row.x() + 150, row.y() + 12};
        ASSERT_TRUE(waitUntil([&] { return chosenRow(screenshot(), table).has_value(); }, 60s))
            << "the row is not chosen";
        const WindowFacts* remove
            = waitFor([](const ScreenWindows& screen) { return inFront(screen, "Delete", kEventDelete); }, 60s);
        ASSERT_TRUE(remove) << "Delete takes no tap:\n" << shown();
        ASSERT_NO_FATAL_FAILURE(tap(*remove));
        ASSERT_TRUE(
            waitFor([](const ScreenWindows& screen) { return inFront(screen, "Do you want to delete this event?"); },
                60s))
            << shown();
        ASSERT_NO_FATAL_FAILURE(tapInFront("Yes"));
        std::vector<int> drawn;
        EXPECT_TRUE(waitUntil([&] { return (drawn = ticks()).size() + 1 == drawnBefore.size(); }, 60s))
            << drawnBefore.size() << " ticks before, " << drawn.size() << " after";
        m_deletedTick = -1;
        for (const int column : drawnBefore) {
            if (std::find(drawn.begin(), drawn.end(), column) == drawn.end())
                m_deletedTick = column;
        }
        keepPicture(picture);
    }

    // The file keeps each of the events it held but one, where they were.
    static void expectOneEventFewer(const fs::path& file, const std::vector<double>& before)
    {
        const auto after = storedEventTimes(file);
        EXPECT_EQ(after.size() + 1, before.size()) << file;
        for (const double time : after)
            EXPECT_NE(std::find(before.begin(), before.end(), time), before.end()) << "an event moved: " << time;
    }

    // The mode the mode record keeps in the settings.
    static SHORT storedMode()
    {
        CSrzSetupMode mode;
        mode.Load((DuveUnderShell::configFolder(s_scratch) / "DUVE" / "SetupMode.cfg").string().c_str());
        return mode.GetMode();
    }

    // The working context Duve leaves in its settings when it closes with documents open.
    static std::vector<fs::path> contextFiles()
    {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(DuveUnderShell::configFolder(s_scratch) / "DUVE")) {
            if (entry.path().filename().string().ends_with("DuveContextual.cfg"))
                found.push_back(entry.path());
        }
        return found;
    }

    // The working context's document of the trace named like the file ("Fiber0002_1310"), as
    // SOR in the scratch folder: each document file converted and its fibre and wavelength read.
    // Empty when none is.
    static fs::path contextDocument(const std::string& name)
    {
        int converted = 0;
        for (const auto& entry : fs::directory_iterator(DuveUnderShell::configFolder(s_scratch) / "DUVE")) {
            if (entry.path().filename().string().find("DuveContextual.cfg_F_") == std::string::npos)
                continue;
            const fs::path sor = s_scratch / ("context-" + std::to_string(converted++) + ".sor");
            outputOf("'" + (duve::testing::binDir() / "trace-convert").string() + "' '" + entry.path().string() + "' '"
                + sor.string() + "' 2>/dev/null");
            const nlohmann::json blocks = fs::exists(sor) ? sorDump(sor) : nlohmann::json();
            if (!blocks.is_object() || !blocks.contains("GenParams"))
                continue;
            std::string fibre = blocks["GenParams"].value("FiberID", "");
            fibre.erase(fibre.find_last_not_of(' ') + 1);
            if (fibre + "_" + std::to_string(blocks["GenParams"].value("NominalWavelength", 0)) == name)
                return sor;
        }
        return {};
    }

    // The frame's mode, as its title begins.
    static bool titled(const ScreenWindows& screen, const std::string& mode)
    {
        return title(screen).starts_with("DUVE " + mode);
    }

    inline static std::unique_ptr<duve::testing::XvfbDisplay> s_display;
    inline static std::unique_ptr<QGuiApplication> s_application;
    inline static fs::path s_scratch;
    inline static std::unique_ptr<DuveUnderShell> s_duve;
    ScreenWindows m_screen;
    // The plot column whose tick the last deleted event took with it.
    int m_deletedTick = -1;
};

} // namespace day_road
