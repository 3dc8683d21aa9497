// The files a technician's day leaves, in one Duve under the shell on a display of its own, every
// tap given from outside (xdotool): SOR chosen as the default format on the setup's general page,
// two measurements, Close, a trace of another site's folder opened, edited and not saved, taken as
// the template and measured against, the advanced mode again, Print with three documents open,
// Start again, a measurement stopped at its second wavelength and saved when Start offers it,
// Save As opening on the data folder. The data folder then holds
// the measurements' files alone, named as the cable's naming gives; the other site's files keep
// their bytes; each SOR file holds the setup's reflectance threshold as far as its field can; one
// report per Print tap, of the current trace; the result list holds the documents Start keeps.
// Then the name box of the setup's Save... with its keyboard up: the box stays under the
// keyboard. Last, a disk that fills up keeps no half of a measurement.

#include "app/Duve/tests/DayRoad.h"
#include "app/SetupModel/CSrzSetupAcquisition.h"
#include "platform/controls/ControlConstants.h"

#include <algorithm>
#include <fstream>
#include <sys/statvfs.h>
#include <iterator>
#include <set>

namespace {

using namespace day_road;

// The setup's default format for new files, the name box of its Save... and the field's keyboard.
constexpr LONG_PTR kDefaultFormat = 2471;
constexpr LONG_PTR kSaveSetup = 1051;
constexpr LONG_PTR kNameField = 2485;
constexpr LONG_PTR kKeyboardEntry = 6013;
// The result page's list of documents, each followed by its traces.
constexpr LONG_PTR kResultList = 2859;
// The print configuration's "Print Current Trace".
constexpr LONG_PTR kPrintCurrentTrace = 1226;
// "Bellcore Version 200 (.sor)", the list's third row (under "Native" and "Crate 6.7 - 6.20"),
// and the storage record's number of it.
constexpr int kSorFormatRow = 2;
constexpr LONG kSorFormat = 1;

// The folder's files with their bytes.
std::map<fs::path, std::string> bytesIn(const fs::path& folder)
{
    std::map<fs::path, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (!entry.is_regular_file())
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        files[entry.path()] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return files;
}

// None where the folder is not (yet) made.
std::set<std::string> filesIn(const fs::path& folder)
{
    std::set<std::string> names;
    if (!fs::is_directory(folder))
        return names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.is_regular_file())
            names.insert(entry.path().filename().string());
    }
    return names;
}

// The value a SOR file's reflectance threshold field (an unsigned 16-bit count of -0.001 dB)
// holds for a threshold: the nearest one it can.
long sorThresholdField(double decibels)
{
    return std::clamp(std::lround(-decibels * 1000.0), 0L, 65535L);
}

// Every file under the folder, by its path from there.
std::set<std::string> filesUnder(const fs::path& folder)
{
    std::set<std::string> names;
    if (!fs::is_directory(folder))
        return names;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file())
            names.insert(entry.path().lexically_relative(folder).generic_string());
    }
    return names;
}

// The dark pixels of an area of the screen.
int darkPixels(const QImage& shot, const RECT& area)
{
    int dark = 0;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x)
            dark += qGray(shot.pixel(x, y)) < 100 ? 1 : 0;
    }
    return dark;
}

class DayFiles : public DayRoadSteps {
protected:
    // The open browser remembers the other site's folder, as an earlier day's open from there
    // left it; that folder holds another instrument's file (and, once measured, a copy of the
    // first trace).
    static void SetUpTestSuite()
    {
        startTheDay([](const fs::path& configuration) {
            fs::create_directories(otherSite());
            makeDemoTrace(otherSite() / "demo-span.sor");
            CDataStorageDuve storage("");
            storage.Reload((configuration / "DuveSto.cfg").string().c_str(), "TRACE", "TRC");
            storage.SetSecondFolder((otherSite().string() + "/").c_str());
            storage.SaveFile();
        });
    }

    static fs::path otherSite() { return traces() / "Site B"; }

    // Start has begun the fibre's measurement (or already ended it).
    static bool measuring(const std::string& fibre)
    {
        return !startIsIdle() || fs::exists(traces() / (fibre + "_1550.sor"));
    }

    // The rows of the result page's list; -1 when it does not answer.
    int resultRows()
    {
        for (const auto& window : look().all()) {
            DWORD_PTR rows = 0;
            if (window.id == kResultList
                && SendMessageTimeoutW(window.handle, LVM_GETITEMCOUNT, 0, 0, SMTO_NORMAL, 10000, &rows))
                return int(rows);
        }
        return -1;
    }

    // Waits for the condition, answering No to each "Unsaved data" question on the way; the
    // questions' texts.
    std::vector<std::string> answeringNo(const std::function<bool()>& done, std::chrono::seconds limit = 300s)
    {
        std::vector<std::string> asked;
        for (;;) {
            const WindowFacts* question = nullptr;
            EXPECT_TRUE(waitUntil(
                [&] {
                    question = inFront(look(), "Unsaved data");
                    return question || done();
                },
                limit))
                << shown();
            if (!question)
                return asked;
            asked.push_back(ScreenWindows::text(question->text));
            const HWND box = m_screen.topLevelOf(*question)->handle;
            tapInFront("No");
            EXPECT_TRUE(frontLeft(box)) << "the question stays:\n" << shown();
        }
    }

