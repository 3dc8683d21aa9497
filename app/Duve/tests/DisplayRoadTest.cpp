// The trace display as a user meets it: Duve started headless on the simulated platform, Start
// pressed, and after the measurement the graph, the event table under it and the result tab used
// with real input. Each state's screenshot is kept in the build folder and checked by a few of its
// pixels.

#include "app/Duve/tests/ResultListIcons.h"
#include "app/Duve/tests/RoadSteps.h"
#include "app/Duve/tests/RoadTaps.h"
#include "app/SetupModel/CSerializableSetupAcceptance.h"
#include "platform/registry/RegistryHelpers.h"
#include "platform/testing/BuiltServers.h"
#include "platform/testing/TestFiles.h"
#include "platform/uitesting/ProgramRuns.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QSize>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

using road_taps::click;
using road_taps::kMeasureAndShowEvents;
using road_taps::kPlotBottom;
using road_taps::kPlotLeft;
using road_taps::kPlotRight;
using road_taps::kPlotTop;
using road_taps::kStart;

using road_steps::Pictures;
using road_steps::Step;

class DisplayRoad : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        duve::testing::registerBuiltServers({ "HiveFile", "InstrumentOrca", "ModuleOrca", "ModuleOrcaD", "ModuleBusServer",
            "LegacySolver", "EventSolver", "TraceStore", "TraceTranscoder", "SorCodec" });
    }

    // Each start and measurement takes most of a minute, so the cases share runs: a run measures
    // once and takes its steps one after the other, each from the state the step before left. A
    // new case adds its step where that state suits it (at the end of a run, or a run of its
    // own) and reads its picture by name.
    static const Pictures& afterMeasurement();
    static const Pictures& measureDrag();
    static const Pictures& pickZoomAndReference();
    static const Pictures& darkAndFailing();
    static const Pictures& droppedFiles();
    // The first file the measurement of afterMeasurement() saved; empty when none.
    static std::filesystem::path measuredFile();

    static const QImage& measured() { return afterMeasurement().at("measured"); }

    // Reflectance thresholds for the simulated link's events: at -60 dB its reflective events
    // fail, at 0 dB they pass. The verdict dialog stays shut unless asked for.
    static CSerializableSetupAcceptance reflectanceThresholds(double threshold, bool showOnPass = false, bool showOnFail = false)
    {
        CSerializableSetupAcceptance acceptance;
        acceptance.Set(CSerializableSetupAcceptance::FailActive, 1);
        acceptance.Set(CSerializableSetupAcceptance::ShowOnPass, showOnPass ? 1 : 0);
        acceptance.Set(CSerializableSetupAcceptance::ShowOnFail, showOnFail ? 1 : 0);
        for (int slot = 0; slot < CSerializableSetupAcceptance::kSlotCount; ++slot)
            acceptance.GetFailThreshold(slot).m_reflectance = threshold;
        return acceptance;
    }

    // Starts Duve once with the acceptance setup and replays the steps in order, taking each
    // step's picture once its input is in. The files the run saved are moved to `keepData` when
    // given.
    static Pictures run(const std::vector<Step>& steps, CSerializableSetupAcceptance acceptance = reflectanceThresholds(-60.0),
        const std::filesystem::path& keepData = {})
    {
        const std::filesystem::path folder = duve::testing::makeScratchFolder("duve-display");
        registry::writeString(HKEY_LOCAL_MACHINE, "Software\\Rera\\shell\\1.0\\", "ConfigPath", (folder / "config").string() + "/");
        registry::writeString(HKEY_LOCAL_MACHINE, "Software\\Rera\\shell\\1.0\\", "DataPath", (folder / "data").string() + "/");
        std::filesystem::create_directories(folder / "config" / "DUVE");
        EXPECT_TRUE(acceptance.Save((folder / "config" / "DUVE" / "SetupAcceptance.cfg").string().c_str()));
        Pictures pictures = road_steps::run("duve-display", steps, duve::testing::kHangLimitMs);
        if (!keepData.empty() && std::filesystem::exists(folder / "data"))
            std::filesystem::rename(folder / "data", keepData);
        std::filesystem::remove_all(folder);
        return pictures;
    }
};

