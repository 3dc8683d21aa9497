// The graph window: its trace levels, zoom limits, margins and the marker rules of every mode.

#include "app/Duve/core/CDistanceUnit.h"
#include "app/Duve/display/CMarkerManager.h"
#include "app/Duve/display/CXGraphItemMarker.h"
#include "app/Duve/display/GraphLevels.h"
#include "app/Duve/display/tests/GraphTestWindow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

// A level is raw * 1024 / scale: 1000 at scale 1000 gives 1024, and 2048 at scale 2048 gives 1024
// as well. A scale of 0 or NaN must not reach the division, so 1024 stands in and the sample comes
// out unchanged.
TEST(GraphLevels, RawSamplesBecomeTenTwentyFourthsOfADecibel)
{
    struct Case {
        double scale;
        std::uint16_t raw;
        std::int32_t expected;
        const char* why;
    };
    const Case cases[] = {
        {1000.0, 1000, 1024, "a 1000-based trace is rescaled"},
        {1024.0, 1000, 1000, "1024-based samples are copied"},
        {0.0, 2048, 2048, "a scale factor of 0 is taken as 1024"},
        {std::numeric_limits<double>::quiet_NaN(), 2048, 2048, "a scale factor that is no number is taken as 1024"},
        {2048.0, 2048, 1024, "a finer scale is divided down"},
    };
    for (const auto& c : cases) {
        const std::vector<std::uint16_t> raw{c.raw};
        const auto levels = ToGraphLevels(raw, 1, c.scale, false);
        ASSERT_EQ(levels.size(), 1u) << c.why;
        EXPECT_EQ(levels[0], c.expected) << c.why;
    }
}