    // The default format's list dropped and its row tapped (the rows as tall as the field), then
    // OK: the storage record keeps the format.
    void chooseDefaultFormat(int row, LONG format)
    {
        ASSERT_NO_FATAL_FAILURE(openSetupAt(kDefaultFormat, kGeneralTab));
        const WindowFacts* field = controlInFront(kDefaultFormat);
        ASSERT_TRUE(field) << shown();
        const HWND setup = m_screen.topLevelOf(*field)->handle;
        const LONG rowHeight = field->screenRect.bottom - field->screenRect.top;
        ASSERT_NO_FATAL_FAILURE(tap(*field));
        const WindowFacts* dropped = waitFor(
            [setup](const ScreenWindows& screen) {
                const WindowFacts* front = screen.inFront();
                return front && front->handle != setup ? front : nullptr;
            },
            60s);
        ASSERT_TRUE(dropped) << "the formats do not drop:\n" << shown();
        const RECT list = dropped->screenRect;
        const HWND droppedList = dropped->handle;
        ASSERT_NO_FATAL_FAILURE(
            tapAt(*dropped, QPoint((list.left + list.right) / 2, int(list.top + rowHeight * row + rowHeight / 2))));
        ASSERT_TRUE(frontLeft(droppedList)) << "the list stays dropped:\n" << shown();
        keepPicture("files-format");
        ASSERT_NO_FATAL_FAILURE(tapInFront("OK", IDOK));
        ASSERT_TRUE(waitFor([](const ScreenWindows& screen) { return sideButton(screen, side_bar::kStart); }))
            << "the setup stays open:\n"
            << shown();
        CDataStorageDuve storage("");
        storage.Reload((DuveUnderShell::configFolder(s_scratch) / "DUVE" / "DuveSto.cfg").string().c_str(), "TRACE",
            "TRC");
        ASSERT_EQ(storage.m_saveFormat, format) << "the format tapped is not kept";
    }

    // Start in template mode: the measurement against the reference, which lacks the event
    // deleted from it, at the reference's one wavelength (one SOR file, named as the fibre); the
    // new events it reports are taken with OK on the way.
    void measureAgainstTheReference(const std::string& fibre)
    {
        tapSideButton(side_bar::kStart);
        for (;;) {
            const WindowFacts* report = nullptr;
            ASSERT_TRUE(waitUntil([&] {
                report = inFront(look(), "", IDOK);
                if (report && ScreenWindows::text(m_screen.topLevelOf(*report)->text) != "New Event(s) Detected")
                    report = nullptr;
                return report || (startIsIdle() && fs::exists(traces() / (fibre + ".sor")));
            })) << shown();
            if (!report)
                break;
            const HWND box = m_screen.topLevelOf(*report)->handle;
            tap(*report);
            ASSERT_TRUE(frontLeft(box)) << shown();
        }
        ASSERT_TRUE(waitUntil([&] { return title(look()).find(fibre) != std::string::npos; }, 60s)) << title(m_screen);
    }

    // The files of the data folder that are not among those.
    static std::set<std::string> newFilesIn(const fs::path& folder, const std::set<std::string>& known)
    {
        std::set<std::string> added;
        for (const std::string& name : filesIn(folder)) {
            if (!known.contains(name))
                added.insert(name);
        }
        return added;
    }

    // The shell has heard, since its first `said` lines, that the laser is on at that wavelength.
    static bool laserOnSince(std::size_t said, const std::string& wavelength)
    {
        s_duve->readShell();
        const auto& lines = s_duve->shellLines();
        return std::any_of(lines.begin() + std::ptrdiff_t(said), lines.end(), [&](const std::string& line) {
            return line.starts_with("status 1 Warning! Laser is ON.") && line.find(wavelength) != std::string::npos;
        });
    }

    // The current document is saved under the fibre's SOR name: the title names it, unmarked.
    void expectSavedAsSor(const std::string& fibre)
    {
        const std::string named = title(look());
        EXPECT_NE(named.find(" - " + fibre + ".sor ("), std::string::npos) << named;
        EXPECT_FALSE(named.ends_with("*")) << named;
        for (const auto& window : m_screen.all())
            EXPECT_EQ(ScreenWindows::text(window.text).find(fibre + ".trc"), std::string::npos) << shown();
    }

    // Whether the shell heard the line since it had said `said` lines.
    static bool shellSaidSince(std::size_t said, const std::string& line)
    {
        s_duve->readShell();
        const auto& lines = s_duve->shellLines();
        return std::find(lines.begin() + std::ptrdiff_t(std::min(said, lines.size())), lines.end(), line)
            != lines.end();
    }

