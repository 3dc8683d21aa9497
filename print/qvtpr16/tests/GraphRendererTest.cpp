// The graph renderer and the items drawn over it: steps, labels, where the grid, the curves and
// the limit lines land, read back from the pixels of a bitmap drawn on.

#include "print/qvtpr16/CL_GRAPHIC.h"
#include "print/qvtpr16/CLinearMarker.h"
#include "print/qvtpr16/CTHzGraph.h"
#include "print/qvtpr16/CGraphItemTickMark.h"
#include "print/qvtpr16/CTickManager.h"

#include "platform/framework/CDC.h"
#include "platform/gdi/GdiApi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace qvtp {
namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kGrey = RGB(225, 225, 225);

// A white 640 × 480 bitmap to draw on.
class Canvas {
public:
    Canvas()
    {
        // With no initial bits the bitmap's content is undefined, so it is filled with white below
        // before anything is drawn or read.
        m_bitmap = ::CreateBitmap(640, 480, 1, 32, nullptr);
        m_memory = ::CreateCompatibleDC(nullptr);
        m_old = ::SelectObject(m_memory, m_bitmap);
        const RECT all { 0, 0, 640, 480 };
        ::FillSolidRect(m_memory, &all, kWhite);
        m_dc.Attach(m_memory);
    }
    // The CDC lets go of the handle before the handle is deleted, and the old bitmap is selected
    // back first because GDI does not delete a bitmap that is still selected into a device
    // context.
    ~Canvas()
    {
        m_dc.Detach();
        ::SelectObject(m_memory, m_old);
        ::DeleteDC(m_memory);
        ::DeleteObject(m_bitmap);
    }
    // A copy would hold the same three handles and delete them a second time.
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    CDC& dc() { return m_dc; }
    // Reads the bitmap back through the same memory context that dc() draws on, so a test sees a
    // drawing as soon as the call returns.
    COLORREF at(int x, int y) const { return ::GetPixel(m_memory, x, y); }

private:
    HBITMAP m_bitmap = nullptr;
    HDC m_memory = nullptr;
    HGDIOBJ m_old = nullptr;
    CDC m_dc;
};

TEST(GraphRenderer, NiceStepsOfARange)
{
    struct Case {
        double m_range;
        double m_step;
        double m_scaled;
    };
    // The steps cut these ranges into five to eight parts: 31 / 5 = 6.2, 11 / 2 = 5.5, 250 / 50 =
    // 5. The sign of a range does not count. With a scale of 1024 a step grows by 1024 / 1000, so
    // 50 becomes 51.2.
    const Case cases[] = { { 7.3, 1.0, 1.024 }, { 0.73, 0.1, 0.1024 }, { 730.0, 100.0, 102.4 }, { 250.0, 50.0, 51.2 },
        { 31.0, 5.0, 5.12 }, { -31.0, 5.0, 5.12 }, { 11.0, 2.0, 2.048 } };
    CL_GRAPHIC graph(0, 0, 100, 100, 3, 3, 1, 1);
    // Only NiceStepScaled depends on this; NiceStep is static and knows no graph.
    graph.SetLevelScale(1024);
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(CL_GRAPHIC::NiceStep(c.m_range), c.m_step) << c.m_range;
        EXPECT_DOUBLE_EQ(graph.NiceStepScaled(c.m_range), c.m_scaled) << c.m_range;
    }
}

TEST(GraphRenderer, LevelLabelsByScale)
{
    struct Case {
        int m_scale;
        double m_value;
        int m_twoDecimals;
        const char* m_text;
    };
    // The value is divided by the scale, and the scale picks the decimals: none for 1, one for 10,
    // two for 100, three for 1000 and four for 7. For 1024 it is one, or two when asked for. Short
    // numbers are padded to four characters, as in "  12" and " 5.1". A value that rounds to zero
    // from below, -0.01, loses its minus sign.
    const Case cases[] = { { 1, 12.0, 0, "  12" }, { 10, 125.0, 0, "12.5" }, { 100, 1250.0, 0, "12.50" },
        { 1000, 12500.0, 0, "12.500" }, { 1024, 5.12 * 1024, 1, "5.12" }, { 1024, 5.12 * 1024, 0, " 5.1" },
        { 7, 14.0, 0, "2.0000" }, { 1024, -0.01 * 1024, 0, "0.0" } };
    for (const auto& c : cases) {
        CL_GRAPHIC graph(0, 0, 100, 100, 3, 3, 1, 1);
        graph.SetLevelScale(c.m_scale);
        EXPECT_EQ(graph.LevelLabel(c.m_value, c.m_twoDecimals), c.m_text) << c.m_scale << " " << c.m_value;
    }
}

