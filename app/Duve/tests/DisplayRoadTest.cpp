// The trace display as a user meets it: Duve started headless on the simulated platform, Start
// pressed, and after the measurement the graph, the event table under it and the result tab used
// with real input. Each state's screenshot is kept in the build folder and checked by a few of its
// pixels.

#include "app/SetupModel/CSerializableSetupAcceptance.h"
#include "platform/registry/RegistryHelpers.h"
#include "platform/testing/BuiltServers.h"
#include "platform/testing/ProgramRuns.h"
#include "platform/testing/TestFiles.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

class DisplayRoad : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        duve::testing::registerBuiltServers({ "HiveFile", "InstrumentOrca", "ModuleOrca", "ModuleOrcaD", "ModuleBusServer",
            "LegacySolver", "EventSolver", "TraceStore", "TraceTranscoder", "SorCodec" });
    }

    // The screen right after the measurement, measured once for the cases that start from it.
    static const QImage& measured()
    {
        static const QImage shot = run("measured", "");
        return shot;
    }

    // Thresholds the simulated link misses: its reflective events fail.
    static void writeThresholds(const std::filesystem::path& config)
    {
        std::filesystem::create_directories(config);
        CSerializableSetupAcceptance acceptance;
        acceptance.Set(CSerializableSetupAcceptance::FailActive, 1);
        for (int slot = 0; slot < CSerializableSetupAcceptance::kSlotCount; ++slot)
            acceptance.GetFailThreshold(slot).m_reflectance = -60.0;
        ASSERT_TRUE(acceptance.Save((config.string() + "/SetupAcceptance.cfg").c_str()));
    }

    // Measures (unless told not to), replays the input after the measurement, and returns the
    // screenshot.
    static QImage run(const std::string& name, const std::string& input, bool measure = true)
    {
        const std::filesystem::path folder = duve::testing::makeScratchFolder("duve-display");
        registry::writeString(HKEY_LOCAL_MACHINE, "Software\\Rera\\shell\\1.0\\", "ConfigPath", (folder / "config").string() + "/");
        registry::writeString(HKEY_LOCAL_MACHINE, "Software\\Rera\\shell\\1.0\\", "DataPath", (folder / "data").string() + "/");
        writeThresholds(folder / "config" / "DUVE");
        const auto screenshot = duve::testing::buildDir() / ("duve-display-" + name + ".png");
        std::filesystem::remove(screenshot);
        const std::string script = (measure ? "click:740,540 wait " : "wait ") + input;
        const int status = duve::testing::runProgram("Duve",
            { "NOSHELL", "/URL:0.0.0.1", "--input", QString::fromStdString(script), "--screenshot",
                QString::fromStdString(screenshot.string()), "--exit" },
            300000);
        EXPECT_EQ(status, 0);
        std::filesystem::remove_all(folder);
        return QImage(QString::fromStdString(screenshot.string()));
    }
};

// Where the measured screen shows its graph (the main window's client, 800 x 600 headless), under
// the main sheet's tabs.
constexpr int kPlotLeft = 41;
constexpr int kPlotRight = 673;
constexpr int kPlotTop = 42;
constexpr int kPlotBottom = 300;
// The event table's rows under the graph, and the result tab.
constexpr int kEventRowX = 300;
constexpr int kFirstEventRowY = 415;
constexpr int kEventRowHeight = 24;
const QPoint kResultTab(187, 19);
const QPoint kGraphTab(63, 19);
const QPoint kSpanTab(35, 443);
const QPoint kStart(740, 540);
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

// Columns with a short red segment in the plot's upper half: the event ticks.
std::vector<int> tickColumns(const QImage& shot)
{
    std::vector<int> columns;
    for (int x = kPlotLeft + 12; x <= kPlotRight; ++x) {
        const int red = redInColumn(shot, x, kPlotTop, kPlotBottom);
        if (red >= 10 && red <= 60 && (columns.empty() || x > columns.back() + 1))
            columns.push_back(x);
    }
    return columns;
}

// The selected row of the event table: the rows with the selection's colour across the grid.
// The fail icons in the result list's status column: runs of lines with the icon's red.
int countFailIcons(const QImage& shot)
{
    const QRgb iconRed = qRgb(220, 0, 0);
    int icons = 0;
    bool inIcon = false;
    for (int y = 70; y < 340; ++y) {
        const bool red = duve::testing::countColour(shot, QRect(184, y, 50, 1), iconRed) > 3;
        icons += red && !inIcon ? 1 : 0;
        inIcon = red;
    }
    return icons;
}