    // Print tapped: the print configuration opens on its range, "Print Current Trace" is tapped,
    // then Print; once Duve takes taps again, the reports printed since.
    std::vector<fs::path> printTheCurrentTrace()
    {
        const std::set<std::string> before = filesIn(reports());
        tapSideButton(side_bar::kPrint);
        const WindowFacts* current = controlInFront(kPrintCurrentTrace);
        EXPECT_TRUE(current) << "the print range is not shown:\n" << shown();
        if (!current)
            return {};
        tap(*current);
        tapInFront("Print", kPrintNow);
        const auto newReports = [&] {
            std::vector<fs::path> printed;
            for (const std::string& name : filesIn(reports())) {
                // A report is written under a temporary name first.
                if (!before.contains(name) && name.ends_with(".pdf"))
                    printed.push_back(reports() / name);
            }
            return printed;
        };
        // The frame takes taps for a moment between the print setup's close and the progress
        // box the jobs run under: the first report is waited for, then the frame once the jobs
        // have ended.
        EXPECT_TRUE(waitUntil([&] { return !newReports().empty(); }, 300s)) << "no report printed:\n" << shown();
        EXPECT_TRUE(waitFor([](const ScreenWindows& screen) { return sideButton(screen, side_bar::kStart); }, 300s))
            << shown();
        return newReports();
    }
};