TEST(GraphRenderer, DistanceLabelsSwitchToTheSmallerUnitBelowAStepOfOne)
{
    struct Case {
        int m_traceMode;
        const char* m_second;
        double m_value;
        double m_step;
        const char* m_text;
    };
    // Only trace mode 1 with "m" as the second unit converts: a step of 0.5 is below one, so 0.5
    // km reads "500", while a step of 5 leaves 10 as it is. Miles and mode 0 keep their unit and
    // gain decimals as the step shrinks: two for 0.05, three for 0.005.
    const Case cases[] = { { 1, "m", 10.0, 5.0, "10" }, { 1, "m", 0.5, 0.5, "500" }, { 1, "m", 0.0005, 0.0005, "0.5" },
        { 1, "mi", 0.25, 0.05, "0.25" }, { 1, "mi", 0.005, 0.005, "0.005" }, { 0, "dB", 0.5, 0.5, "0.5" },
        { 0, "dB", 0.05, 0.05, "0.05" } };
    for (const auto& c : cases) {
        CL_GRAPHIC graph(0, 0, 100, 100, 3, 3, 1, c.m_traceMode);
        graph.SetUnitLabels("km", c.m_second);
        EXPECT_EQ(graph.DistanceLabel(c.m_value, c.m_step), c.m_text) << c.m_value;
    }
}

TEST(GraphRenderer, ACurveBeyondTheMaximumIsRefused)
{
    std::vector<int> samples(100, 1000);
    // The seventh argument is the number of curves the graph takes. AddCurve answers 1 for a curve
    // it took and 0 for one it refused.
    CL_GRAPHIC one(0, 0, 400, 300, 3, 3, 1, 1);
    EXPECT_EQ(one.AddCurve(samples.data(), 100, 0.0f, 10.0f, 0.0f), 1);
    EXPECT_EQ(one.AddCurve(samples.data(), 100, 0.0f, 10.0f, 0.0f), 0);
    // Asking for 20 does not lift the limit: kMaxCurves still caps the graph, so the loop fills it
    // and the next curve is refused.
    CL_GRAPHIC many(0, 0, 400, 300, 3, 3, 20, 1);
    for (int i = 0; i < CL_GRAPHIC::kMaxCurves; ++i)
        EXPECT_EQ(many.AddCurve(samples.data(), 100, 0.0f, 10.0f, 0.0f), 1);
    EXPECT_EQ(many.AddCurve(samples.data(), 100, 0.0f, 10.0f, 0.0f), 0) << "eleven curves at most";
}

TEST(GraphRenderer, ACurveOutsideTheViewHasNoPoints)
{
    std::vector<int> samples(100, 1000);
    CL_GRAPHIC graph(0, 0, 400, 300, 3, 3, 2, 1);
    graph.AddCurve(samples.data(), 100, 0.0f, 10.0f, 0.0f);
    graph.AddCurve(samples.data(), 100, 20.0f, 30.0f, 0.0f);
    // The view is set after both curves, so the second one, from 20 to 30, lies wholly to the
    // right of 0 to 10. Its points come back as -16000 in both coordinates, while sample 50 of the
    // first stays near the middle.
    graph.SetView(0.0f, 10.0f, 0.0f, 1.0f, 1.0f, 1.0f);
    const POINT outside = graph.SampleToPoint(1, 50);
    EXPECT_EQ(outside.x, -16000);
    EXPECT_EQ(outside.y, -16000);
    EXPECT_NE(graph.SampleToPoint(0, 50).x, -16000);
}