// The event table's rows under the graph, and the result tab.
constexpr int kEventRowX = 300;
constexpr int kFirstEventRowY = 415;
constexpr int kEventRowHeight = 24;
const QPoint kResultTab(187, 19);
const QPoint kGraphTab(63, 19);
const QPoint kSpanTab(35, 443);
const QRgb kRed = qRgb(255, 0, 0);
const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kSilver = qRgb(0xC0, 0xC0, 0xC0);
const QRgb kBoxGrey = qRgb(0xE0, 0xE0, 0xE0);
const QRgb kSelection = qRgb(0, 0, 0x80);

int redInColumn(const QImage& shot, int x, int top, int bottom)
{
    return duve::testing::countColour(shot, QRect(x, top, 1, bottom - top + 1), kRed);
}

// Columns crossed by a red line over most of the plot's height: the markers.
std::vector<int> markerColumns(const QImage& shot)
{
    std::vector<int> columns;
    for (int x = kPlotLeft; x <= kPlotRight; ++x) {
        if (redInColumn(shot, x, kPlotTop, kPlotBottom) > (kPlotBottom - kPlotTop) * 3 / 4)
            columns.push_back(x);
    }
    return columns;
}

using road_steps::tickColumns;

// The selected row of the event table: the rows with the selection's colour across the grid.
int selectedEventRow(const QImage& shot)
{
    for (int row = 0; row < 5; ++row) {
        const int y = kFirstEventRowY + row * kEventRowHeight;
        if (duve::testing::countColour(shot, QRect(kEventRowX - 100, y - 2, 200, 5), kSelection) > 500)
            return row;
    }
    return -1;
}

std::string eventRow(int n)
{
    return click({kEventRowX, kFirstEventRowY + n * kEventRowHeight});
}

const QPoint kMeasureTab(48, 480);
// The measurement tab of a file opened while the acquisition page is in front.
const QPoint kFileMeasureTab(48, 515);
const QPoint kTraceInfoTab(48, 520);
const QPoint kNextTrace(554, 343);
const QPoint kSpacing(400, 343);
const QPoint kFull(26, 343);

// Where the files afterMeasurement() saved are kept for the runs that open them.
const std::filesystem::path& measuredData()
{
    static const duve::testing::ScratchFolder folder("duve-display-measured");
    static const std::filesystem::path data = folder.path() / "data";
    return data;
}

// The tabs of the data view one after the other, then the result tab.
const Pictures& DisplayRoad::afterMeasurement()
{
    static const Pictures pictures = run(
        {
            {"measured", kMeasureAndShowEvents},
            {"pick-row", eventRow(2)},
            {"measure", click(kMeasureTab)},
            {"trace-info", click(kTraceInfoTab)},
            {"span", click(kSpanTab)},
            {"result", click(kResultTab)},
        },
        reflectanceThresholds(-60.0), measuredData());
    return pictures;
}

std::filesystem::path DisplayRoad::measuredFile()
{
    afterMeasurement();
    std::vector<std::filesystem::path> files;
    if (std::filesystem::exists(measuredData())) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(measuredData()))
            if (entry.is_regular_file())
                files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files.empty() ? std::filesystem::path() : files.front();
}

// The measured file dropped on the window, and its measurement tab. The drag is given where a run
// of its own found marker B on the same file: the tab places the markers as fractions of the span
// of the first trace it shows, so that two measurements place them alike only when the same kind
// of trace (one of the running acquisition, or the analysed one) came first, which depends on the
// machine's speed; the same file gives the same trace each time.
const Pictures& DisplayRoad::measureDrag()
{
    const std::string shown = "drop:400,150," + measuredFile().string() + " wait " + click(kFileMeasureTab);
    static const Pictures found = run({{"measure-found", shown}});
    const auto markers = markerColumns(found.at("measure-found"));
    const int b = markers.empty() ? kPlotRight : markers.back();
    static const Pictures pictures = [&] {
        Pictures taken = run({
            {"measure-shown", shown},
            {"measure-dragged", "press:" + std::to_string(b) + ",200 move:" + std::to_string(b - 50) + ",200 move:"
                    + std::to_string(b - 100) + ",200 release"},
            {"next-trace", click(kNextTrace)},
        });
        taken["measure-found"] = found.at("measure-found");
        return taken;
    }();
    return pictures;
}

