// A technician's day in one Duve, as the instrument runs it: under the shell program on the
// simulated module, on an X display of its own (the instrument's 800 x 600 screen), tapped from
// outside with real input (xdotool) on the windows the window layer describes. One step after the
// other, in the order a day brings them: measure (saved as SOR), save again (the name's keyboard
// opened and left on the way), switch tabs, open a saved file and one from another instrument,
// delete an event and save, change the setup and measure again, print to PDF, closed. Each step is
// checked on the screen (the frame's title, the browsers' previews, the event ticks, the Start
// button's face) and in the files (the saved traces' events against the simulated link's own
// elements and against the file before the edit, the report's losses against the analysis).

#include "app/Duve/tests/DayRoad.h"
#include "app/Duve/tests/RememberedSaveFormat.h"

namespace {

using namespace day_road;

// Saved as SOR, one file per wavelength, as an earlier save in that format leaves it.
class DayRoad : public DayRoadSteps {
protected:
    static void SetUpTestSuite()
    {
        startTheDay([](const fs::path& configuration) { RememberSaveFormat(configuration, 1); });
    }
};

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

    // Saved again through the save browser in its format. Its name field's keyboard is opened
    // and left, once with Escape and once with its Cancel: each time the browser is in front
    // again. Then the file is replaced once the question is answered Yes: written again, it
    // still holds the link.
    const auto leaveTheNamesKeyboard = [this] {
        for (const bool escape : {true, false}) {
            const WindowFacts* name = controlInFront(kSaveName);
            ASSERT_TRUE(name) << shown();
            const HWND browser = m_screen.topLevelOf(*name)->handle;
            tap(*name);
            const WindowFacts* keyboard = waitFor([browser](const ScreenWindows& screen) {
                const WindowFacts* front = screen.inFront();
                return front && front->handle != browser ? front : nullptr;
            }, 60s);
            if (!keyboard)
                keepPicture("no-keyboard");
            ASSERT_TRUE(keyboard) << "no keyboard " << (escape ? "at the first tap" : "after the one left with Escape")
                                  << ":\n"
                                  << shown() << "Duve's main thread:\n"
                                  << mainThreadStack(s_duve->process());
            EXPECT_EQ(ScreenWindows::text(keyboard->text), "Filename");
            const HWND first = keyboard->handle;
            if (escape)
                ASSERT_NO_FATAL_FAILURE(keyTo(*keyboard, "Escape"));
            else
                ASSERT_NO_FATAL_FAILURE(tapInFront("Cancel", kKeyboardCancel));
            ASSERT_TRUE(waitUntil([&] {
                const WindowFacts* front = look().inFront();
                return front && front->handle == browser;
            }, 60s)) << (escape ? "Escape" : "Cancel") << " left a keyboard open ("
                     << (m_screen.inFront() && m_screen.inFront()->handle == first ? "the same" : "another") << "):\n" << shown();
        }
    };
    const auto rewritten = saveAgain(leaveTheNamesKeyboard);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_FALSE(rewritten.empty());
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
        ASSERT_NO_FATAL_FAILURE(tapAt(*sheet, QPoint(sheet->screenRect.left + tab.x(), sheet->screenRect.top + tab.y())));
        DWORD_PTR answer = 0;
        ASSERT_TRUE(SendMessageTimeoutW(frame(look())->handle, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &answer))
            << "Duve does not answer on a tab:\n" << s_duve->takeSanitizerReports();
    }

    // A saved file opened through the open browser, then a file from another instrument (or,
    // where the shared samples are absent, the project's own demonstration trace): each file's
    // row tapped until the browser's path names it, its wavelength previewed, and once opened it
    // is the current trace.
    fs::path other = duve::testing::samplesDir() / "sor" / kThirdPartyName;
    if (!fs::exists(other)) {
        other = s_scratch / "demo-span.sor";
        makeDemoTrace(other);
    }
    ASSERT_TRUE(fs::exists(other)) << other;
    fs::copy_file(other, traces() / other.filename());
    for (const fs::path& file : {traces() / other.filename(), traces() / "Fiber0001_1310.sor"})
        ASSERT_NO_FATAL_FAILURE(openThroughBrowser(file));

    // An event of the opened file deleted from the event page, agreed to: its tick goes from the
    // plot, and the file saved afterwards keeps the other events as they were.
    ASSERT_NO_FATAL_FAILURE(showDataPage("Event"));
    const auto firstEvents = storedEventTimes(traces() / "Fiber0001_1310.sor");
    ASSERT_GE(firstEvents.size(), 4u);
    ASSERT_NO_FATAL_FAILURE(deleteAnEvent("event-deleted"));
    for (const auto& file : saveAgain())
        EXPECT_EQ(file, traces() / "Fiber0001_1310.sor");
    expectOneEventFewer(traces() / "Fiber0001_1310.sor", firstEvents);

    // The setup changed (the distance unit, the next one of its list) and the next fibre measured.
    ASSERT_NO_FATAL_FAILURE(openSetupAt(kDistanceUnit, kGeneralTab));
    // The unit's list dropped (a window of its own in front), the next unit chosen with the keys.
    const WindowFacts* unit = controlInFront(kDistanceUnit);
    ASSERT_TRUE(unit) << shown();
    const HWND setup = m_screen.topLevelOf(*unit)->handle;
    ASSERT_NO_FATAL_FAILURE(tap(*unit));
    const WindowFacts* dropped = waitFor([setup](const ScreenWindows& screen) {
        const WindowFacts* front = screen.inFront();
        return front && front->handle != setup ? front : nullptr;
    }, 60s);
    ASSERT_TRUE(dropped) << "the unit's list does not drop:\n" << shown();
    ASSERT_NO_FATAL_FAILURE(keyTo(*dropped, "Down"));
    s_display->key("Return");
    ASSERT_TRUE(frontLeft(dropped->handle)) << shown();
    ASSERT_NO_FATAL_FAILURE(tapInFront("OK", IDOK));
    ASSERT_TRUE(waitUntil([&] { return !inFront(look(), "", kDistanceUnit); }, 60s)) << "the setup stays open:\n" << shown();
    ASSERT_NO_FATAL_FAILURE(showDataPage("DUVE"));
    EXPECT_TRUE(waitFor([](const ScreenWindows& screen) { return distanceLabel(screen, "Distance (mi)"); }, 60s))
        << "the new unit is not shown:\n" << shown();
    ASSERT_NO_FATAL_FAILURE(measure("Fiber0002"));
    for (const char* file : {"Fiber0002_1310.sor", "Fiber0002_1550.sor"})
        expectTheLinksEvents(traces() / file);

    // Printed to PDF through the print configuration: the report names the fibre and prints the
    // losses the analysis of the same trace finds.
    ASSERT_NO_FATAL_FAILURE(printToPdf(traces() / "Fiber0002_1550.sor"));

    // Template mode entered on the setup's Mode page: the open documents are offered as the
    // reference (when there are several: Start closed the saved ones before the last
    // measurement) and the first one is taken; the others close, and one with unsaved data would
    // be asked about first (answered No). Every document here was saved (each measurement as it was
    // made, the edited file again): nothing is asked and no file is written. The title and the
    // mode record tell the mode; then it is left again for the advanced one.
    const auto before = written();
    ASSERT_NO_FATAL_FAILURE(openSetupAt(kModeTemplate, kModeTab));
    ASSERT_NO_FATAL_FAILURE(tapInFront("", kModeTemplate));
    ASSERT_NO_FATAL_FAILURE(tapInFront("OK", IDOK));
    const auto inTemplateMode = [this] {
        return (titled(m_screen, "Template") || titled(m_screen, "Reference Creation"))
            && sideButton(m_screen, side_bar::kStart);
    };
    const WindowFacts* offered = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        offered = inFront(look(), "", kTemplateTraceList);
        return offered || inTemplateMode();
    }, 120s)) << "neither a reference offered nor template mode:\n" << shown();
    if (offered) {
        const HWND choice = m_screen.topLevelOf(*offered)->handle;
        ASSERT_NO_FATAL_FAILURE(tapInFront("OK", IDOK));
        ASSERT_TRUE(frontLeft(choice)) << shown();
    }
    std::vector<fs::path> notWritten;
    for (;;) {
        const WindowFacts* question = nullptr;
        ASSERT_TRUE(waitUntil([&] {
            question = inFront(look(), "Unsaved data");
            return question || inTemplateMode();
        }, 120s)) << "not in template mode: " << title(m_screen) << "\n" << shown();
        if (!question)
            break;
        // The question names the document's file.
        const std::string text = ScreenWindows::text(question->text);
        const auto open = text.find('"');
        const auto close = text.rfind('"');
        ASSERT_TRUE(open != std::string::npos && close > open) << text;
        const fs::path asked = text.substr(open + 1, close - open - 1);
        const HWND box = m_screen.topLevelOf(*question)->handle;
        ASSERT_NO_FATAL_FAILURE(tapInFront("No"));
        ASSERT_TRUE(frontLeft(box)) << shown();
        notWritten.push_back(asked);
    }
    for (const fs::path& file : notWritten)
        ADD_FAILURE() << "a saved document is asked about: " << file;
    EXPECT_EQ(written(), before) << "entering template mode wrote files";
    EXPECT_EQ(storedMode(), CSrzSetupMode::Template);
    keepPicture("template");
    ASSERT_NO_FATAL_FAILURE(openSetupAt(kModeAdvanced, 0));
    ASSERT_NO_FATAL_FAILURE(tapInFront("", kModeAdvanced));
    ASSERT_NO_FATAL_FAILURE(tapInFront("OK", IDOK));
    ASSERT_TRUE(waitUntil([&] { return titled(look(), "Advanced") && sideButton(m_screen, side_bar::kStart); }, 120s))
        << "template mode not left: " << title(m_screen) << "\n" << shown();
    EXPECT_EQ(storedMode(), CSrzSetupMode::Advanced);

    // Real time: the laser reported on and the trace drawn anew until Real Time is tapped again;
    // then Start is ready. On a loaded machine the live traces and the stop come as slowly as a
    // measurement does, and are waited for as long.
    s_duve->readShell();
    const std::size_t said = s_duve->shellLines().size();
    const auto laserOn = [said] {
        s_duve->readShell();
        const auto& lines = s_duve->shellLines();
        return std::any_of(lines.begin() + std::ptrdiff_t(said), lines.end(),
            [](const std::string& line) { return line.starts_with("status 1 Warning! Laser is ON"); });
    };
    const QImage still = screenshot().copy(plot());
    ASSERT_NO_FATAL_FAILURE(tapSideButton(side_bar::kRealTime));
    ASSERT_TRUE(waitUntil(laserOn)) << "the laser is not reported on";
    QImage live;
    int redrawn = 0;
    EXPECT_TRUE(waitUntil([&] {
        const QImage now = screenshot().copy(plot());
        redrawn += !live.isNull() && now != live && now != still ? 1 : 0;
        live = now;
        return redrawn >= 2;
    })) << "the live trace is not drawn anew";
    keepPicture("real-time");
    ASSERT_NO_FATAL_FAILURE(tapSideButton(side_bar::kRealTime));
    ASSERT_TRUE(waitUntil([] { return startIsIdle(); })) << shown();
    ASSERT_TRUE(waitFor([](const ScreenWindows& screen) { return sideButton(screen, side_bar::kStart); }, 300s)) << shown();

    // Unsaved data made on purpose: a trace opened and an event of it deleted, not saved. Exit
    // asks nothing: the open documents, unsaved changes included, are kept in the working
    // context. Duve ends, nothing of it is left running, and the trace's file is not written.
    const fs::path unsaved = traces() / "Fiber0002_1310.sor";
    const auto unsavedEvents = storedEventTimes(unsaved);
    const auto unsavedTime = fs::last_write_time(unsaved);
    ASSERT_NO_FATAL_FAILURE(openThroughBrowser(unsaved));
    ASSERT_NO_FATAL_FAILURE(showDataPage("Event"));
    ASSERT_NO_FATAL_FAILURE(deleteAnEvent("unsaved"));
    const int deletedTick = m_deletedTick;
    ASSERT_GE(deletedTick, 0) << "no tick went with the deleted event";
    ASSERT_NO_FATAL_FAILURE(tapSideButton(side_bar::kExit));
    ASSERT_TRUE(s_duve->waitForEnd(120s)) << shown();
    EXPECT_EQ(*s_duve->ended(), 0);
    EXPECT_EQ(s_duve->takeSanitizerReports(), "");
    EXPECT_TRUE(s_duve->processesLeft(30s).empty());
    EXPECT_EQ(fs::last_write_time(unsaved), unsavedTime) << "the unsaved trace was written";
    EXPECT_EQ(storedEventTimes(unsaved), unsavedEvents);
    EXPECT_EQ(contextFiles().size(), 1u) << "no working context kept";
    // The context keeps the unsaved trace as it was left: the file's events but the one deleted.
    const fs::path kept = contextDocument(unsaved.stem().string());
    ASSERT_FALSE(kept.empty()) << "the unsaved trace is not in the working context";
    expectOneEventFewer(kept, unsavedEvents);
    for (const char* file : {"Fiber0001_1310.sor", "Fiber0001_1550.sor", "Fiber0002_1310.sor", "Fiber0002_1550.sor"})
        EXPECT_TRUE(fs::exists(traces() / file)) << file;

    // Started again under the shell: it registers and comes up ready to measure, in the advanced
    // mode and the unit chosen in the day, with the unsaved trace current, marked unsaved and
    // drawn with the event ticks it was left with (its file untouched), and the working context
    // taken in.
    ASSERT_NO_FATAL_FAILURE(startDuve());
    ASSERT_TRUE(waitFor([](const ScreenWindows& screen) { return sideButton(screen, side_bar::kStart); }))
        << "Start takes no tap:\n" << shown();
    EXPECT_TRUE(waitUntil([] { return startIsIdle(); }, 60s)) << "Start is not drawn ready";
    EXPECT_TRUE(waitUntil([&] { return titled(look(), "Advanced") && title(m_screen).find(unsaved.stem().string()) != std::string::npos; }, 60s))
        << title(m_screen);
    EXPECT_TRUE(waitFor([](const ScreenWindows& screen) { return distanceLabel(screen, "Distance (mi)"); }, 60s))
        << "the unit chosen is not kept:\n" << shown();
    EXPECT_TRUE(waitUntil([&] { return title(look()).ends_with("*"); }, 60s)) << "the unsaved change is not back: " << title(m_screen);
    // The plot's red also holds the end markers' arrows and the noise past the fibre end, so the
    // ticks are not counted: the deleted event's tick stays away once the events are drawn, and
    // the event list itself is checked in the context written at the day's end.
    std::vector<int> drawn;
    EXPECT_TRUE(waitUntil([&] { return (drawn = ticks()).size() >= 3; }, 60s)) << drawn.size() << " ticks";
    EXPECT_EQ(std::find(drawn.begin(), drawn.end(), deletedTick), drawn.end())
        << "the deleted event is drawn again at column " << deletedTick;
    keepPicture("started-again");
    EXPECT_TRUE(contextFiles().empty()) << "the working context stays after it was taken in";

    // The day's end: closed by the shell, nothing of it left running, the unsaved trace's file
    // still as it was.
    ASSERT_TRUE(s_duve->close(120s)) << shown();
    EXPECT_EQ(*s_duve->ended(), 0);
    EXPECT_EQ(s_duve->takeSanitizerReports(), "");
    EXPECT_TRUE(s_duve->processesLeft(30s).empty());
    EXPECT_EQ(fs::last_write_time(unsaved), unsavedTime) << "the unsaved trace was written";
    // The unsaved change came through the restart in the document itself: the context written
    // at this close keeps the file's events but the one deleted.
    EXPECT_EQ(contextFiles().size(), 1u) << "no working context kept at the day's end";
    const fs::path keptAgain = contextDocument(unsaved.stem().string());
    ASSERT_FALSE(keptAgain.empty()) << "the unsaved trace is not in the working context at the day's end";
    expectOneEventFewer(keptAgain, unsavedEvents);
}

// Exit tapped on the side bar: its window goes and the program with it (the shell reports its
// end), nothing of it left running.
TEST_F(DayRoad, ExitEndsDuve)
{
    startDuve();
    ASSERT_TRUE(waitFor([](const ScreenWindows& screen) { return sideButton(screen, side_bar::kStart); }))
        << "Start takes no tap:\n" << shown();
    ASSERT_TRUE(waitUntil([] { return startIsIdle(); }, 60s)) << "Start is not drawn ready";
    tapSideButton(side_bar::kExit);
    ASSERT_TRUE(s_duve->waitForEnd(120s)) << "Duve runs on after Exit:\n" << shown();
    EXPECT_EQ(*s_duve->ended(), 0);
    EXPECT_EQ(s_duve->takeSanitizerReports(), "");
    EXPECT_TRUE(s_duve->processesLeft(30s).empty());
}

} // namespace