// In trace mode a column whose samples are mostly gaps (0) shows level 0.
TEST(GraphRenderer, AColumnOfMostlyGapsShowsLevelZero)
{
    // A thousand samples over 100 columns make ten a column, so samples 400 to 409 fill column 40.
    // Of these only 402, 405 and 408 keep data, which leaves seven gaps in ten.
    std::vector<int> samples(1000, 20 * 1024);
    for (int i = 400; i < 410; ++i)
        samples[std::size_t(i)] = (i % 3 == 0) ? 20 * 1024 : 0;
    Canvas canvas;
    CL_GRAPHIC graph(50, 50, 100, 200, 3, 3, 1, 1);
    graph.SetLevelScale(1024);
    graph.SetLevelRange(0.0f, 40.0f, 1);
    graph.AddCurve(samples.data(), 1000, 0.0f, 10.0f, 0.0f);
    graph.Draw(canvas.dc(), 0, 1, 1);
    // Sample 405 itself holds 20 * 1024; the 0 comes from the samples around it, so GetSampleValue
    // answers for the window and not for the single sample.
    EXPECT_EQ(graph.GetSampleValue(0, 405), 0.0) << "its decimation window is mostly gaps";
    EXPECT_EQ(graph.GetSampleValue(0, 100), 20.0 * 1024);
    RECT plot {};
    graph.GetPlotRect(plot);
    EXPECT_EQ(canvas.at(plot.left + 40, plot.bottom), RGB(0, 0, 0)) << "the gap's column at level 0";
    EXPECT_EQ(canvas.at(plot.left + 20, plot.bottom - 100), RGB(0, 0, 0)) << "20 of 40 dB is half the height";
    // White here shows that the bottom row is not black by itself, so the black pixel in column 40
    // does come from the curve.
    EXPECT_EQ(canvas.at(plot.left + 20, plot.bottom), kWhite);
}

// What a column keeps of its samples: their mean, and their lowest and highest with data.
TEST(GraphRenderer, AColumnKeepsItsSamplesMeanLowestAndHighest)
{
    struct Case {
        const char* m_what;
        std::vector<int> m_samples;
        bool m_gaps;
        ColumnLevels m_expected;
    };
    // Worked by hand: (10 + 10 + 40 + 10) / 4 = 17.5 with the peak kept as highest. One gap in
    // four gives (10 + 0 + 12 + 14) / 4 = 9, yet the lowest stays 10. Two gaps in four already
    // clear all three values. Without gap handling a 0 is an ordinary level: the mean is 24 / 4 =
    // 6 and the lowest 0.
    const Case cases[] = {
        {"a slope", {10, 9, 8, 7}, true, {8.5, 7, 10}},
        {"one sample's peak", {10, 10, 40, 10}, true, {17.5, 10, 40}},
        {"a gap counts in the mean alone", {10, 0, 12, 14}, true, {9.0, 10, 14}},
        {"half gaps hold no data", {10, 0, 0, 14}, true, {0.0, 0, 0}},
        {"no gaps outside trace mode", {10, 0, 0, 14}, false, {6.0, 0, 14}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.m_what);
        // The two integers bound the samples to reduce, here the whole vector; the last argument
        // says whether a 0 counts as a gap.
        const auto levels = ReduceColumn(c.m_samples.data(), 0, int(c.m_samples.size()), c.m_gaps);
        EXPECT_DOUBLE_EQ(levels.m_mean, c.m_expected.m_mean);
        EXPECT_EQ(levels.m_low, c.m_expected.m_low);
        EXPECT_EQ(levels.m_high, c.m_expected.m_high);
    }
}