// A tick picked on the graph, the view zoomed about the held zoom tool, then, back at full view,
// the first measurement set as the reference on the result tab and a second one taken.
const Pictures& DisplayRoad::pickZoomAndReference()
{
    const auto ticks = tickColumns(measured());
    const int tick = ticks.size() > 1 ? ticks[1] : kPlotLeft;
    static const Pictures pictures = run({
        {"pick-tick", kMeasureAndShowEvents + " click:" + std::to_string(tick) + ",60"},
        // The wheel goes to the focus, which the press gives the graph: it turns once the press is in.
        {"zoomed", "press:56,121 move:300,95 wait wheel:-1 wheel:-1 release"},
        {"reference", click(kFull) + " wait " + click(kResultTab) + " wait click:300,107 wait click:111,473 wait " + click(kGraphTab) + " wait "
                + click(kStart) + " wait"},
    });
    return pictures;
}

// The user inverts the colours in the setup's general page and measures, with the verdict dialog
// asked for on a failure: the dialog, then, once it is closed, the dark graph.
const Pictures& DisplayRoad::darkAndFailing()
{
    static const Pictures pictures = run({
                                             {"dark-empty", "control:9008 wait control:2907 wait control:1"},
                                             {"verdict-fail", kMeasureAndShowEvents},
                                             {"dark", "control:1"},
                                         },
        reflectanceThresholds(-60.0, true, true));
    return pictures;
}

TEST_F(DisplayRoad, AfterTheMeasurementTheGraphShowsBothTracesWithTheEventTicksAndTable)
{
    const QImage& shot = measured();
    ASSERT_FALSE(shot.isNull());
    const QRect plot(kPlotLeft, kPlotTop, kPlotRight - kPlotLeft + 1, kPlotBottom - kPlotTop + 1);
    EXPECT_GT(duve::testing::countColour(shot, plot, kBlack), 500) << "the current trace, in black";
    EXPECT_GT(duve::testing::countColour(shot, plot, kSilver), 500) << "the other trace, in silver";
    EXPECT_GE(tickColumns(shot).size(), 5u) << "the current trace's events as tick marks";
    EXPECT_EQ(markerColumns(shot), std::vector<int>{kPlotLeft + 1})
        << "the event view: marker A on the first event, at the fibre's start; B hidden";
    EXPECT_GT(duve::testing::countColour(shot, QRect(kPlotRight - 100, kPlotTop - 1, 102, 61), kBoxGrey), 4000)
        << "the zoom preview's box covers the whole preview at full view";
    EXPECT_EQ(selectedEventRow(shot), 0) << "the event table lists the events, the first one selected";
}

// A user picks an event either in the table or on the graph: marker A goes onto the event and the
// table selects its row. The table lists each event's row before its fibre section's.
TEST_F(DisplayRoad, APickedEventRowOrTickCarriesMarkerAOntoTheEvent)
{
    const auto ticks = tickColumns(measured());
    ASSERT_GE(ticks.size(), 3u);
    struct Case {
        const char* name;
        const QImage& shot;
        int markerColumn;
        int selectedRow;
    };
    const Case cases[] = {
        {"row", afterMeasurement().at("pick-row"), ticks[0], 2},
        {"tick", pickZoomAndReference().at("pick-tick"), ticks[1], 4},
    };
    for (const auto& c : cases) {
        ASSERT_FALSE(c.shot.isNull()) << c.name;
        EXPECT_EQ(markerColumns(c.shot), std::vector<int>{c.markerColumn}) << c.name << ": marker A on the event";
        EXPECT_EQ(selectedEventRow(c.shot), c.selectedRow) << c.name << ": the table selects the event's row";
    }
}

