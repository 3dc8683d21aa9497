// Stitch windows, level ratios and the high gain alone, on drawn records.

#include "TraceGenTestSupport.h"

#include "modules/ModuleOrcaD/tracegen/TraceGenerationMath.h"

#include <cmath>

namespace module_orcad::tracegen_test {
namespace {

// A fibre falling 0.002 DUVE dB per sample from 1e7.
std::vector<float> Fibre(size_t n, double divisor = 1.0)
{
    // A DUVE dB is five times the decimal logarithm, hence the factor 0.2 in the exponent. Sample
    // 1000 lies 2 dB down, at about 3.98e6. The divisor lowers the whole series evenly, so the
    // ratio between two such series is the same at every sample.
    std::vector<float> v(n);
    for (size_t i = 0; i < n; ++i)
        v[i] = static_cast<float>(1e7 * std::pow(10.0, -0.2 * 0.002 * static_cast<double>(i)) / divisor);
    return v;
}

TEST(LevelRatio, EqualSeriesHaveRatioOne)
{
    const std::vector<float> a = Fibre(100);
    const LevelRatioResult r = LevelRatio(0.0, 0.0, kSpacing, kSpacing, 10 * kSpacing, 50 * kSpacing, a, a);
    EXPECT_TRUE(r.found);
    EXPECT_DOUBLE_EQ(r.ratio, 1.0);
}

TEST(LevelRatio, WindowEndingMoreThanOnePercentOfASampleBeforeTheFirstSampleFails)
{
    const std::vector<float> a = Fibre(100);
    const double start = 1e-6;
    // The window must reach the first sample, with a small slack for rounding in the times. Ending
    // 0.2 ns early (0.02 of a sample) fails, while 0.05 ns early (0.005) still finds the ratio.
    EXPECT_FALSE(LevelRatio(start, start, kSpacing, kSpacing, 0.0, start - 0.02 * kSpacing, a, a).found);
    EXPECT_TRUE(LevelRatio(start, start, kSpacing, kSpacing, 0.0, start - 0.005 * kSpacing, a, a).found);
}

// The expected gain is the factor that lifts B to the level of A, or 1 when no ratio is applied.
struct WindowCase {
    const char* name;
    double divisor; // B = A / divisor
    CTraceGenerator::EStitchAnswer answer;
    double appliedGain;
};

class StitchWindowTest : public testing::TestWithParam<WindowCase> {};

TEST_P(StitchWindowTest, RatioIsAppliedOnlyBetweenHalfAndTwice)
{
    const WindowCase& c = GetParam();
    CTraceData trace;
    CAcquisitionData& a = DrawnRecord(trace, kNormalGain, Fibre(2000));
    CAcquisitionData& b = DrawnRecord(trace, kLowGain, Fibre(2000, c.divisor));
    const std::vector<float> samplesA = a.SummedSamples;
    // FindStitchWindow rescales this copy in place. The record's own sums stay as drawn, which
    // lets the check below compare the two.
    std::vector<float> samplesB = b.SummedSamples;
    CTraceGenerator g;
    EXPECT_EQ(g.FindStitchWindow(a, samplesA, b, samplesB, 0, 10.0, false), c.answer);
    EXPECT_NEAR(b.NormalizationGainAppliedForStitch, c.appliedGain, 1e-5);
    EXPECT_NEAR(samplesB[500], b.SummedSamples[500] * c.appliedGain, 1e-5 * samplesB[500]);
    // A start below the end is what marks a record as having a window, so a failed search must not
    // leave one behind.
    EXPECT_EQ(b.StitchComputationStart < b.StitchComputationEnd, c.answer == CTraceGenerator::kFound);
}

// A ratio of 1.25 lies between one half and two, so B is multiplied by it. A ratio of 2.5 lies
// outside: the answer is not found, and B keeps its samples and a gain of 1.
INSTANTIATE_TEST_SUITE_P(Ratios, StitchWindowTest,
    testing::Values(WindowCase{"QuarterAboveIsApplied", 1.25, CTraceGenerator::kFound, 1.25},
        WindowCase{"TwoAndAHalfIsNotApplied", 2.5, CTraceGenerator::kNotFound, 1.0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StitchWindow, StoredWindowIsKeptWithoutSearching)
{
    CTraceData trace;
    CAcquisitionData& a = DrawnRecord(trace, kNormalGain, Fibre(2000));
    CAcquisitionData& b = DrawnRecord(trace, kLowGain, Fibre(2000, 1.25));
    // A start below the end counts as a window from an earlier search. B is left 1.25 times too
    // low here, because keeping the window also means not rescaling the samples.
    b.StitchComputationStart = 1e-6;
    b.StitchComputationEnd = 2e-6;
    std::vector<float> samplesB = b.SummedSamples;
    CTraceGenerator g;
    EXPECT_EQ(g.FindStitchWindow(a, a.SummedSamples, b, samplesB, 0, 10.0, false), CTraceGenerator::kAlreadyStitched);
    EXPECT_EQ(samplesB, b.SummedSamples);
}

TEST(StitchWindow, OverlapThatNeverFlattensGivesNoWindow)
{
    CTraceData trace;
    CAcquisitionData& a = DrawnRecord(trace, kNormalGain, Fibre(2000));
    std::vector<float> wavy = Fibre(2000);
    // Blocks of ten samples alternate between 0.8 and 1.2 times the fibre, a jump of about 0.9 dB
    // at every block edge, so the ratio to A never settles.
    for (size_t i = 0; i < wavy.size(); ++i)
        wavy[i] *= (i / 10) % 2 ? 1.2f : 0.8f;
    CAcquisitionData& b = DrawnRecord(trace, kLowGain, wavy);
    std::vector<float> samplesB = wavy;
    CTraceGenerator g;
    EXPECT_EQ(g.FindStitchWindow(a, a.SummedSamples, b, samplesB, 0, 10.0, true), CTraceGenerator::kNotFound);
    EXPECT_EQ(b.StitchComputationStart, 0.0);
}

// The window is absolute; the record starts 1 us before its connector. A bump of 2 dB at
// samples 300 to 309 ends the straight stretch.
TEST(TrimStitchWindow, AbsoluteWindowIsCutWhereItsCodesLeaveTheStraightLine)
{
    CTraceData trace;
    std::vector<float> samples = Constant(600, 1e6f);
    std::fill(samples.begin() + 300, samples.begin() + 310, static_cast<float>(1e6 * std::pow(10.0, 0.4)));
    CAcquisitionData& r = DrawnRecord(trace, kNormalGain, samples);
    // This tells the two time bases apart. Counted from the record's start, 2 to 4 us are samples
    // 200 to 400; counted from the connector they would be samples 300 to 500 and begin on the
    // bump itself.
    r.TimeToOutputConnector = 1e-6;
    double start = 2e-6, end = 4e-6;
    TrimStitchWindow(r, start, end, samples);
    EXPECT_NEAR(start, 2e-6, 1e-15);
    // The end moves to sample 299, the last one before the bump.
    EXPECT_NEAR(end, 2.99e-6, 1e-15);
}

// lowFactor is the level of the low gain over the normal gain.
struct PointCase {
    const char* name;
    double lowFactor;
    bool found;
};

class StitchPointTest : public testing::TestWithParam<PointCase> {};

// Equal levels agree best at the first sample after the pulse's end (index 11).
TEST_P(StitchPointTest, SinglePointWhereTheGainsAgreeWithinTheTolerance)
{
    CTraceData trace;
    CAcquisitionData& normal = DrawnRecord(trace, kNormalGain, Fibre(200, 100.0));
    CAcquisitionData& low = DrawnRecord(trace, kLowGain, Fibre(200, 100.0 / GetParam().lowFactor));
    CTraceGenerator g;
    // The return value tells whether a point was found. Start and end of the window are equal in
    // either case, so they cannot be tested for an ordinary window.
    EXPECT_EQ(g.FindStitchPoint(normal, normal.SummedSamples, low, low.SummedSamples), GetParam().found);
    EXPECT_EQ(low.StitchComputationStart, low.StitchComputationEnd);
    if (GetParam().found) {
        EXPECT_GE(low.StitchComputationStart, 11 * kSpacing - 1e-15);
    }
    if (GetParam().lowFactor == 1.0) {
        EXPECT_NEAR(low.StitchComputationStart, 11 * kSpacing, 1e-15);
    }
    // With or without a point, the low record has an empty used portion afterwards.
    EXPECT_EQ(low.UsedPortionStart, low.UsedPortionEnd);
}

// The tolerance lies between these cases: 5 percent is about 0.11 DUVE dB and accepted, 20 percent
// is about 0.40 DUVE dB and refused.
INSTANTIATE_TEST_SUITE_P(Levels, StitchPointTest,
    testing::Values(PointCase{"EqualLevels", 1.0, true}, PointCase{"FivePercentApart", 1.05, true},
        PointCase{"TwentyPercentApart", 1.2, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FindStitchPositions, LowGainStitchSetsTheWindowAndLeavesTheUsedPortions)
{
    CTraceData trace;
    CAcquisitionData& normal = DrawnRecord(trace, kNormalGain, Fibre(2000));
    CAcquisitionData& low = DrawnRecord(trace, kLowGain, Fibre(2000, 1.25));
    // Raises both saturations to 45 DUVE dB, well above the 35 dB at which the samples begin.
    normal.SaturationLevelLinear = low.SaturationLevelLinear = 1e9;
    CTraceGenerator g;
    // Both records must be prepared before the search, which works on the samples the generator
    // holds for each gain.
    g.PrepareRecord(normal, trace, true);
    g.PrepareRecord(low, trace, true);
    g.FindStitchPositions(low, trace);
    EXPECT_LT(low.StitchComputationStart, low.StitchComputationEnd);
    EXPECT_NEAR(low.NormalizationGainAppliedForStitch, 1.25, 1e-5);
    // The gain of 1.25 goes into the generator's low samples, which then match the normal record.
    EXPECT_NEAR(g.Samples(kLowGain)[100], normal.SummedSamples[100], 1e-5 * normal.SummedSamples[100]);
}

TEST(FindStitchPositions, TraceStartingBelowTheHighSaturationAndTheInjectionTakesTheHighGainAlone)
{
    CTraceData trace;
    CAcquisitionData& low = DrawnRecord(trace, kLowGain, Constant(100, 10.0f));
    CAcquisitionData& normal = DrawnRecord(trace, kNormalGain, Constant(100, 10.0f));
    CAcquisitionData& high = DrawnRecord(trace, kHighGain, Constant(100, 10.0f));
    // Injection 35 DUVE dB, high saturation 40: the first 2 pulse widths lie at 30 dB.
    normal.ExpectedInjectionLinear = std::pow(10.0, 7.0);
    trace.SamplingPeriod = kSpacing;
    // Trace codes count 1024 per DUVE dB, so this is a flat 30 dB trace, 5 dB below the injection.
    trace.Samples.assign(100, static_cast<USHORT>(30 * 1024));
    normal.UsedPortionStart = 0.0;
    normal.UsedPortionEnd = 5e-7;
    CTraceGenerator g;
    g.FindStitchPositions(high, trace);
    EXPECT_DOUBLE_EQ(high.UsedPortionStart, 0.0);
    EXPECT_NEAR(high.UsedPortionEnd, 100 * kSpacing, 1e-15);
    // Once the high gain takes the whole range, the other two gains must have empty portions, or
    // they would still claim a part of the trace.
    EXPECT_EQ(normal.UsedPortionStart, normal.UsedPortionEnd);
    EXPECT_EQ(low.UsedPortionStart, low.UsedPortionEnd);
    // One code above 3 dB under the injection keeps the gains as they were.
    trace.Samples[5] = static_cast<USHORT>(33 * 1024);
    // The first call emptied this portion. It is set again so that the check below can tell a kept
    // portion from a cleared one.
    normal.UsedPortionEnd = 5e-7;
    g.FindStitchPositions(high, trace);
    EXPECT_NEAR(normal.UsedPortionEnd, 5e-7, 1e-15);
}

} // namespace
} // namespace module_orcad::tracegen_test