// A reflection one sample wide among the hundred samples of a column reaches its level in the
// drawing, and the marks over it stand on its top.
TEST(GraphRenderer, AOneSamplePeakReachesItsLevelInItsColumn)
{
    std::vector<int> samples(10000, 20 * 1024);
    // Sample 5050 shares its column with 99 samples at 20 dB. Their mean is 20.15 dB, which would
    // hardly lift the curve, so the peak shows only if the column's highest sample is drawn.
    samples[5050] = 35 * 1024;
    Canvas canvas;
    CL_GRAPHIC graph(50, 50, 100, 200, 3, 3, 1, 1);
    graph.SetLevelScale(1024);
    graph.SetLevelRange(0.0f, 40.0f, 1);
    graph.AddCurve(samples.data(), 10000, 0.0f, 10.0f, 0.0f);
    graph.Draw(canvas.dc(), 0, 1, 1);
    const POINT peak = graph.SampleToPoint(0, 5050);
    RECT plot{};
    graph.GetPlotRect(plot);
    // The plot is 200 pixels high for 40 dB, five pixels a dB, and 35 * 5 = 175.
    EXPECT_EQ(peak.y, plot.bottom - 175) << "35 of 40 dB";
    EXPECT_EQ(canvas.at(peak.x, peak.y + 1), RGB(0, 0, 0)) << "the curve reaches the peak's level";
    // Five columns further the curve is back at 20 dB, 100 pixels above the bottom, so this row
    // must be empty there.
    EXPECT_EQ(canvas.at(peak.x + 5, peak.y + 1), kWhite) << "in its column alone";
}

// The distance grid starts one step into the view, the level grid on 0 itself.
TEST(GraphRenderer, GridLinesStandOnWholeStepsOfTheView)
{
    struct Case {
        float m_minimum;
        float m_maximum;
        std::vector<float> m_lines;
        std::vector<float> m_between;
    };
    // Ranges of 16: steps of 2.
    const Case cases[] = { { -3.0f, 13.0f, { -2.0f, 0.0f, 2.0f, 4.0f }, { -1.0f, 1.0f, 3.0f } },
        { 0.0f, 16.0f, { 2.0f, 4.0f, 6.0f }, { 1.0f, 3.0f, 5.0f } } };
    for (const auto& c : cases) {
        std::vector<int> samples(200, 1);
        Canvas canvas;
        CL_GRAPHIC graph(100, 50, 400, 300, 3, 3, 1, 0);
        graph.SetLevelRange(0.0f, 10.0f, 1);
        // The curve's own ends set the view here, as SetView is not called. The first grid line is
        // the first multiple of 2 above the minimum: -2 for a view from -3, but 2 for one from 0.
        graph.AddCurve(samples.data(), 200, c.m_minimum, c.m_maximum, 0.0f);
        graph.SetGridMode(1);
        graph.Draw(canvas.dc(), 0, 1, 0);
        // Row 125 is 224 pixels above the bottom row 349, between the level lines at 210 and 240
        // and far from the curve at level 1, so only the vertical grid lines can colour it.
        const int row = 50 + 75;
        for (float x : c.m_lines)
            EXPECT_EQ(canvas.at(graph.DistanceToPixel(x), row), kGrey) << c.m_minimum << ": " << x;
        for (float x : c.m_between)
            EXPECT_EQ(canvas.at(graph.DistanceToPixel(x), row), kWhite) << c.m_minimum << ": " << x;
        // Level steps of 1 dB over 10 dB from 0: a row every 30 pixels up from the bottom.
        const int column = graph.DistanceToPixel(c.m_minimum + 0.5f);
        // Two level steps up lies a line; two and a half steps up, in the next check, lies none.
        // The column is half a unit from the left edge, which keeps it off the vertical lines.
        EXPECT_EQ(canvas.at(column, 349 - 60), kGrey);
        EXPECT_EQ(canvas.at(column, 349 - 75), kWhite);
    }
}