TEST_F(DayFiles, EveryMeasurementSavedOnceUnderItsOwnNameWhereTheTechnicianLooks)
{
    ASSERT_NO_FATAL_FAILURE(startDuve());
    ASSERT_TRUE(waitFor([](const ScreenWindows& screen) { return sideButton(screen, side_bar::kStart); }))
        << "Start takes no tap:\n"
        << shown();
    ASSERT_TRUE(waitUntil([] { return startIsIdle(); }, 60s)) << "Start is not drawn ready";
    ASSERT_NO_FATAL_FAILURE(chooseDefaultFormat(kSorFormatRow, kSorFormat));

    // Two fibres measured: each saved at once as its two SOR files and left saved under their
    // name; the second Start closes the first, saved, document without a question.
    std::set<std::string> expected;
    for (const std::string fibre : {"Fiber0001", "Fiber0002"}) {
        SCOPED_TRACE(fibre);
        tapSideButton(side_bar::kStart);
        const std::vector<std::string> asked = answeringNo([&] { return measuring(fibre); }, 60s);
        ASSERT_NO_FATAL_FAILURE(waitForTheMeasurement(fibre));
        EXPECT_EQ(asked, std::vector<std::string> {}) << "a saved document is asked about";
        expected.insert({fibre + "_1310.sor", fibre + "_1550.sor"});
        EXPECT_EQ(filesIn(traces()), expected);
        expectSavedAsSor(fibre);
        EXPECT_EQ(resultRows(), 3) << "one document of two traces";
    }
    const auto measured = bytesIn(traces());
    // The other site's copy of the first measurement, for later.
    fs::copy_file(traces() / "Fiber0001_1310.sor", otherSite() / "Fiber0001_1310.sor");
    const auto otherSiteFiles = bytesIn(otherSite());

    // Close: the saved document closes without a question, nothing is written.
    tapSideButton(side_bar::kClose);
    EXPECT_EQ(answeringNo([this] { return resultRows() == 0 && sideButton(m_screen, side_bar::kStart); }, 60s),
        std::vector<std::string> {})
        << "Close asks about a saved document";
    EXPECT_TRUE(bytesIn(traces()) == measured) << "Close wrote files";

    // The copy opened where the browser opens (the other site's folder), an event deleted and not
    // saved, then template mode chosen on the setup's Mode page: the edited trace is the reference,
    // and its file keeps its bytes.
    ASSERT_NO_FATAL_FAILURE(openThroughBrowser(otherSite() / "Fiber0001_1310.sor"));
    ASSERT_NO_FATAL_FAILURE(showDataPage("Event"));
    ASSERT_NO_FATAL_FAILURE(deleteAnEvent("files-edited"));
    ASSERT_NO_FATAL_FAILURE(openSetupAt(kModeTemplate, kModeTab));
    ASSERT_NO_FATAL_FAILURE(tapInFront("", kModeTemplate));
    ASSERT_NO_FATAL_FAILURE(tapInFront("OK", IDOK));
    const std::vector<std::string> askedAtTemplate = answeringNo(
        [this] {
            return (titled(m_screen, "Template") || titled(m_screen, "Reference Creation"))
                && sideButton(m_screen, side_bar::kStart);
        },
        120s);
    EXPECT_EQ(askedAtTemplate, std::vector<std::string> {});
    EXPECT_EQ(storedMode(), CSrzSetupMode::Template);
    keepPicture("files-template");
    // Measured against the reference and saved as it ends: its files hold the comparison, and
    // it stays saved through the change of mode below.
    ASSERT_NO_FATAL_FAILURE(measureAgainstTheReference("Fiber0003"));
    expected.insert("Fiber0003.sor");
    EXPECT_EQ(filesIn(traces()), expected);
    expectSavedAsSor("Fiber0003");
    const auto comparedFiles = bytesIn(traces());
    ASSERT_NO_FATAL_FAILURE(openSetupAt(kModeAdvanced, kModeTab));
    ASSERT_NO_FATAL_FAILURE(tapInFront("", kModeAdvanced));
    ASSERT_NO_FATAL_FAILURE(tapInFront("OK", IDOK));
    ASSERT_TRUE(waitUntil([&] { return titled(look(), "Advanced") && sideButton(m_screen, side_bar::kStart); }, 120s))
        << "template mode not left: " << title(m_screen) << "\n"
        << shown();

    // Another instrument's file of that folder opened beside it, and Print tapped: one report, of
    // the current trace.
    ASSERT_NO_FATAL_FAILURE(openThroughBrowser(otherSite() / "demo-span.sor"));
    EXPECT_EQ(resultRows(), 6) << "the edited copy, the measurement against it and the opened file";
    const std::vector<fs::path> printed = printTheCurrentTrace();
    ASSERT_EQ(printed.size(), 1u) << "one report for one tap";
    ASSERT_TRUE(
        waitUntil([&] { return duve::testing::readWholeText(printed[0]).find("%%EOF") != std::string::npos; }, 60s));
    fs::copy_file(printed[0], duve::testing::buildDir() / "day-files-report.pdf", fs::copy_options::overwrite_existing);
    const std::string report = outputOf("pdftotext -layout '" + printed[0].string() + "' - 2>/dev/null");
    if (!report.empty()) {
        EXPECT_NE(report.find("demo-span.sor"), std::string::npos) << report;
        EXPECT_EQ(report.find("Fiber0001"), std::string::npos) << "the other document printed too:\n" << report;
    }

    // Start again: the opened file and the measurement of template mode close without a
    // question, the reference stays as it is (the setup's "Clear all files other than the
    // reference file..."); the new measurement goes to the data folder, not where the browser
    // opened last.
    tapSideButton(side_bar::kStart);
    EXPECT_EQ(answeringNo([] { return measuring("Fiber0004"); }, 60s), std::vector<std::string>{});
    ASSERT_NO_FATAL_FAILURE(waitForTheMeasurement("Fiber0004"));
    expected.insert({"Fiber0004_1310.sor", "Fiber0004_1550.sor"});
    expectSavedAsSor("Fiber0004");
    EXPECT_EQ(resultRows(), 5) << "the reference and the new measurement";
    for (const auto& [file, bytes] : comparedFiles)
        EXPECT_TRUE(bytesIn(traces())[file] == bytes) << file << " written again";

    // A measurement stopped at its second wavelength, while the open browser remembers the other
    // site's folder: what it measured is data, not saved by itself, and the title marks it so.
    // Start offers it by the name its save takes in the default format; Yes opens Save As on the
    // data folder, whose OK saves it there as SOR, one file per trace it holds, the fibre named as
    // they are.
    s_duve->readShell();
    const std::size_t said = s_duve->shellLines().size();
    tapSideButton(side_bar::kStart);
    ASSERT_TRUE(waitUntil([&] { return laserOnSince(said, "1550 nm"); }, 300s))
        << "the second wavelength is not measured: " << title(m_screen);
    tapSideButton(side_bar::kStart);
    ASSERT_TRUE(waitUntil([this] { return startIsReady(); })) << shown();
    EXPECT_EQ(newFilesIn(traces(), expected), std::set<std::string>{}) << "the stopped measurement saved itself";
    const std::string stopped = title(look());
    EXPECT_NE(stopped.find(" - Fiber0005.sor ("), std::string::npos) << stopped;
    EXPECT_TRUE(stopped.ends_with("*")) << "the stopped measurement is not shown unsaved: " << stopped;
    keepPicture("files-stopped");
    // The reference's two rows, then the stopped measurement's own and one per trace it holds:
    // the first wavelength's, and the second's when the module had given samples of it.
    const int stoppedTraces = resultRows() - 3;
    ASSERT_TRUE(stoppedTraces == 1 || stoppedTraces == 2) << resultRows() << " rows";
    const std::set<std::string> stoppedFiles = stoppedTraces == 1
        ? std::set<std::string>{"Fiber0005.sor"}
        : std::set<std::string>{"Fiber0005_1310.sor", "Fiber0005_1550.sor"};
    tapSideButton(side_bar::kStart);
    const WindowFacts* offer = waitFor([](const ScreenWindows& screen) { return inFront(screen, "Unsaved data"); });
    ASSERT_TRUE(offer) << "the stopped measurement is not offered:\n"
                       << shown();
    EXPECT_EQ(ScreenWindows::text(offer->text), "Unsaved data. Would you like to save \"Fiber0005.sor\"?");
    const HWND question = m_screen.topLevelOf(*offer)->handle;
    ASSERT_NO_FATAL_FAILURE(tapInFront("Yes"));
    ASSERT_TRUE(frontLeft(question)) << shown();
    // Its fields are not read from outside: what its OK saves, and where, says what it proposed.
    ASSERT_TRUE(controlInFront(kSaveName)) << "no Save As:\n"
                                           << shown();
    keepPicture("files-save-as");
    ASSERT_NO_FATAL_FAILURE(tapInFront("OK", IDOK));
    // Saved once no temporary of the save is left: its files are written beside their targets first.
    const auto saved = [&] {
        const auto added = newFilesIn(traces(), expected);
        return !added.empty()
            && std::ranges::none_of(added, [](const std::string& name) { return name.find(".tmp") != std::string::npos; });
    };
    ASSERT_TRUE(waitUntil(saved, 120s))
        << "nothing saved in the data folder:\n"
        << shown();
    EXPECT_EQ(newFilesIn(traces(), expected), stoppedFiles);
    for (const std::string& file : stoppedFiles) {
        const nlohmann::json blocks = sorDump(traces() / file);
        ASSERT_TRUE(blocks.is_object() && blocks.contains("GenParams")) << file;
        EXPECT_EQ(blocks["GenParams"].value("FiberID", ""), "Fiber0005") << file;
        if (stoppedTraces == 1) {
            EXPECT_EQ(blocks["GenParams"].value("NominalWavelength", 0), 1310) << file;
        }
    }
    expected.insert(stoppedFiles.begin(), stoppedFiles.end());
    // Start goes on with the next fibre.
    ASSERT_NO_FATAL_FAILURE(waitForTheMeasurement("Fiber0006"));
    expected.insert({"Fiber0006_1310.sor", "Fiber0006_1550.sor"});

    // The day's files: the measurements' SOR files alone in the data folder, those of the first
    // two as they were written; the other site's as they were; each SOR file written holds the
    // setup's reflectance threshold.
    EXPECT_EQ(filesIn(traces()), expected);
    auto now = bytesIn(traces());
    for (const auto& [file, bytes] : measured)
        EXPECT_TRUE(now[file] == bytes) << file << " written again";
    EXPECT_TRUE(bytesIn(otherSite()) == otherSiteFiles) << "the other site's files written";
    CSrzSetupAcquisition acquisition;
    acquisition.Load((DuveUnderShell::configFolder(s_scratch) / "DUVE" / "SetupAcquisition.cfg").string().c_str());
    for (const std::string& name : expected) {
        const nlohmann::json blocks = sorDump(traces() / name);
        ASSERT_TRUE(blocks.is_object() && blocks.contains("FxdParams")) << name;
        EXPECT_EQ(blocks["FxdParams"].value("ReflectanceThreshold", -1L),
            sorThresholdField(acquisition.m_reflectanceThreshold))
            << name << " for " << acquisition.m_reflectanceThreshold << " dB";
    }
    EXPECT_EQ(filesIn(reports()).size(), 1u);

    ASSERT_TRUE(s_duve->close(120s)) << shown();
    EXPECT_EQ(*s_duve->ended(), 0);
    EXPECT_EQ(s_duve->takeSanitizerReports(), "");
    EXPECT_TRUE(s_duve->processesLeft(30s).empty());
}

