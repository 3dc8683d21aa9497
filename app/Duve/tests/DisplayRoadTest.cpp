// The trace display as a user meets it: Duve started headless on the simulated platform, Start
// pressed, and after the measurement the graph used with real input. Each state's screenshot is
// kept in the build folder and checked by a few of its pixels.

#include "platform/registry/RegistryHelpers.h"
#include "platform/testing/BuiltServers.h"
#include "platform/testing/ProgramRuns.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <cstdlib>
#include <cmath>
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

    // Measures, replays the input after the measurement, and returns the screenshot.
    static QImage run(const std::string& name, const std::string& input)
    {
        char pattern[] = "/tmp/duve-display-XXXXXX";
        const std::filesystem::path folder = mkdtemp(pattern);
        registry::writeString(HKEY_LOCAL_MACHINE, "Software\\Rera\\shell\\1.0\\", "ConfigPath", (folder / "config").string() + "/");
        registry::writeString(HKEY_LOCAL_MACHINE, "Software\\Rera\\shell\\1.0\\", "DataPath", (folder / "data").string() + "/");
        const auto screenshot = duve::testing::buildDir() / ("duve-display-" + name + ".png");
        std::filesystem::remove(screenshot);
        const std::string script = "click:740,540 wait " + input;
        const int status = duve::testing::runProgram("Duve",
            { "NOSHELL", "/URL:0.0.0.1", "--input", QString::fromStdString(script), "--screenshot",
                QString::fromStdString(screenshot.string()), "--exit" },
            300000);
        EXPECT_EQ(status, 0);
        std::filesystem::remove_all(folder);
        return QImage(QString::fromStdString(screenshot.string()));
    }
};

// Where the measured screen shows its graph (the main window's client, 800 x 600 headless).
constexpr int kPlotLeft = 41;
constexpr int kPlotRight = 674;
constexpr int kPlotTop = 6;
constexpr int kPlotBottom = 290;
const QRgb kRed = qRgb(255, 0, 0);
const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kSilver = qRgb(0xC0, 0xC0, 0xC0);
const QRgb kBoxGrey = qRgb(0xE0, 0xE0, 0xE0);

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

int nearest(const std::vector<int>& columns, int x)
{
    int best = -1000;
    for (int column : columns) {
        if (std::abs(column - x) < std::abs(best - x))
            best = column;
    }
    return best;
}

TEST_F(DisplayRoad, AfterTheMeasurementTheGraphShowsBothTracesWithTheirEventTicks)
{
    const QImage& shot = measured();
    ASSERT_FALSE(shot.isNull());
    const QRect plot(kPlotLeft, kPlotTop, kPlotRight - kPlotLeft + 1, kPlotBottom - kPlotTop + 1);
    EXPECT_GT(duve::testing::countColour(shot, plot, kBlack), 500) << "the current trace, in black";
    EXPECT_GT(duve::testing::countColour(shot, plot, kSilver), 500) << "the other trace, in silver";
    EXPECT_GE(tickColumns(shot).size(), 5u) << "the events' tick marks";
    EXPECT_EQ(markerColumns(shot).size(), 2u) << "markers A and B";
    EXPECT_GT(duve::testing::countColour(shot, QRect(kPlotRight - 100, kPlotTop - 1, 102, 61), kBoxGrey), 4000)
        << "the zoom preview's box covers the whole preview at full view";
}

// B dragged onto an event's tick stays on its column; a tap on another event's tick puts A on it.
TEST_F(DisplayRoad, MarkersLandOnTheEventsTheyAreDraggedOrPickedTo)
{
    const QImage& before = measured();
    ASSERT_FALSE(before.isNull());
    const auto ticks = tickColumns(before);
    const auto markers = markerColumns(before);
    ASSERT_EQ(markers.size(), 2u);
    const int eventForB = nearest(ticks, markers[1] + 80);
    const int eventForA = nearest(ticks, markers[0] + 25);
    ASSERT_GT(std::abs(eventForA - markers[0]), 20) << "the tap must miss marker A";
    const std::string input = "drag:" + std::to_string(markers[1]) + ",150," + std::to_string(eventForB) + ",150 click:"
        + std::to_string(eventForA) + ",60";
    const QImage after = run("markers", input);
    ASSERT_FALSE(after.isNull());
    const auto moved = markerColumns(after);
    ASSERT_EQ(moved.size(), 2u);
    EXPECT_EQ(moved[0], eventForA) << "A on the picked event";
    EXPECT_LE(std::abs(moved[1] - eventForB), 1) << "B on the event it was dragged to";
}

// The zoom tool held where the user wants to look and the wheel turned towards the user: the view
// narrows about the pointer, so marker A (left of it) stays in view and B (right of it) leaves.
TEST_F(DisplayRoad, TheWheelZoomsAboutTheHeldZoomTool)
{
    // The wheel goes to the focus, which the press gives the graph: it turns once the press is in.
    const QImage shot = run("zoomed", "press:56,86 move:300,60 wait wheel:-1 wheel:-1 release");
    ASSERT_FALSE(shot.isNull());
    EXPECT_EQ(markerColumns(shot).size(), 1u) << "only marker A is left in the zoomed view";
    const int box = duve::testing::countColour(shot, QRect(kPlotRight - 100, kPlotTop - 1, 102, 61), kBoxGrey);
    EXPECT_GT(box, 0) << "the preview's box marks the view";
    EXPECT_LT(box, 1500) << "the box covers a quarter of the range or less";
}

} // namespace