// Kind 2: two lines a half-width either side of the centre, between two distances.
TEST(GraphRenderer, TheLimitLinesStandAtTheirLevels)
{
    std::vector<int> samples(10, 50);
    Canvas canvas;
    // The graph is never drawn in this test. It only lends the marker its coordinates, which is
    // why level 50 stays white although the curve runs there.
    CL_GRAPHIC graph(100, 50, 400, 300, 3, 3, 1, 0);
    graph.SetLevelRange(0.0f, 100.0f, 1);
    graph.AddCurve(samples.data(), 10, 0.0f, 10.0f, 0.0f);
    CLinearMarker limits(2);
    limits.SetGraph(&graph);
    // Centre 50 and half-width 20 put the lines at 30 and 70. At 300 pixels for 100 levels, level
    // 30 lies 90 pixels above row 349.
    limits.SetHalfWidth(20.0f);
    limits.SetStart(2.0f, 50.0f);
    limits.SetEnd(8.0f, 50.0f);
    limits.Draw(canvas.dc());
    const int middle = graph.DistanceToPixel(5.0);
    EXPECT_EQ(limits.LevelToY(30.0), 349 - 90);
    EXPECT_EQ(canvas.at(middle, limits.LevelToY(30.0)), RGB(0, 0, 0));
    EXPECT_EQ(canvas.at(middle, limits.LevelToY(70.0)), RGB(0, 0, 0));
    EXPECT_EQ(canvas.at(middle, limits.LevelToY(50.0)), kWhite);
    EXPECT_EQ(canvas.at(graph.DistanceToPixel(9.0), limits.LevelToY(30.0)), kWhite) << "they end at the last distance";

    Canvas empty;
    CLinearMarker none(0);
    none.SetGraph(&graph);
    none.Draw(empty.dc());
    EXPECT_EQ(empty.at(middle, limits.LevelToY(30.0)), kWhite) << "a marker of kind 0 draws nothing";
    EXPECT_EQ(CLinearMarker(2).LevelToY(30.0), 0) << "no graph, no place";
}

TEST(SpectrumGraph, LabelsWavelengthsFrequenciesAndLevels)
{
    CTHzGraph graph(0, 0, 100, 100, 3, 3, 1);
    struct Case {
        double m_wavelength;
        const char* m_label;
        double m_frequency;
    };
    // The frequency is the speed of light over the wavelength: 299792.458 / 1540 = 194.670. The
    // tolerance of 0.005 is needed, as 1570 gives 190.951 by that formula.
    const Case cases[] = { { 1530.0, "1530.00", 195.942 }, { 1570.0, "1570.00", 190.948 }, { 1540.0, "1540.00", 194.670 } };
    for (const auto& c : cases) {
        EXPECT_EQ(graph.HorizontalLabel(c.m_wavelength), c.m_label);
        const std::string frequency = graph.FrequencyLabel(c.m_wavelength);
        EXPECT_EQ(frequency.size(), 7u) << "three decimals: " << frequency;
        EXPECT_NEAR(std::stod(frequency), c.m_frequency, 0.005) << c.m_wavelength;
    }
    struct Level {
        int m_scale;
        double m_value;
        const char* m_text;
    };
    // The scales 1, 100 and 7 read as in CL_GRAPHIC's LevelLabel, but 1024 has no rule of its own
    // here and gets four decimals like 7.
    const Level levels[] = { { 1, 12.0, "  12" }, { 100, -1250.0, "-12.50" }, { 7, 14.0, "2.0000" }, { 1024, 1024.0, "1.0000" } };
    for (const auto& l : levels) {
        graph.SetLevelScale(l.m_scale);
        EXPECT_EQ(graph.VerticalLabel(l.m_value), l.m_text) << l.m_scale;
    }
}

// Its own axes: a dashed grid line at each wavelength step, the level axis's first tick on 0, and
// the level lines drawn even where no curve is.
TEST(SpectrumGraph, ItsOwnAxesWithTheirGridAndLevelLines)
{
    std::vector<int> samples(400, 20);
    struct Case {
        bool m_curve;
        int m_withoutCurves;
        bool m_ticks;
    };
    // Ticks and grid need a curve or the flag that asks for axes without one. The frame and the
    // level line are expected in all three cases.
    const Case cases[] = { { true, 0, true }, { false, 0, false }, { false, 1, true } };
    for (const auto& c : cases) {
        Canvas canvas;
        CTHzGraph graph(100, 50, 400, 300, 3, 3, 1);
        graph.SetLevelRange(0.0f, 40.0f, 1);
        if (c.m_curve)
            graph.AddCurve(samples.data(), 400, 1530.0f, 1570.0f, 0.0f);
        else
            graph.SetView(1530.0f, 1570.0f, 0.0f, 40.0f, 1.0f, 1.0f);
        graph.SetDrawAxesWithoutCurves(c.m_withoutCurves);
        graph.SetGridMode(1);
        graph.SetLevelLine(0, 1, 30.0f, PS_SOLID, 1, RGB(255, 0, 0));
        // DrawAxes takes no context, so the target has to be set before it is called.
        graph.SetTargetDC(canvas.dc());
        graph.DrawAxes();
        // Forty wavelength units over 400 pixels give ten pixels each, so 1540 stands 100 pixels
        // into the plot.
        const int column = graph.DistanceToPixel(1540.0);
        int dark = 0;
        // The loop counts 299 rows. A solid line would darken them all and a missing one almost
        // none, so a count strictly between 50 and 250 can only be a dashed line.
        for (int y = 50; y < 349; ++y)
            dark += canvas.at(column, y) == RGB(0, 0, 0);
        EXPECT_EQ(dark > 50 && dark < 250, c.m_ticks) << "a dashed line, not a solid one: " << dark;
        EXPECT_EQ(canvas.at(column, 352) == RGB(0, 0, 0), c.m_ticks) << "the tick under the frame";
        EXPECT_EQ(canvas.at(98, 349) == RGB(0, 0, 0), c.m_ticks) << "the level axis's first tick is 0";
        EXPECT_EQ(canvas.at(300, 349 - 225), RGB(255, 0, 0)) << "the level line at 30 of 40 dB";
        EXPECT_EQ(canvas.at(99, 49), RGB(0, 0, 0)) << "the frame";
    }
}