// The count cuts the trace before it is reversed: three of five samples give {3, 2, 1}, not {5, 4,
// 3}. A negative count gives an empty result.
TEST(GraphLevels, OnlySamplesBothCountsHoldAreShownAndAReversedTraceRunsBackwards)
{
    const std::vector<std::uint16_t> raw{1, 2, 3, 4, 5};
    EXPECT_EQ(ToGraphLevels(raw, 3, 1024, false), (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(ToGraphLevels(raw, 9, 1024, false).size(), 5u) << "a count past the raw samples reads no further";
    EXPECT_EQ(ToGraphLevels(raw, 3, 1024, true), (std::vector<std::int32_t>{3, 2, 1}));
    EXPECT_TRUE(ToGraphLevels(raw, -1, 1024, false).empty());
}

TEST(GraphWindow, ZoomingInTenTimesReachesTheLimitAndTheEleventhIsRefused)
{
    GraphTestWindow window;
    // Each step doubles the distance zoom, so ten of them give 2^10 = 1024, the limit.
    for (int i = 0; i < 10; ++i)
        ASSERT_EQ(window.graph.Zoom(0, -1, FALSE), 1) << "zoom " << i + 1;
    EXPECT_EQ(window.graph.GetDistanceZoom(), 1024.0);
    double start = 0;
    double end = 0;
    window.engine().GetDistanceView(start, end);
    EXPECT_EQ(window.graph.Zoom(0, -1, FALSE), 0);
    double startAfter = 0;
    double endAfter = 0;
    window.engine().GetDistanceView(startAfter, endAfter);
    // Compared exactly, because a refused zoom must leave the view untouched and not merely close
    // to where it was.
    EXPECT_EQ(start, startAfter);
    EXPECT_EQ(end, endAfter);
    EXPECT_EQ(window.graph.Zoom(1, 0, FALSE), 0) << "the level axis is at full view";
}

TEST(GraphWindow, ReusedMarginsDoNotGrowTheLeftMargin)
{
    GraphTestWindow window;
    const CGraphWnd::Margins margins{30, 5, 5, 17};
    // The helper's constructor has already called CreateGraph with the same margins, so this is
    // the second call and the one below the third. The left edge stays at 30 + 10 = 40 through all
    // of them.
    window.graph.CreateGraph(margins, 3, 3, 0);
    const RECT first = window.graph.GetPlotRect();
    window.graph.CreateGraph(margins, 3, 3, 0);
    EXPECT_EQ(window.graph.GetPlotRect().left, first.left);
    EXPECT_EQ(first.left, 40) << "the launch-level bar's 10 pixels are added once";
}

// A curve's offset is its distance in index from the current curve times the spacing: with curve 1
// current and spacing 2, curve 0 gets (0 - 1) * 2 = -2 and curve 2 gets +2.
TEST(GraphWindow, TraceSpacingOffsetsTheCurvesAroundTheCurrentOne)
{
    GraphTestWindow window;
    window.engine().AddCurve(window.curve.data(), 1000, 0.0, 0.999, 0.0);
    window.engine().AddCurve(window.curve.data(), 1000, 0.0, 0.999, 0.0);
    window.graph.SetCurrentTrace(1);
    window.graph.SetTraceSpacing(2);
    window.graph.ApplyTraceSpacing();
    EXPECT_EQ(window.engine().GetCurveOffset(0), -2);
    EXPECT_EQ(window.engine().GetCurveOffset(1), 0);
    EXPECT_EQ(window.engine().GetCurveOffset(2), 2);
}

// Four zero distances count as unset. The markers then stand at about one to four fifths of the
// 1000 samples, in the order a, A, B, b, which is marker 3, 1, 2, 4.
TEST(GraphMarkers, UnsetMarkersTakeTheDefaultFractionsOfTheTrace)
{
    GraphTestWindow window;
    window.graph.SetMarkerMode(3);
    window.graph.SetMarkerDistances(0, 0, 0, 0);
    window.graph.ValidateMarkers(false);
    EXPECT_EQ(window.graph.GetMarkerSample(3), 199);
    EXPECT_EQ(window.graph.GetMarkerSample(1), 399);
    EXPECT_EQ(window.graph.GetMarkerSample(2), 599);
    EXPECT_EQ(window.graph.GetMarkerSample(4), 799);
}

// Positions within the trace but out of order are put back in order, each mode by its rule.
TEST(GraphMarkers, EveryModeRestoresItsOrder)
{
    struct Case {
        int mode;
        int a, b, subA, subB; // samples of A, B, a, b asked for
        // An expected value of -1 means that the marker is not checked in that mode, not that it
        // must be missing.
        int expectA, expectB, expectSubA, expectSubB;
        const char* why;
    };
    const Case cases[] = {
        {1, 500, 300, 0, 0, 500, -1, -1, -1, "A alone: no order"},
        {8, 500, 300, 0, 0, 500, -1, -1, -1, "A alone: no order"},
        {2, 500, 300, 0, 0, 500, 501, -1, -1, "B pushed right of A"},
        {9, 500, 500, 0, 0, 500, 501, -1, -1, "B on A moves one sample right"},
        {4, 600, 200, 0, 0, 600, 601, -1, -1, "free while dragged, ordered when validated"},
        {5, 600, 200, 0, 0, 600, 601, -1, -1, "free while dragged, ordered when validated"},
        {3, 500, 400, 450, 420, 500, 501, 450, 502, "a before A before B before b"},
        {6, 500, 600, 450, 550, 500, 600, 450, 601, "b pushed past B"},
        {7, 500, 400, 450, 0, 500, 501, 450, -1, "a before A before B"},
        {2, 999, 999, 0, 0, 998, 999, -1, -1, "at the last sample A keeps a sample for B"},
    };
    for (const auto& c : cases) {
        GraphTestWindow window;
        window.graph.SetMarkerMode(c.mode);
        auto distance = [&](int sample) { return window.engine().SampleToDistance(sample, 0); };
        const double a = distance(c.a);
        const double b = distance(c.b);
        // The small markers are passed as distances from their big ones, a to the left of A and b
        // to the right of B. In the mode 3 row A = 500 and a = 450 give 0.05, and B = 400 and b =
        // 420 give 0.02. B is then pushed to 501 and b to 502, not to 521, so b does not keep its
        // distance when B is pushed.
        window.graph.SetMarkerDistances(a, b, a - distance(c.subA), distance(c.subB) - b);
        window.graph.ValidateMarkers(false);
        EXPECT_EQ(window.graph.GetMarkerSample(1), c.expectA) << c.why << " (mode " << c.mode << ")";
        if (c.expectB >= 0) {
            EXPECT_EQ(window.graph.GetMarkerSample(2), c.expectB) << c.why << " (mode " << c.mode << ")";
        }
        if (c.expectSubA >= 0) {
            EXPECT_EQ(window.graph.GetMarkerSample(3), c.expectSubA) << c.why << " (mode " << c.mode << ")";
        }
        if (c.expectSubB >= 0) {
            EXPECT_EQ(window.graph.GetMarkerSample(4), c.expectSubB) << c.why << " (mode " << c.mode << ")";
        }
    }
}

// The id names the marker and the label only what is drawn on it: in modes 5, 6 and 9 marker 1
// carries B and marker 2 carries A. Code that looks for a marker must therefore go by id.
TEST(GraphMarkers, ModesCreateTheirMarkersWithTheirLabels)
{
    struct Case {
        int mode;
        const char* labels; // of markers 1 to 4, '-' for none
    };
    const Case cases[] = {{1, "A---"}, {2, "AB--"}, {3, "ABab"}, {4, "AB--"}, {5, "BA--"}, {6, "BAab"}, {7, "ABa-"},
        {8, "A---"}, {9, "BA--"}};
    for (const auto& c : cases) {
        GraphTestWindow window;
        window.graph.SetMarkerMode(c.mode);
        for (int id = 1; id <= 4; ++id) {
            CXGraphItemMarker* marker = window.graph.GetMarkerManager()->FindMarker(id);
            const char expected = c.labels[id - 1];
            if (expected == '-') {
                EXPECT_EQ(marker, nullptr) << "mode " << c.mode << " marker " << id;
                continue;
            }
            ASSERT_NE(marker, nullptr) << "mode " << c.mode << " marker " << id;
            EXPECT_EQ(marker->GetLabel(), expected) << "mode " << c.mode << " marker " << id;
        }
    }
}

TEST(GraphMarkers, MovingAPastBPushesB)
{
    GraphTestWindow window;
    window.graph.SetMarkerMode(2);
    window.graph.UpdateMarkers(false);
    CMarkerManager* markers = window.graph.GetMarkerManager();
    const int bColumn = markers->FindMarker(2)->GetPosition().x;
    // A is sent 40 pixels past B's old column. Order is checked both in samples and in pixels, as
    // the two are kept apart and B's drawn marker has to follow its sample.
    markers->MoveA({bColumn + 40, 0});
    EXPECT_GT(window.graph.GetMarkerSample(2), window.graph.GetMarkerSample(1));
    EXPECT_GT(markers->FindMarker(2)->GetPosition().x, markers->FindMarker(1)->GetPosition().x);
    // The opposite push starts from A's new column: B goes 100 pixels left of it and A must give
    // way.
    markers->MoveB({markers->FindMarker(1)->GetPosition().x - 100, 0});
    EXPECT_LT(window.graph.GetMarkerSample(1), window.graph.GetMarkerSample(2));
}

} // namespace

namespace {

// The highest level anywhere in the trace counts, turned into decibels and rounded up: 28 * 1024 +
// 100 is about 28.1 and gives 29. The result is never below the display range passed in, and an
// empty trace leaves that range as it is.
TEST(GraphLevels, TheLevelRangeKeepsTheTraceOnThePlot)
{
    const std::vector<std::int32_t> levels{0, 28 * 1024 + 100, 10 * 1024};
    EXPECT_EQ(LevelRangeTop(levels, 40.0), 40.0) << "a display range above the trace is kept";
    EXPECT_EQ(LevelRangeTop(levels, 8.0), 29.0) << "a display range below the trace is raised to its top";
    EXPECT_EQ(LevelRangeTop({}, 8.0), 8.0);
}

} // namespace

namespace {

// The bidirectional trace's extent arrives in metres and is kept as the axis shows distances.
TEST(GraphWindow, TheAlignmentWindowIsKeptInTheDisplayUnit)
{
    struct Case {
        const char* unit;
        double start, end;
        double displayStart, displayEnd;
    };
    // 304.8 m is 1000 feet, so it shows as 1 kilofoot; 1609.344 m is one mile.
    const Case cases[] = {
        {"Kilometers", 0.0, 25000.0, 0.0, 25.0},
        {"Miles", 0.0, 1609.344, 0.0, 1.0},
        {"Kilofeet", 304.8, 3048.0, 1.0, 10.0},
    };
    for (const auto& c : cases) {
        // The graph is given a pointer to the unit, so the unit is declared first and outlives it.
        // The unit is set before the window, whose metres are converted with it. No graph window
        // has to be created for this.
        CDistanceUnit unit(c.unit);
        CGraphWnd graph;
        graph.SetDistanceUnit(&unit);
        graph.SetAlignmentWindow(c.start, c.end);
        EXPECT_NEAR(graph.GetAlignmentStart(), c.displayStart, 1e-6) << c.unit;
        EXPECT_NEAR(graph.GetAlignmentEnd(), c.displayEnd, 1e-6) << c.unit;
    }
}

} // namespace