int selectedEventRow(const QImage& shot)
{
    for (int row = 0; row < 5; ++row) {
        const int y = kFirstEventRowY + row * kEventRowHeight;
        if (duve::testing::countColour(shot, QRect(kEventRowX - 100, y - 2, 200, 5), kSelection) > 500)
            return row;
    }
    return -1;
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
    const auto row = [](int n) {
        return std::to_string(kEventRowX) + "," + std::to_string(kFirstEventRowY + n * kEventRowHeight);
    };
    struct Case {
        const char* name;
        std::string input;
        int markerColumn;
        int selectedRow;
    };
    const Case cases[] = {
        {"row", "click:" + row(2), ticks[0], 2},
        {"tick", "click:" + std::to_string(ticks[1]) + ",60", ticks[1], 4},
    };
    for (const auto& c : cases) {
        const QImage shot = run(std::string("pick-") + c.name, c.input);
        ASSERT_FALSE(shot.isNull()) << c.name;
        EXPECT_EQ(markerColumns(shot), std::vector<int>{c.markerColumn}) << c.name << ": marker A on the event";
        EXPECT_EQ(selectedEventRow(shot), c.selectedRow) << c.name << ": the table selects the event's row";
    }
}

// The zoom tool held where the user wants to look and the wheel turned towards the user: the view
// narrows about the pointer, so the ticks near it stay in view and the far ones leave.
TEST_F(DisplayRoad, TheWheelZoomsAboutTheHeldZoomTool)
{
    // The wheel goes to the focus, which the press gives the graph: it turns once the press is in.
    const QImage shot = run("zoomed", "press:56,121 move:300,95 wait wheel:-1 wheel:-1 release");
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
    const QImage shot = run("result", "click:" + std::to_string(kResultTab.x()) + "," + std::to_string(kResultTab.y()));
    ASSERT_FALSE(shot.isNull());
    EXPECT_EQ(countFailIcons(shot), 2) << "both traces fail the reflectance threshold";
}

// The trace information tab after the measurement: the trace's information and its settings
// (group index, backscatter, thresholds) listed beside the graph.
TEST_F(DisplayRoad, TheTraceInfoTabListsTheTracesInformationAndSettings)
{
    const QImage shot = run("trace-info", "click:48,520");
    ASSERT_FALSE(shot.isNull());
    EXPECT_GT(duve::testing::countColour(shot, QRect(108, 395, 280, 150), kBlack), 300) << "the information list";
    EXPECT_GT(duve::testing::countColour(shot, QRect(414, 395, 236, 110), kBlack), 200) << "the settings list";
}

std::string click(QPoint at)
{
    return "click:" + std::to_string(at.x()) + "," + std::to_string(at.y());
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
    const QImage shot = run("span", click(kSpanTab));
    ASSERT_FALSE(shot.isNull());
    EXPECT_EQ(selectedEventRow(shot), -1) << "the event table made way";
    EXPECT_NE(shot.copy(100, 370, 580, 180), before.copy(100, 370, 580, 180)) << "the span page is shown";
}

// The first measurement set as the reference on the result tab, then a second one: the new trace
// is current (black) and the first measurement's trace of its wavelength is drawn in red under it.
TEST_F(DisplayRoad, ASecondMeasurementShowsTheNewTraceBesideTheReference)
{
    const std::string input = click(kResultTab) + " wait click:300,107 wait click:111,473 wait " + click(kGraphTab)
        + " wait " + click(kStart) + " wait";
    const QImage shot = run("reference", input);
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

// A trace file dragged from the desktop onto the window opens as if the user had opened it.
TEST_F(DisplayRoad, AFileDroppedOnTheWindowOpens)
{
    const std::filesystem::path folder = duve::testing::makeScratchFolder("duve-drop");
    const auto file = folder / "demo.sor";
    ASSERT_EQ(duve::testing::runProgram("make-demo-trace", {QString::fromStdString(file.string())}), 0);
    const QImage empty = run("undropped", "", false);
    const QImage shot = run("dropped", "drop:400,150," + file.string(), false);
    std::filesystem::remove_all(folder);
    ASSERT_FALSE(empty.isNull());
    ASSERT_FALSE(shot.isNull());
    EXPECT_LT(blackColumns(empty), 400) << "no trace before the drop";
    EXPECT_GT(blackColumns(shot), 500) << "the dropped trace";
}

// The measurement tab after the measurement: the loss between the markers in the result panel,
// measured again when the user drags marker B along the trace.
TEST_F(DisplayRoad, TheMeasureTabShowsTheLossBetweenTheMarkersAndFollowsADrag)
{
    const QImage shown = run("measure", "click:48,480");
    ASSERT_FALSE(shown.isNull());
    // Marker B is the right-hand one of the two the page put on the graph; it is dragged left.
    const auto markers = markerColumns(shown);
    ASSERT_FALSE(markers.empty());
    const int b = markers.back();
    const QImage dragged = run("measure-dragged", "click:48,480 wait press:" + std::to_string(b) + ",200 move:"
            + std::to_string(b - 50) + ",200 move:" + std::to_string(b - 100) + ",200 release");
    ASSERT_FALSE(dragged.isNull());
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
    const QImage shot = run("next-trace", "click:554,343");
    ASSERT_FALSE(shot.isNull());
    EXPECT_EQ(upperCurve(shot), kSilver) << "the other trace is current";
}

} // namespace