TEST(SpectrumGraph, TheRectangleToRepaintHoldsItsLabels)
{
    Canvas canvas;
    CTHzGraph graph(100, 50, 400, 300, 3, 3, 1);
    graph.SetUnitLabels("nm", "dBm");
    // The last argument chooses between the plot alone, 0, and the plot with its labels, 1. For
    // the same placing CL_GRAPHIC's rectangle ends at 350, one row lower than this one.
    const RECT plot = graph.InvalidRect(canvas.dc(), 0);
    EXPECT_EQ(plot.left, 100);
    EXPECT_EQ(plot.top, 49);
    EXPECT_EQ(plot.right, 500);
    EXPECT_EQ(plot.bottom, 349);
    const RECT labels = graph.InvalidRect(canvas.dc(), 1);
    EXPECT_LT(labels.left, plot.left);
    EXPECT_LT(labels.top, plot.top);
    EXPECT_GT(labels.right, plot.right);
    graph.m_axisMode = 0;
    EXPECT_LT(graph.InvalidRect(canvas.dc(), 1).bottom, labels.bottom) << "no frequency row";
}

// Whatever the axes paint lies inside the rectangle a window repaints with the labels; the plot's
// own rectangle holds the frame.
TEST(GraphRenderer, TheRectangleToRepaintHoldsWhatTheAxesDraw)
{
    struct Case {
        int m_traceMode;
        int m_levelScale;
    };
    for (const Case c : { Case { 1, 1024 }, Case { 0, 1 }, Case { 0, 100 } }) {
        // Folds both values into one number for a failure message: mode 1 with scale 1024 reads
        // 11024.
        SCOPED_TRACE(c.m_traceMode * 10000 + c.m_levelScale);
        std::vector<int> samples(400);
        for (int i = 0; i < 400; ++i)
            samples[std::size_t(i)] = (30 - i / 20) * c.m_levelScale;
        Canvas canvas;
        CL_GRAPHIC graph(100, 50, 400, 300, 3, 3, 1, c.m_traceMode);
        graph.SetLevelScale(c.m_levelScale);
        graph.SetUnitLabels("km", "dBm");
        graph.SetLevelRange(0.0f, 40.0f * float(c.m_levelScale), 1);
        graph.AddCurve(samples.data(), 400, 0.0f, 20.0f, 0.0f);
        graph.SetGridMode(1);
        graph.Draw(canvas.dc(), 0, 1, 0);
        // Starts inside out, so the first painted pixel sets all four edges.
        RECT painted { 640, 480, -1, -1 };
        for (int y = 0; y < 480; ++y) {
            for (int x = 0; x < 640; ++x) {
                if (canvas.at(x, y) == kWhite)
                    continue;
                // A RECT's right and bottom lie one past the last pixel, hence the + 1 on those
                // two only.
                painted = { std::min<LONG>(painted.left, x), std::min<LONG>(painted.top, y), std::max<LONG>(painted.right, x + 1),
                    std::max<LONG>(painted.bottom, y + 1) };
            }
        }
        const RECT plot = graph.InvalidRect(canvas.dc(), 0);
        EXPECT_EQ(plot.left, 100);
        EXPECT_EQ(plot.top, 49);
        EXPECT_EQ(plot.right, 500);
        EXPECT_EQ(plot.bottom, 350);
        const RECT labels = graph.InvalidRect(canvas.dc(), 1);
        EXPECT_LE(labels.left, painted.left);
        EXPECT_LE(labels.top, painted.top);
        EXPECT_GE(labels.right, painted.right);
        EXPECT_GE(labels.bottom, painted.bottom);
        // Without this the containment checks above would also pass if no label had been drawn at
        // all.
        EXPECT_LT(painted.left, plot.left - 10) << "the level labels were drawn";
    }
}