// The zoom tool held where the user wants to look and the wheel turned towards the user: the view
// narrows about the pointer, so the ticks near it stay in view and the far ones leave.
TEST_F(DisplayRoad, TheWheelZoomsAboutTheHeldZoomTool)
{
    const QImage& shot = pickZoomAndReference().at("zoomed");
    ASSERT_FALSE(shot.isNull());
    const auto ticks = tickColumns(shot);
    EXPECT_GE(ticks.size(), 1u) << "an event near the pointer stays";
    EXPECT_LT(ticks.size(), tickColumns(measured()).size()) << "the far events left the view";
    const int box = duve::testing::countColour(shot, QRect(kPlotRight - 100, kPlotTop - 1, 102, 61), kBoxGrey);
    EXPECT_GT(box, 0) << "the preview's box marks the view";
    EXPECT_LT(box, 1500) << "the box covers a quarter of the range or less";
}

// The result tab after the measurement: every trace's row with its verdict, here a failure.
TEST_F(DisplayRoad, TheResultTabShowsEachTracesVerdict)
{
    const QImage& shot = afterMeasurement().at("result");
    ASSERT_FALSE(shot.isNull());
    EXPECT_EQ(countFailIcons(shot), 2) << "both traces fail the reflectance threshold";
}

// The trace information tab after the measurement: the trace's information and its settings
// (group index, backscatter, thresholds) listed beside the graph.
TEST_F(DisplayRoad, TheTraceInfoTabListsTheTracesInformationAndSettings)
{
    const QImage& shot = afterMeasurement().at("trace-info");
    ASSERT_FALSE(shot.isNull());
    EXPECT_GT(duve::testing::countColour(shot, QRect(108, 395, 280, 150), kBlack), 300) << "the information list";
    EXPECT_GT(duve::testing::countColour(shot, QRect(414, 395, 236, 110), kBlack), 200) << "the settings list";
}

// Columns of the plot that a black line crosses: a drawn trace reaches across most of them.
int blackColumns(const QImage& shot)
{
    int columns = 0;
    for (int x = kPlotLeft; x <= kPlotRight; ++x)
        columns += duve::testing::countColour(shot, QRect(x, kPlotTop, 1, kPlotBottom - kPlotTop + 1), kBlack) > 0;
    return columns;
}

// A measured trace may have its span changed: its tab is enabled and tapping it shows the span page
// in place of the event table.
TEST_F(DisplayRoad, TheSpanTabOfAMeasuredTraceIsEnabledAndShowsTheSpanPage)
{
    const QImage& before = measured();
    ASSERT_FALSE(before.isNull());
    const QRect caption(kSpanTab.x() - 25, kSpanTab.y() - 8, 50, 16);
    EXPECT_GT(duve::testing::countColour(before, caption, kBlack), 20) << "the caption is not greyed";
    const QImage& shot = afterMeasurement().at("span");
    ASSERT_FALSE(shot.isNull());
    EXPECT_EQ(selectedEventRow(shot), -1) << "the event table made way";
    EXPECT_NE(shot.copy(100, 370, 580, 180), before.copy(100, 370, 580, 180)) << "the span page is shown";
    EXPECT_NE(shot.copy(100, 370, 580, 180), afterMeasurement().at("trace-info").copy(100, 370, 580, 180))
        << "the span page, not the page before it";
}

// The first measurement set as the reference on the result tab, then a second one: the new trace
// is current (black) and the first measurement's trace of its wavelength is drawn in red under it.
TEST_F(DisplayRoad, ASecondMeasurementShowsTheNewTraceBesideTheReference)
{
    const QImage& shot = pickZoomAndReference().at("reference");
    ASSERT_FALSE(shot.isNull());
    // The simulated link measures the same trace twice: the reference shows where the current
    // trace does not cover it, in the noise past the fibre's end.
    const QRect noise(600, kPlotBottom - 40, kPlotRight - 600, 40);
    const QRect plot(kPlotLeft + 3, kPlotTop, kPlotRight - kPlotLeft - 3, kPlotBottom - kPlotTop + 1);
    EXPECT_GT(blackColumns(shot), 400) << "the new measurement's trace";
    EXPECT_GT(duve::testing::countColour(shot, noise, kRed), 30) << "the reference trace in red";
    EXPECT_EQ(duve::testing::countColour(measured(), noise, kRed), 0) << "no reference before";
    EXPECT_GT(duve::testing::countColour(shot, plot, kSilver), 500) << "the other traces in silver";
}

