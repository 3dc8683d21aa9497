// The plotting engine: columns reduced from a fixture trace, the 0 dB rule, tick steps, labels and
// the zoom and limit rules.

#include "app/Duve/display/CL_GRAPHIC_DUVE.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <vector>

namespace {

// 500 columns, one raw unit per pixel (a 1 dB range over 1024 rows), so a column's value is its
// rounded sample mean.
struct Plot {
    // The scale is set before the range because levels are given in dB: with 1024 units to the dB,
    // a range of 0 to 1 covers 1024 units, one for each row.
    explicit Plot(int fullLabelling = 1)
        : engine(0, 0, 500, 1024, 5, 6, 0, fullLabelling)
    {
        engine.SetLevelScale(1024);
        engine.SetLevelRange(0.0, 1.0, TRUE);
    }
    // Gives the point last computed for the column, so draw has to be called after the curve is
    // added.
    int column(int c) const { return engine.GetPoints(0)[c]; }
    // The samples are 0.001 apart and start at 0, so 10000 of them end at 9.999. At least one is
    // needed, since size() - 1 is unsigned.
    void add(const std::vector<std::int32_t>& samples)
    {
        engine.AddCurve(samples.data(), static_cast<int>(samples.size()), 0.0, 0.001 * (samples.size() - 1), 0.0);
    }
    void draw()
    {
        // Points are computed by Draw; a memory context stands in for the window.
        engine.ComputeZoomedPoints(0);
    }
    CL_GRAPHIC_DUVE engine;
};

// Each sample equals its own index, so a column's mean tells exactly which samples went into it.
std::vector<std::int32_t> ramp(int count)
{
    std::vector<std::int32_t> samples(static_cast<size_t>(count));
    std::iota(samples.begin(), samples.end(), 0);
    return samples;
}

TEST(PlotEngine, TwentySamplesPerColumnAverageExactlyTwentySamples)
{
    Plot plot;
    const auto samples = ramp(10000);
    plot.add(samples);
    EXPECT_DOUBLE_EQ(plot.engine.GetSamplesPerColumn(0), 20.0);
    plot.draw();
    // Column 0 averages samples 0 to 19, a mean of 9.5 that rounds up to 10, and column 250
    // averages 5000 to 5019, which gives 5010. The last values lie far beyond the plot's 1024
    // rows, so the points are not clipped to it.
    const int golden[][2] = {{0, 10}, {1, 30}, {2, 50}, {3, 70}, {250, 5010}, {499, 9990}};
    for (const auto& [column, value] : golden)
        EXPECT_EQ(plot.column(column), value) << "column " << column;
}

// The accumulator must exceed a million for a wider column: 20, 20, 21, 20, 21 ...
TEST(PlotEngine, TwentyAndAHalfSamplesPerColumnTakeTwentyOrTwentyOneInTurn)
{
    Plot plot;
    const auto samples = ramp(10250);
    plot.add(samples);
    // The half sample left over from each column is carried on. After two columns it makes exactly
    // one, which is not yet enough, so the third column is the first to take 21.
    EXPECT_DOUBLE_EQ(plot.engine.GetSamplesPerColumn(0), 20.5);
    plot.draw();
    // Means of 0-19, 20-39, 40-60, 61-80, 81-101, 102-121.
    const int golden[] = {10, 30, 50, 71, 91, 112};
    for (int c = 0; c < 6; ++c)
        EXPECT_EQ(plot.column(c), golden[c]) << "column " << c;
}

// The rule works on a count and not on the mean: once half of a column's samples are zero or less,
// the column drops to the line whatever the others are.
TEST(PlotEngine, ColumnsHalfAtOrBelowZeroSitOnTheZeroLine)
{
    struct Case {
        int nonPositive;
        std::int32_t low;
        bool fullLabelling;
        int expected;
        const char* why;
    };
    const Case cases[] = {
        {10, 0, true, 0, "half the column at 0: the 0 dB line"},
        {12, -500, true, 0, "more than half negative: the 0 dB line"},
        {9, 0, true, 1100, "fewer than half: non-positive samples count as 0 in the mean"},
        {9, -500, true, 1100, "negative samples add nothing"},
        {10, -500, false, 750, "without full labelling every sample is averaged"},
    };
    for (const auto& c : cases) {
        Plot plot(c.fullLabelling ? 1 : 0);
        std::vector<std::int32_t> samples(10000, 2000);
        // At 20 samples per column, column 1 covers samples 20 to 39, and the low values go at its
        // start. Nine of them leave 11 * 2000 / 20 = 1100, whether they are 0 or -500. Without
        // full labelling ten at -500 count in full: (20000 - 5000) / 20 = 750.
        for (int i = 20; i < 20 + c.nonPositive; ++i)
            samples[static_cast<size_t>(i)] = c.low;
        plot.add(samples);
        plot.draw();
        EXPECT_EQ(plot.column(1), c.expected) << c.why;
    }
}

TEST(PlotEngine, NiceStepsFollowTheDecades)
{
    CL_GRAPHIC_DUVE engine(0, 0, 100, 100, 5, 6, 0, 1);
    // The step is a fifth, a half or the whole of the decade below the span. For 15, 37 and 55
    // that decade is 10, so the steps are 2, 5 and 10; for 9 it is 1.
    const double distance[][2] = {{37, 5}, {100, 10}, {15, 2}, {9, 1}, {0.37, 0.05}, {55, 10}, {50, 10}};
    for (const auto& [span, step] : distance)
        EXPECT_DOUBLE_EQ(engine.NiceDistanceStep(span), step) << "distance span " << span;
    engine.SetLevelScale(1024);
    // Level spans and steps are in raw units, so 37 dB at 1024 to the dB gives a step of 5 * 1024.
    EXPECT_DOUBLE_EQ(engine.NiceLevelStep(37 * 1024.0), 5120.0);
    EXPECT_NEAR(engine.NiceLevelStep(51200.0), 10240.0, 1e-6);
    engine.SetLevelScale(1);
    EXPECT_DOUBLE_EQ(engine.NiceLevelStep(37), 5.0);
    // A span of exactly 50 takes the half step for levels (d > 50 is needed for the whole
    // decade) and the whole step for distances.
    EXPECT_DOUBLE_EQ(engine.NiceLevelStep(50), 5.0);
}

// A value that rounds to zero must not show as "-0", while a real negative such as -2 keeps its
// sign.
TEST(PlotEngine, LabelsDropTheSignOfZero)
{
    EXPECT_EQ(CL_GRAPHIC_DUVE::DistanceLabel(-0.3, 1, true, false), "0");
    EXPECT_EQ(CL_GRAPHIC_DUVE::DistanceLabel(-2, 1, true, false), "-2");
    // With a step as small as 0.05 the value is shown in thousandths, so 0.25 reads "250". The
    // last flag turns that off and gives "0.25".
    EXPECT_EQ(CL_GRAPHIC_DUVE::DistanceLabel(0.25, 0.05, true, false), "250");
    EXPECT_EQ(CL_GRAPHIC_DUVE::DistanceLabel(0.25, 0.05, true, true), "0.25");
    EXPECT_EQ(CL_GRAPHIC_DUVE::DistanceLabel(0.25, 0.5, false, false), "0.2");
    std::string label;
    ASSERT_TRUE(CL_GRAPHIC_DUVE::LevelLabel(-0.02 * 1024, 1024, false, label));
    EXPECT_EQ(label, "0.0");
    ASSERT_TRUE(CL_GRAPHIC_DUVE::LevelLabel(5 * 1024, 1024, true, label));
    EXPECT_EQ(label, "5.00");
    // The return value says whether there is a label at all, so it has to be checked before the
    // string is used.
    EXPECT_FALSE(CL_GRAPHIC_DUVE::LevelLabel(100 * 1024, 1024, false, label)) << "above 99.999 dB: no label";
    ASSERT_TRUE(CL_GRAPHIC_DUVE::LevelLabel(12, 10, false, label));
    // The text is padded to four characters here, while the zero above comes without padding.
    EXPECT_EQ(label, " 1.2");
}

TEST(PlotEngine, ZoomInAtTheLeftEdgeKeepsTheStartAndZoomOutAtFullViewKeepsIt)
{
    Plot plot;
    const auto samples = ramp(10000);
    plot.add(samples);
    double start = 0;
    double end = 0;
    // FALSE zooms in and TRUE zooms out. At the left edge the start is held, so halving the view
    // moves only its end, from 9.999 to about 5.
    ASSERT_EQ(plot.engine.ZoomStep(FALSE, -1, 0, 0.5), 1);
    plot.engine.GetDistanceView(start, end);
    EXPECT_DOUBLE_EQ(start, 0.0);
    EXPECT_NEAR(end, 9.999 / 2, 1e-9);
    plot.engine.ResetView();
    // The view is already full, so there is nothing to widen. The start, the end and the zoom
    // factor must come out unchanged, even about column 250 in the middle.
    plot.engine.ZoomStep(TRUE, -1, 250, 0.5);
    plot.engine.GetDistanceView(start, end);
    EXPECT_DOUBLE_EQ(start, 0.0);
    EXPECT_DOUBLE_EQ(end, 9.999);
    EXPECT_DOUBLE_EQ(plot.engine.GetDistanceZoom(), 1.0);
}

TEST(PlotEngine, RemovingTheLastCurveResetsTheLimitsButNotTheView)
{
    Plot plot;
    const auto samples = ramp(1000);
    plot.add(samples);
    // With no curve left the upper limit becomes the no-limit value, but the view keeps the end of
    // the removed curve, 0.999 for 1000 samples.
    plot.engine.RemoveLastCurve();
    double minimum = 0;
    double maximum = 0;
    plot.engine.GetDistanceLimits(minimum, maximum);
    EXPECT_EQ(minimum, 0.0);
    EXPECT_EQ(maximum, CL_GRAPHIC_DUVE::kNoLimit);
    plot.engine.GetDistanceView(minimum, maximum);
    EXPECT_DOUBLE_EQ(maximum, 0.999);
}

TEST(PlotEngine, ACurveLeftOfTheViewIsOutOfRange)
{
    Plot plot;
    const auto near = ramp(1000);
    const auto far = ramp(1000);
    plot.add(near);
    plot.engine.AddCurve(far.data(), 1000, 5.0, 6.0, 0.0);
    plot.engine.SetView(5.0, 6.0, 0.0, 1.0, 6.0, 1.0);
    EXPECT_EQ(plot.engine.IsInRange(0), 0);
    EXPECT_EQ(plot.engine.IsInRange(1), 1);
    POINT point{};
    plot.engine.SampleToPoint(0, 10, point);
    // Scaled in the normal way, sample 10 would fall about 2500 pixels left of the plot. A fixed
    // value far to the left is given for a curve outside the view.
    EXPECT_EQ(point.x, -16000);
}

TEST(PlotEngine, FewerSamplesThanColumnsAreInterpolated)
{
    CL_GRAPHIC_DUVE engine(0, 0, 100, 1024, 5, 6, 0, 1);
    engine.SetLevelScale(1024);
    engine.SetLevelRange(0.0, 1.0, TRUE);
    const std::vector<std::int32_t> samples{0, 100, 200, 300, 400, 500, 600, 700, 800, 900, 1000};
    engine.AddCurve(samples.data(), 11, 0.0, 10.0, 0.0);
    // Eleven samples over 100 columns is about 0.11 for each, which is the case where columns are
    // drawn between samples and not averaged from them.
    ASSERT_LT(engine.GetSamplesPerColumn(0), 1.0);
    RECT rect{};
    engine.GetPlotRect(rect);
    // The right edge is the last column itself, so a plot 100 wide ends at 99.
    EXPECT_EQ(rect.right, 99);
    // One sample every ten columns; the columns between follow the line.
    POINT point{};
    engine.SampleToPoint(0, 5, point);
    EXPECT_EQ(point.x, 50);
    EXPECT_EQ(engine.DistanceToSample(0, 5.0), 5);
    // A distance before the curve gives its first sample, so the index is never negative here.
    EXPECT_EQ(engine.DistanceToSample(0, -1.0), 0);
}

} // namespace