// The setup's Save... on a fresh start: the name box's field opens its keyboard, which holds the
// box. A tap on the box's OK under it is not taken, keys typed go to the keyboard's entry, and its
// OK hands the name to the box, whose OK saves the setup under it, no keyboard left. Opened again,
// the keyboard goes with its box when the shell closes Duve under them.
TEST_F(DayFiles, TheSetupNamesKeyboardHoldsItsBox)
{
    DuveUnderShell::startAfresh(s_scratch);
    ASSERT_NO_FATAL_FAILURE(startDuve());
    ASSERT_TRUE(waitFor([](const ScreenWindows& screen) { return sideButton(screen, side_bar::kStart); }))
        << "Start takes no tap:\n"
        << shown();
    ASSERT_NO_FATAL_FAILURE(openSetupAt(kSaveSetup, kGeneralTab));
    const auto openTheKeyboard = [this](HWND& box, RECT& boxOk) {
        ASSERT_TRUE(look().inFront()) << shown();
        const HWND setup = m_screen.inFront()->handle;
        ASSERT_NO_FATAL_FAILURE(tapInFront("", kSaveSetup));
        const WindowFacts* field = waitFor(
            [setup](const ScreenWindows& screen) {
                const WindowFacts* front = screen.inFront();
                return front && front->handle != setup ? inFront(screen, "", kNameField) : nullptr;
            },
            60s);
        ASSERT_TRUE(field) << "no name box:\n" << shown();
        box = m_screen.topLevelOf(*field)->handle;
        const WindowFacts* ok = inFront(m_screen, "OK", IDOK);
        ASSERT_TRUE(ok) << shown();
        boxOk = ok->screenRect;
        ASSERT_NO_FATAL_FAILURE(tap(*field));
        ASSERT_TRUE(waitFor(
            [box](const ScreenWindows& screen) {
                const WindowFacts* front = screen.inFront();
                return front && front->handle != box ? inFront(screen, "", kKeyboardEntry) : nullptr;
            },
            60s))
            << "no keyboard over the name box:\n"
            << shown();
    };
    HWND box = nullptr;
    RECT boxOk {};
    ASSERT_NO_FATAL_FAILURE(openTheKeyboard(box, boxOk));
    const HWND keyboard = m_screen.inFront()->handle;
    const RECT entryArea = shownWithId(m_screen, kKeyboardEntry)->screenRect;
    const RECT fieldArea = shownWithId(m_screen, kNameField)->screenRect;
    // What a text draws: the dark pixels of a field (a caret alone draws a few).
    const auto written = [](const RECT& area, int before) { return darkPixels(screenshot(), area) > before + 40; };
    const int entryBefore = darkPixels(screenshot(), entryArea);
    const int fieldBefore = darkPixels(screenshot(), fieldArea);
    keepPicture("files-keyboard");
    ASSERT_TRUE(s_display->tap((boxOk.left + boxOk.right) / 2, (boxOk.top + boxOk.bottom) / 2));
    // The keys come after the tap: once the entry shows them, the tap has been handled.
    ASSERT_TRUE(s_display->type("road"));
    EXPECT_TRUE(waitUntil([&] { return written(entryArea, entryBefore); }, 60s))
        << "the keyboard's entry shows no text";
    EXPECT_FALSE(written(fieldArea, fieldBefore)) << "the keys went into the box's field";
    ASSERT_TRUE(look().find(box) && m_screen.find(box)->visible) << "the box closed under its keyboard:\n" << shown();
    ASSERT_TRUE(m_screen.inFront() && m_screen.inFront()->handle == keyboard) << shown();
    keepPicture("files-keyboard-typed");

    // The keyboard's OK hands the name to the box; the box's OK saves the setup under it.
    ASSERT_NO_FATAL_FAILURE(tapInFront("OK", road_taps::kKeyboardOk));
    ASSERT_TRUE(frontLeft(keyboard)) << shown();
    EXPECT_TRUE(waitUntil([&] { return written(fieldArea, fieldBefore); }, 60s)) << "the box's field shows no name";
    ASSERT_NO_FATAL_FAILURE(tapInFront("OK", IDOK));
    ASSERT_TRUE(frontLeft(box)) << shown();
    std::vector<std::string> saved;
    ASSERT_TRUE(waitUntil(
        [&] {
            saved.clear();
            for (const auto& entry : fs::recursive_directory_iterator(DuveUnderShell::configFolder(s_scratch))) {
                if (entry.path().extension() == ".stp")
                    saved.push_back(entry.path().filename().string());
            }
            return !saved.empty();
        },
        60s))
        << "no setup saved";
    EXPECT_EQ(saved, std::vector<std::string> {"road.stp"});
    for (const WindowFacts* topLevel : look().shownTopLevels())
        EXPECT_NE(topLevel->handle, keyboard) << "the keyboard stays:\n" << shown();

    // The keyboard up again, and Duve closed by the shell: box and keyboard go with it.
    ASSERT_NO_FATAL_FAILURE(openTheKeyboard(box, boxOk));
    ASSERT_TRUE(s_duve->close(120s)) << shown();
    EXPECT_EQ(*s_duve->ended(), 0);
    EXPECT_EQ(s_duve->takeSanitizerReports(), "");
    EXPECT_TRUE(s_duve->processesLeft(30s).empty());
}