// Trace files dragged from the desktop onto the window, without a measurement: one, then a second
// one; the trace spacing raised on the strip's "Spacing..." window; then a third file.
const Pictures& DisplayRoad::droppedFiles()
{
    static const Pictures pictures = [] {
        const duve::testing::ScratchFolder folder("duve-drop");
        std::vector<std::string> drops;
        for (const char* name : {"first.sor", "second.sor", "third.sor"}) {
            const auto file = folder.path() / name;
            EXPECT_EQ(duve::testing::runProgram("make-demo-trace", {QString::fromStdString(file.string())}), 0);
            drops.push_back("drop:400,150," + file.string());
        }
        return run({
            {"undropped", ""},
            {"dropped", drops[0]},
            {"dropped-twice", drops[1]},
            // The window's up arrow five times, then its Close.
            {"spaced", click(kSpacing) + " wait control:2877 control:2877 control:2877 control:2877 control:2877 wait control:2880"},
            {"spaced-third", drops[2]},
        });
    }();
    return pictures;
}

// A trace file dragged from the desktop onto the window opens as if the user had opened it.
TEST_F(DisplayRoad, AFileDroppedOnTheWindowOpens)
{
    const QImage& empty = droppedFiles().at("undropped");
    const QImage& shot = droppedFiles().at("dropped");
    ASSERT_FALSE(empty.isNull());
    ASSERT_FALSE(shot.isNull());
    EXPECT_LT(blackColumns(empty), 400) << "no trace before the drop";
    EXPECT_GT(blackColumns(shot), 500) << "the dropped trace";
}

// Lines of trace a column of the plot crosses: runs of the curves' colours from the top.
int curvesInColumn(const QImage& shot, int x)
{
    int curves = 0;
    bool inCurve = false;
    for (int y = kPlotTop + 1; y < kPlotBottom - 1; ++y) {
        const QRgb pixel = shot.pixel(x, y);
        const bool curve = pixel == kBlack || pixel == kSilver;
        curves += curve && !inCurve ? 1 : 0;
        inCurve = curve;
    }
    return curves;
}

// The same trace opened from several files: at spacing 0 the curves lie on one another; raised
// on the spacing window they stand apart, and a document opened later keeps them apart.
TEST_F(DisplayRoad, TheTraceSpacingSetsEachDocumentsCurvesApart)
{
    struct Case {
        const char* name;
        int curves;
    };
    const Case cases[] = {
        {"dropped-twice", 1},
        {"spaced", 2},
        {"spaced-third", 3},
    };
    for (const auto& c : cases) {
        const QImage& shot = droppedFiles().at(c.name);
        ASSERT_FALSE(shot.isNull()) << c.name;
        EXPECT_EQ(curvesInColumn(shot, 200), c.curves) << c.name;
    }
}

// The measurement tab after the measurement: the loss between the markers in the result panel,
// measured again when the user drags marker B along the trace.
TEST_F(DisplayRoad, TheMeasureTabShowsTheLossBetweenTheMarkersAndFollowsADrag)
{
    const QImage& shown = measureDrag().at("measure-shown");
    const QImage& dragged = measureDrag().at("measure-dragged");
    ASSERT_FALSE(shown.isNull());
    ASSERT_FALSE(dragged.isNull());
    // The drag starts where a run before found marker B on the same file.
    const auto markers = markerColumns(shown);
    ASSERT_FALSE(markers.empty());
    ASSERT_EQ(markers, markerColumns(measureDrag().at("measure-found"))) << "the tab puts the markers alike each time";
    const QRect value(420, 425, 140, 22);
    const QRect positionB(150, 449, 62, 16);
    const QRect result(400, 395, 200, 90);
    EXPECT_GT(duve::testing::countColour(shown, value, kBlack), 40) << "the loss in the result panel";
    EXPECT_GT(duve::testing::countColour(shown, result, kBlack), 150) << "title, loss and its method";
    EXPECT_NE(shown.copy(value), dragged.copy(value)) << "the loss measured again after the drag";
    EXPECT_NE(shown.copy(positionB), dragged.copy(positionB)) << "B's position follows the drag";
    EXPECT_GT(duve::testing::countColour(dragged, value, kBlack), 40);
}

