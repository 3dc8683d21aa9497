// The trace plotter: axis steps and labels, where samples land, and the curves it cannot map.

#include "app/SheetPress/CL_GRAPHIC_DUVE.h"

#include <gtest/gtest.h>

#include <vector>

namespace shp {
namespace {

TEST(Plotter, DistanceLabelsAndTheirUnit)
{
    struct Case {
        double m_value;
        double m_step;
        const char* m_subUnit;
        const char* m_label;
        const char* m_unit;
    };
    const Case cases[] = { { 0.5, 0.5, "m", "500", "m" }, { 1.0, 0.5, "m", "1000", "m" }, { 0.5, 0.5, "mi", "0.5", "mi" },
        { 10.0, 5.0, "m", "10", "km" }, { -0.0, 2.0, "m", "0", "km" }, { 0.0005, 0.0005, "m", "0.5", "m" } };
    for (const auto& c : cases) {
        std::string unit;
        EXPECT_EQ(CL_GRAPHIC_DUVE::DistanceLabel(c.m_value, c.m_step, c.m_subUnit, &unit, "km"), c.m_label) << c.m_value;
        EXPECT_EQ(unit, c.m_unit) << c.m_value;
    }
}

TEST(Plotter, LevelLabelsOfTheReportScale)
{
    EXPECT_EQ(CL_GRAPHIC_DUVE::LevelLabel(0.0, 1024, 0), " 0.0");
    EXPECT_EQ(CL_GRAPHIC_DUVE::LevelLabel(-0.01 * 1024, 1024, 0), "0.0") << "never -0.0";
    EXPECT_EQ(CL_GRAPHIC_DUVE::LevelLabel(5.12 * 1024, 1024, 1), "5.12");
    EXPECT_EQ(CL_GRAPHIC_DUVE::LevelLabel(100.0 * 1024, 1024, 0), "");
    EXPECT_EQ(CL_GRAPHIC_DUVE::LevelLabel(-10.0 * 1024, 1024, 0), "");
}

TEST(Plotter, StepsAreRoundValues)
{
    EXPECT_DOUBLE_EQ(CL_GRAPHIC_DUVE::NiceStep(40.0), 5.0);
    EXPECT_DOUBLE_EQ(CL_GRAPHIC_DUVE::NiceStep(100.0), 10.0);
    EXPECT_DOUBLE_EQ(CL_GRAPHIC_DUVE::NiceStep(3.0), 0.5);
    EXPECT_DOUBLE_EQ(CL_GRAPHIC_DUVE::LevelStep(40.0, 1024), 5.12);
}

TEST(Plotter, ATwelfthCurveIsRefused)
{
    std::vector<int> samples(100, 1000);
    CL_GRAPHIC_DUVE plotter(0, 0, 400, 300, 3, 3, 11, 1);
    for (int i = 0; i < 11; ++i)
        EXPECT_TRUE(plotter.AddCurve(samples.data(), 100, 0.0, 10.0));
    EXPECT_FALSE(plotter.AddCurve(samples.data(), 100, 0.0, 10.0));
}

// A zero-width view, a curve of one sample or of no length: nothing to map, and no division by
// zero.
TEST(Plotter, CurvesThatCannotBeMappedAreInvisible)
{
    std::vector<int> samples(100, 1000);
    struct Case {
        const char* m_what;
        int m_count;
        double m_first;
        double m_last;
    };
    const Case cases[] = { { "one sample", 1, 0.0, 10.0 }, { "no length", 100, 5.0, 5.0 }, { "beyond the view", 100, 20.0, 30.0 } };
    for (const auto& c : cases) {
        CL_GRAPHIC_DUVE plotter(10, 10, 400, 300, 3, 3, 11, 1);
        plotter.SetDistanceRange(1, 0.0, 10.0);
        plotter.AddCurve(samples.data(), c.m_count, c.m_first, c.m_last);
        const POINT at = plotter.SamplePoint(0, 0);
        EXPECT_EQ(at.x, -16000) << c.m_what;
        EXPECT_EQ(at.y, -16000) << c.m_what;
    }
    CL_GRAPHIC_DUVE zeroWidth(10, 10, 0, 300, 3, 3, 11, 1);
    zeroWidth.AddCurve(samples.data(), 100, 0.0, 10.0);
    EXPECT_EQ(zeroWidth.SamplePoint(5, 0).x, -16000);
}

TEST(Plotter, SamplesLandOnTheirColumnAndLevel)
{
    std::vector<int> samples(401);
    for (int i = 0; i <= 400; ++i)
        samples[std::size_t(i)] = 1024 * 10;
    CL_GRAPHIC_DUVE plotter(100, 50, 401, 200, 3, 3, 11, 1);
    plotter.SetLevelScale(1024);
    plotter.SetLevelRange(0.0, 20.0, true);
    plotter.AddCurve(samples.data(), 401, 0.0, 40.0);
    const POINT middle = plotter.SamplePoint(200, 0);
    EXPECT_NEAR(middle.x, 100 + 200, 1);
    EXPECT_NEAR(middle.y, 50 + 100, 1) << "10 dB of a 20 dB range is half way up";
}

} // namespace
} // namespace shp