// The traces on a disk of their own that the day fills up: the measurement's first file fits,
// its second does not. None of its files is left (a wavelength alone is no measurement) by the
// automatic save, the Save As that Start offers, or Save; the box says what happened and where in
// words, and the measurement stays unsaved and whole. Once the disk has room, Save writes both.
TEST_F(DayFiles, AFullDiskKeepsNoHalfOfAMeasurement)
{
    DuveUnderShell::startAfresh(s_scratch);
    {
        CDataStorageDuve storage("");
        const fs::path configuration = DuveUnderShell::configFolder(s_scratch) / "DUVE";
        fs::create_directories(configuration);
        storage.Reload((configuration / "DuveSto.cfg").string().c_str(), "TRACE", "TRC");
        storage.m_saveFormat = kSorFormat;
        ASSERT_TRUE(storage.SaveFile());
    }
    ASSERT_NO_FATAL_FAILURE(startDuve(DuveUnderShell::Mode::Measuring, 16u << 20));
    ASSERT_TRUE(waitFor([](const ScreenWindows& screen) { return sideButton(screen, side_bar::kStart); }))
        << "Start takes no tap:\n"
        << shown();
    ASSERT_TRUE(waitUntil([] { return startIsIdle(); }, 60s)) << "Start is not drawn ready";
    ASSERT_NO_FATAL_FAILURE(measure("Fiber0001"));
    const auto measured = bytesIn(traces());
    ASSERT_EQ(measured.size(), 2u) << "the disk is not the data folder's";

    // Another program's file fills the disk but for the first file of a measurement and half
    // its second, counted in the disk's blocks.
    struct statvfs disk{};
    ASSERT_EQ(::statvfs(traces().c_str(), &disk), 0);
    const std::uintmax_t block = disk.f_frsize;
    const auto blocks = [block](std::uintmax_t bytes) { return (bytes + block - 1) / block * block; };
    const std::uintmax_t room = blocks(fs::file_size(traces() / "Fiber0001_1310.sor"))
        + blocks(fs::file_size(traces() / "Fiber0001_1550.sor") / 2);
    const std::uintmax_t available = std::uintmax_t(disk.f_bavail) * block;
    ASSERT_GT(available, room);
    {
        std::ofstream filler(traces() / "photos.bin", std::ios::binary);
        filler << std::string(available - room, 'x');
    }
    ASSERT_EQ(fs::file_size(traces() / "photos.bin"), available - room) << "the disk took less than asked";
    const auto before = filesIn(traces());

    // Each save of the measurement stops at its second file, which does not fit: the box names
    // that file and says in words what became of the measurement; after its OK nothing of the
    // measurement is on the disk, and it is shown whole and unsaved.
    const std::string folder = (DuveUnderShell::dataFolder(s_scratch) / "DUVE").string();
    const auto refusedByTheFullDisk = [&](const char* save) {
        SCOPED_TRACE(save);
        const WindowFacts* report = waitFor(
            [](const ScreenWindows& screen) { return inFront(screen, "There is not enough disk space."); }, 300s);
        ASSERT_TRUE(report) << "no words for the full disk:\n"
                            << shown();
        const std::string text = ScreenWindows::text(report->text);
        EXPECT_NE(text.find("File: " + folder + "/Fiber0002_1550.sor"), std::string::npos) << text;
        EXPECT_NE(text.find("Nothing of the measurement was saved in " + folder + "/."), std::string::npos) << text;
        EXPECT_EQ(filesIn(traces()), before) << "a file of the measurement was left";
        const HWND box = m_screen.topLevelOf(*report)->handle;
        ASSERT_NO_FATAL_FAILURE(tapInFront("OK"));
        ASSERT_TRUE(frontLeft(box)) << shown();
        ASSERT_TRUE(waitUntil([] { return startIsIdle(); })) << shown();
        ASSERT_TRUE(waitFor([](const ScreenWindows& screen) { return sideButton(screen, side_bar::kStart); }))
            << shown();
        EXPECT_EQ(filesIn(traces()), before) << "a file of the measurement was left";
        for (const auto& [file, bytes] : measured)
            EXPECT_TRUE(duve::testing::readWholeText(file) == bytes) << file;
        const std::string named = title(look());
        EXPECT_NE(named.find(" - Fiber0002.sor ("), std::string::npos) << named;
        EXPECT_TRUE(named.ends_with("*")) << "the measurement is not shown unsaved: " << named;
    };
    tapSideButton(side_bar::kStart);
    ASSERT_NO_FATAL_FAILURE(refusedByTheFullDisk("the automatic save"));

    // Start again offers it; Yes, then Save As's OK: Start does not go on.
    tapSideButton(side_bar::kStart);
    const WindowFacts* offer = waitFor([](const ScreenWindows& screen) { return inFront(screen, "Unsaved data"); });
    ASSERT_TRUE(offer) << "the measurement is not offered:\n"
                       << shown();
    EXPECT_EQ(ScreenWindows::text(offer->text), "Unsaved data. Would you like to save \"Fiber0002.sor\"?");
    const HWND question = m_screen.topLevelOf(*offer)->handle;
    ASSERT_NO_FATAL_FAILURE(tapInFront("Yes"));
    ASSERT_TRUE(frontLeft(question)) << shown();
    ASSERT_TRUE(controlInFront(kSaveName)) << "no Save As:\n"
                                           << shown();
    ASSERT_NO_FATAL_FAILURE(tapInFront("OK", IDOK));
    ASSERT_NO_FATAL_FAILURE(refusedByTheFullDisk("Save As offered at Start"));

    // Save on the side bar, and its Save As's OK.
    tapSideButton(side_bar::kSave);
    ASSERT_TRUE(controlInFront(kSaveName)) << "no Save As:\n"
                                           << shown();
    ASSERT_NO_FATAL_FAILURE(tapInFront("OK", IDOK));
    ASSERT_NO_FATAL_FAILURE(refusedByTheFullDisk("Save"));

    // The other program's file gone, Save writes both files, each of its wavelength, and the
    // measurement is shown saved.
    fs::remove(traces() / "photos.bin");
    tapSideButton(side_bar::kSave);
    ASSERT_TRUE(controlInFront(kSaveName)) << "no Save As:\n"
                                           << shown();
    ASSERT_NO_FATAL_FAILURE(tapInFront("OK", IDOK));
    auto saved = before;
    saved.erase("photos.bin");
    saved.insert({"Fiber0002_1310.sor", "Fiber0002_1550.sor"});
    ASSERT_TRUE(waitUntil([&] { return filesIn(traces()) == saved; }, 120s)) << "not saved:\n"
                                                                             << shown();
    for (const int nanometres : {1310, 1550}) {
        const std::string file = "Fiber0002_" + std::to_string(nanometres) + ".sor";
        const nlohmann::json blocks = sorDump(traces() / file);
        ASSERT_TRUE(blocks.is_object() && blocks.contains("GenParams")) << file;
        EXPECT_EQ(blocks["GenParams"].value("FiberID", ""), "Fiber0002") << file;
        EXPECT_EQ(blocks["GenParams"].value("NominalWavelength", 0), nanometres) << file;
    }
    EXPECT_TRUE(waitUntil([&] { return !title(look()).ends_with("*"); }, 60s)) << title(m_screen);

    ASSERT_TRUE(s_duve->close(120s)) << shown();
    EXPECT_EQ(*s_duve->ended(), 0);
    EXPECT_EQ(s_duve->takeSanitizerReports(), "");
    EXPECT_TRUE(s_duve->processesLeft(30s).empty());
}