// The trace strip under the graph: ">" makes the fibre's other trace the current one, drawn in
// black while the one that was current turns silver.
TEST_F(DisplayRoad, TheTraceStripsNextTraceMakesTheOtherTraceCurrent)
{
    // The upper curve in a column of the plot: the first curve pixel from the top.
    auto upperCurve = [](const QImage& shot) {
        for (int y = kPlotTop + 20; y < kPlotBottom; ++y) {
            const QRgb pixel = shot.pixel(400, y);
            if (pixel == kBlack || pixel == kSilver)
                return pixel;
        }
        return qRgb(255, 255, 255);
    };
    ASSERT_FALSE(measured().isNull());
    EXPECT_EQ(upperCurve(measured()), kBlack) << "the first trace is current after the measurement";
    const QImage& shot = measureDrag().at("next-trace");
    ASSERT_FALSE(shot.isNull());
    EXPECT_EQ(upperCurve(shot), kSilver) << "the other trace is current";
}

// The verdict of the measured fibre, shown after the measurement when the acceptance setup asks
// for it: a failure with its red icon and the failing values listed, a pass with the blue one.
TEST_F(DisplayRoad, TheVerdictDialogOpensAfterTheMeasurementForTheVerdictsAskedFor)
{
    const Pictures passing = run({{"verdict-pass", kMeasureAndShowEvents}, {"verdict-pass-closed", "control:1"}},
        reflectanceThresholds(0.0, true, true));
    const QRgb iconRed = qRgb(255, 0, 0);
    const QRgb iconBlue = qRgb(0, 0, 255);
    struct Case {
        const char* name;
        const QImage& shot;
        QRgb icon;
        QRgb otherIcon;
        bool valuesListed;
    };
    const Case cases[] = {
        {"fail", darkAndFailing().at("verdict-fail"), iconRed, iconBlue, true},
        {"pass", passing.at("verdict-pass"), iconBlue, iconRed, false},
    };
    for (const auto& c : cases) {
        ASSERT_FALSE(c.shot.isNull()) << c.name;
        EXPECT_LT(c.shot.width(), 800) << c.name << ": the dialog, not the main window";
        // The icon at the corner of the client area, inside the dialog's border and caption.
        const QRect icon(3, 22, 40, 40);
        EXPECT_GT(duve::testing::countColour(c.shot, icon, c.icon), 200) << c.name;
        EXPECT_EQ(duve::testing::countColour(c.shot, icon, c.otherIcon), 0) << c.name;
        EXPECT_EQ(duve::testing::countColour(c.shot, c.shot.rect(), kSelection) > 1000, c.valuesListed)
            << c.name << ": the exceeded values' grid, its first row selected";
    }
    EXPECT_EQ(measured().size(), QSize(800, 600)) << "no dialog when the setup does not ask to see the verdict";
}

// Inverted colours chosen in the setup: the graph turns black at once, and after the measurement
// the current trace is green and the other one dark green.
TEST_F(DisplayRoad, InvertedColoursChosenInTheSetupDrawTheGraphDark)
{
    const QRect plot(kPlotLeft, kPlotTop, kPlotRight - kPlotLeft + 1, kPlotBottom - kPlotTop + 1);
    const int area = plot.width() * plot.height();
    const QRgb white = qRgb(255, 255, 255);
    const QImage& empty = darkAndFailing().at("dark-empty");
    ASSERT_FALSE(empty.isNull());
    EXPECT_GT(duve::testing::countColour(empty, plot, kBlack), area * 9 / 10) << "black before any trace";
    const QImage& shot = darkAndFailing().at("dark");
    ASSERT_FALSE(shot.isNull());
    EXPECT_GT(duve::testing::countColour(shot, plot, kBlack), area * 8 / 10) << "the background";
    EXPECT_LT(duve::testing::countColour(shot, plot, white), 2000) << "only the labels white";
    EXPECT_GT(duve::testing::countColour(shot, plot, qRgb(0, 255, 0)), 500) << "the current trace, in green";
    EXPECT_GT(duve::testing::countColour(shot, plot, qRgb(0, 0x60, 0)), 500) << "the other trace, in dark green";
    EXPECT_EQ(duve::testing::countColour(shot, plot, kSilver), 0) << "no curve in the light scheme's colour";
}

} // namespace