TEST(GraphRenderer, TheColumnsToRepaintBetweenTwoDistances)
{
    std::vector<int> samples(100, 1);
    CL_GRAPHIC graph(100, 50, 400, 300, 3, 3, 1, 0);
    graph.SetLevelRange(0.0f, 10.0f, 1);
    graph.AddCurve(samples.data(), 100, 0.0f, 100.0f, 0.0f);
    struct Case {
        double m_x1;
        double m_x2;
        LONG m_left;
        LONG m_right;
    };
    // Four columns a metre; either order; clamped to the plot.
    const Case cases[] = { { 10.0, 20.0, 140, 181 }, { 20.0, 10.0, 140, 181 }, { 10.1, 10.1, 140, 141 }, { -5.0, 150.0, 100, 500 } };
    for (const auto& c : cases) {
        const RECT rect = graph.RangeRect(c.m_x1, c.m_x2);
        EXPECT_EQ(rect.left, c.m_left) << c.m_x1 << ".." << c.m_x2;
        EXPECT_EQ(rect.right, c.m_right) << c.m_x1 << ".." << c.m_x2;
        EXPECT_EQ(rect.top, 49);
        EXPECT_EQ(rect.bottom, 350);
    }
}

TEST(TickManager, FindsItsMarksByIdentifierKindAndIndex)
{
    CTickManager ticks;
    ticks.AddTickMark(1, "1", { 10, 10 }, 7, 0, 0);
    ticks.AddTickMark(2, "2", { 20, 10 }, 7, 0, 0);
    ticks.AddTickMark(1, "3", { 30, 10 }, 8, 0, 0);
    // FindTickMark takes the number given fourth to AddTickMark and then the one given first.
    // GetTickMarkAt takes the first number and an index from 0 among its marks, so (1, 1) is the
    // second mark added with 1, labelled "3".
    EXPECT_EQ(ticks.FindTickMark(7, 2)->GetLabel(), "2");
    EXPECT_EQ(ticks.FindTickMark(8, 2), nullptr);
    EXPECT_EQ(ticks.GetTickMarkAt(1, 1)->GetLabel(), "3");
    EXPECT_EQ(ticks.GetTickMarkAt(2, 1), nullptr);
    ticks.RemoveAllTickMarks();
    EXPECT_EQ(ticks.Count(), 0u);
}

// A pair's mark is stretched from one curve to the other, which may lie far below it: its foot
// keeps the plain mark's size, so that it never reaches over the neighbouring events.
TEST(TickMark, TheFootOfAStretchedMarkKeepsThePlainMarksSize)
{
    for (const int length : { CGraphItemTickMark::kDefaultLength, 300 }) {
        Canvas canvas;
        CGraphItemTickMark mark;
        mark.m_shape = 2;
        mark.SetPosition({ 400, 100 });
        mark.SetLength(length);
        mark.Draw(canvas.dc());
        // Only the row moves with the length. The foot's columns come from kDefaultLength, so both
        // passes check the same ones.
        const int end = 100 + length;
        const int foot = -CGraphItemTickMark::kDefaultLength / 3;
        EXPECT_NE(canvas.at(400 - foot + 1, end), kWhite) << length << ": the foot, to the left at the far end";
        EXPECT_EQ(canvas.at(400 - foot - 2, end), kWhite) << length << ": no further";
        EXPECT_EQ(canvas.at(400 + 2, end), kWhite) << length << ": nor to the right";
    }
}

} // namespace
} // namespace qvtp