// A side button drawn as taking taps: its caption in black (a disabled one writes it in grey).
bool drawnTakingTaps(const QImage& shot, const RECT& button)
{
    int black = 0;
    for (int y = button.top; y < button.bottom; ++y) {
        for (int x = button.left; x < button.right; ++x)
            black += shot.pixel(x, y) == qRgb(0, 0, 0) ? 1 : 0;
    }
    return black > 20;
}

// A quick double tap on Start, on a fresh start: the first tap starts the measurement (its
// connector check first), the second stops it, and the instrument takes its time over the stop.
// Until Duve is ready again no side button stays drawn as taking taps it does not take; then
// nothing was kept, and the next tap on Start measures: the data folder holds that measurement's
// file alone, under the first name.
TEST_F(DayFiles, ADoubleTapOnStartStopsTheRunItStarted)
{
    DuveUnderShell::startAfresh(s_scratch);
    ASSERT_NO_FATAL_FAILURE(startDuve());
    const WindowFacts* start = waitFor([](const ScreenWindows& screen) { return sideButton(screen, side_bar::kStart); });
    ASSERT_TRUE(start) << "Start takes no tap:\n"
                       << shown();
    ASSERT_TRUE(waitUntil([] { return startIsIdle(); }, 60s)) << "Start is not drawn ready";
    const RECT face = start->screenRect;
    const QPoint middle((face.left + face.right) / 2, (face.top + face.bottom) / 2);
    ASSERT_NO_FATAL_FAILURE(untilDisplayed(*start, middle));
    s_duve->readShell();
    const std::size_t said = s_duve->shellLines().size();
    ASSERT_TRUE(s_display->doubleTap(middle.x(), middle.y()));
    ASSERT_TRUE(waitUntil([&] { return shellSaidSince(said, "status 1 Testing first connector..."); }, 120s))
        << "the first tap started nothing";
    keepPicture("double-tap-stopping");

    // Each look is the windows before and after a picture: a button drawn taking taps that both
    // say it does not take is drawn wrong, and one drawn wrong in three looks running is a fault
    // (a look may fall between a button's change and its drawing).
    std::map<LONG_PTR, int> wrongLooks;
    std::set<LONG_PTR> drawnWrong;
    const auto ready = [&] {
        const ScreenWindows before = look();
        const QImage shot = screenshot();
        const ScreenWindows& after = look();
        for (const WindowFacts* button : after.sideBarButtons()) {
            const WindowFacts* earlier = before.find(button->handle);
            const bool takesTaps = after.takesInput(*button) || (earlier && before.takesInput(*earlier));
            const bool wrong = drawnTakingTaps(shot, button->screenRect) && !takesTaps;
            wrongLooks[button->id] = wrong ? wrongLooks[button->id] + 1 : 0;
            if (wrongLooks[button->id] >= 3)
                drawnWrong.insert(button->id - LONG_PTR(CXQvtButtonBar::kFirstCommand));
        }
        return startIsIdle() && sideButton(after, side_bar::kStart)
            && shellSaidSince(said, "status 1 Application ready.");
    };
    ASSERT_TRUE(waitUntil(ready, 120s)) << "Duve is not ready again:\n"
                                        << shown();
    keepPicture("double-tap");
    EXPECT_EQ(drawnWrong, std::set<LONG_PTR>{}) << "side buttons drawn taking taps they do not take";
    const fs::path data = DuveUnderShell::dataFolder(s_scratch);
    EXPECT_EQ(filesUnder(data), std::set<std::string>{}) << "the stopped run left a file";
    EXPECT_EQ(resultRows(), 0) << "the stopped run left a document";

    tapSideButton(side_bar::kStart);
    EXPECT_EQ(answeringNo([] { return fs::exists(traces() / "Fiber0001.trc") && startIsIdle(); }),
        std::vector<std::string>{})
        << "the stopped run left something to save";
    EXPECT_EQ(filesUnder(data), std::set<std::string>{"DUVE/Fiber0001.trc"});

    ASSERT_TRUE(s_duve->close(120s)) << shown();
    EXPECT_EQ(*s_duve->ended(), 0);
    EXPECT_EQ(s_duve->takeSanitizerReports(), "");
    EXPECT_TRUE(s_duve->processesLeft(30s).empty());
}

} // namespace
