// The filtered noise of one gain over a window, the tailing correction of the high gain and the
// noise-crossing estimate, on drawn records.

#include "TraceGenTestSupport.h"

#include "modules/ModuleOrcaD/engine/EngineErrors.h"

#include <cmath>

namespace module_orcad::tracegen_test {
namespace {

// 3 and 5 in turn: mean 4, rms sqrt(17), 1 about the mean.
std::vector<float> ThreeAndFive()
{
    // Even indices hold 3 and odd ones 5, so a window with an even number of samples sees both
    // equally often.
    std::vector<float> v(100);
    for (size_t i = 0; i < v.size(); ++i)
        v[i] = i % 2 ? 5.0f : 3.0f;
    return v;
}

// The tail is given in DUVE dB on the normalized scale, while the mean is in raw units.
struct RmsCase {
    const char* name;
    CAcquisitionTailingCorrection tail;
    double mean; // of the samples after the tail is removed
};

class FilteredRmsNoiseTest : public testing::TestWithParam<RmsCase> {};

// Taking a constant tail off moves the mean but keeps the swing of 1 either way, so the rms is
// sqrt(m * m + 1). For a mean of 2 the samples become 1 and 3, with rms sqrt(5). The
// zero-corrected levels leave the mean out and see only the deviation of 1, which is 0 dB raw and
// 5 * log10(4), about 3.01 dB, normalized.
TEST_P(FilteredRmsNoiseTest, LevelsOfTheWindowAfterTheTailIsRemoved)
{
    CTraceData trace;
    CAcquisitionData& r = DrawnRecord(trace, kNormalGain, ThreeAndFive());
    r.NormalizationExponent = 2; // sample scale 4
    GetTailingCorrection(r) = GetParam().tail;
    CTraceGenerator g;
    const FilteredRmsNoise n = g.ComputeFilteredRmsNoise(trace, kNormalGain, 10 * kSpacing, 90 * kSpacing);
    const double m = GetParam().mean;
    const double rms = std::sqrt(m * m + 1.0);
    EXPECT_NEAR(n.NormalizedRmsNoise, 5.0 * std::log10(4.0 * rms), 1e-6);
    EXPECT_NEAR(n.RawRmsNoise, 5.0 * std::log10(rms), 1e-6);
    EXPECT_NEAR(n.NormalizedRMSNoiseZeroCorrectedDbDuve, 5.0 * std::log10(4.0), 1e-6);
    EXPECT_NEAR(n.RawRMSNoiseZeroCorrectedDbDuve, 0.0, 1e-6);
    EXPECT_NEAR(n.RawZeroCorrectionOneAverage, m, 1e-6);
}

// An ordinate of 5 * log10(8) is 8 on the normalized scale, or 8 / 4 = 2 raw units, which lowers
// the mean from 4 to 2. With an equal offset the net tail is 8 - 8 = 0 and the mean stays 4.
INSTANTIATE_TEST_SUITE_P(Tails, FilteredRmsNoiseTest,
    testing::Values(RmsCase{"NoTail", {}, 4.0},
        // A tail of 2 raw units each sample (8 after the scale of 4).
        RmsCase{"TailWithoutOffsetIsSubtracted", {0.0, 5.0 * std::log10(8.0), 0.0}, 2.0},
        RmsCase{"OffsetAsHighAsTheTailCancelsIt", {0.0, 5.0 * std::log10(8.0), 5.0 * std::log10(8.0)}, 4.0}),
    [](const auto& info) { return std::string(info.param.name); });

// The drawn record has 100 samples, so index 99 is the last and an end of 100 is already outside.
// A start of 0 is refused too; the first usable start is later.
struct NoiseWindowCase {
    const char* name;
    double start, end; // in samples
};

class NoiseWindowTest : public testing::TestWithParam<NoiseWindowCase> {};

// Both noise methods must refuse the same windows with the same code.
TEST_P(NoiseWindowTest, UnusableWindowIsAnInvalidArgument)
{
    CTraceData trace;
    DrawnRecord(trace, kNormalGain, ThreeAndFive());
    CTraceGenerator g;
    const double start = GetParam().start * kSpacing, end = GetParam().end * kSpacing;
    EXPECT_EQ(FailureOf([&] { g.ComputeFilteredRmsNoise(trace, kNormalGain, start, end); }), E_INVALIDARG);
    EXPECT_EQ(FailureOf([&] { g.ComputeFiltered98PercentNoise(trace, kNormalGain, start, end); }), E_INVALIDARG);
}

INSTANTIATE_TEST_SUITE_P(Windows, NoiseWindowTest,
    testing::Values(NoiseWindowCase{"EndAtStart", 10, 10}, NoiseWindowCase{"EndBeforeStart", 50, 10},
        NoiseWindowCase{"StartAtTheFirstSample", 0, 50}, NoiseWindowCase{"EndPastTheLastSample", 10, 100}),
    [](const auto& info) { return std::string(info.param.name); });

// The window starts at 0, which is refused as an invalid argument when the gain exists. Getting
// the not-found code instead shows that the gain is looked up before the window is checked.
TEST(FilteredNoise, MissingGainIsAnError)
{
    CTraceData trace;
    DrawnRecord(trace, kNormalGain, ThreeAndFive());
    CTraceGenerator g;
    EXPECT_EQ(FailureOf([&] { g.ComputeFilteredRmsNoise(trace, kHighGain, 0.0, 1e-7); }),
        engine_error::kAcquisitionDataNotFound);
}

// Half of the samples are 5, so the 98 percent level falls on 5, about 3.49 dB. The result may lie
// up to 0.1 dB higher, which is about 5.24 in linear units, but never below. The record sets no
// normalization exponent, so raw and normalized levels agree.
TEST(FilteredNoise, NinetyEightPercentLevelOfTheWindow)
{
    CTraceData trace;
    DrawnRecord(trace, kNormalGain, ThreeAndFive());
    CTraceGenerator g;
    const Filtered98PercentNoise n = g.ComputeFiltered98PercentNoise(trace, kNormalGain, 10 * kSpacing, 90 * kSpacing);
    EXPECT_GE(n.NormalizedNoise, 5.0 * std::log10(5.0));
    EXPECT_LT(n.NormalizedNoise, 5.0 * std::log10(5.0) + 0.1);
    EXPECT_DOUBLE_EQ(n.RawNoise, n.NormalizedNoise);
}

// The stored ordinate stands for 2 linear units, so each sample goes from 10 to 8. The stored
// correction and the last noise level must both come through unchanged, as no new fit is made.
TEST(TailingCorrection, NoiseNotOneDecibelBelowTheLastFitReusesTheStoredCorrection)
{
    CTraceData trace;
    CAcquisitionData& h = DrawnRecord(trace, kHighGain, Constant(50, 10.0f));
    h.LowBandwidthFilteredRawDataRmsNoise = 1e20; // 100 DUVE dB, not below the first level
    GetTailingCorrection(h) = {0.0, 5.0 * std::log10(2.0), 0.0};
    CTraceGenerator g;
    g.PrepareRecord(h, trace, true);
    g.ComputeTailingCorrection(trace);
    EXPECT_EQ(g.Samples(kHighGain), Constant(50, 8.0f));
    EXPECT_EQ(*h.TailingCorrection.get(), (CAcquisitionTailingCorrection{0.0, 5.0 * std::log10(2.0), 0.0}));
    EXPECT_EQ(g.LastTailNoiseLevel(), 100.0);
}

// A receiver tail falling 5e-5 DUVE dB per sample from 14 dB, through the high samples and the
// added samples after them, 5 dB above a noise of 10.
TEST(TailingCorrection, FitsTheTailLineAndRemovesIt)
{
    constexpr size_t kHigh = 30000, kAdded = 40000;
    // Inverse of 5 * log10(x): 14 dB gives 10^2.8, about 631, at the first sample, and 12.5 dB
    // gives about 316 at the end of the high samples.
    const auto tail = [](size_t i) { return static_cast<float>(std::pow(10.0, 0.2 * (14.0 - 5e-5 * static_cast<double>(i)))); };
    std::vector<float> high(kHigh), added(kAdded);
    for (size_t i = 0; i < kHigh; ++i)
        high[i] = tail(i);
    // The index runs on from the high samples, so the two vectors form one line without a step
    // where they join.
    for (size_t i = 0; i < kAdded; ++i)
        added[i] = tail(kHigh + i);
    CTraceData trace;
    CAcquisitionData& h = DrawnRecord(trace, kHighGain, high);
    h.SummedAddedEPForRepRateAnalysisSamples = added;
    h.SummedOffsetSamples = Constant(100, 0.0f);
    h.LowBandwidthFilteredRawDataRmsNoise = 10.0;
    // The line falls to 0 dB at sample 14 / 5e-5 = 280000 and would be at -36 dB by sample
    // 1000000, so next to nothing of it is left at the next pulse.
    h.RepetitionPeriod = 1e6 * kSpacing; // the next pulse far beyond the tail's end
    CTraceGenerator g;
    g.PrepareRecord(h, trace, true);
    g.ComputeTailingCorrection(trace);
    const CAcquisitionTailingCorrection& c = *h.TailingCorrection.get();
    EXPECT_NEAR(c.SlopeCorrection, -5e-5, 1e-7);
    EXPECT_NEAR(c.OrdinateCorrection, 14.0, 0.01);
    EXPECT_EQ(c.OffsetCorrection, 0.0);
    EXPECT_NEAR(g.Samples(kHighGain)[0], 0.0, 0.5);
    EXPECT_NEAR(g.Samples(kHighGain)[kHigh - 1], 0.0, 0.5);
    // A successful fit records its own noise level, 5 * log10(10) = 5, in place of the initial
    // 100.
    EXPECT_DOUBLE_EQ(g.LastTailNoiseLevel(), 5.0);
}

// Without a stable fit, the samples, the default correction and the initial noise level of 100
// must all stay untouched.
TEST(TailingCorrection, FlatSamplesGiveNoStableFitAndStayAsTheyAre)
{
    CTraceData trace;
    CAcquisitionData& h = DrawnRecord(trace, kHighGain, Constant(30000, 50.0f));
    h.SummedAddedEPForRepRateAnalysisSamples = Constant(40000, 0.0f);
    CTraceGenerator g;
    g.PrepareRecord(h, trace, true);
    g.ComputeTailingCorrection(trace);
    EXPECT_EQ(g.Samples(kHighGain), Constant(30000, 50.0f));
    EXPECT_EQ(*h.TailingCorrection.get(), CAcquisitionTailingCorrection{});
    EXPECT_EQ(g.LastTailNoiseLevel(), 100.0);
}

// A trace falling 0.01 DUVE dB per sample from 30 dB onto a 10 dB floor at sample 2000.
TEST(NoiseCrossing, FoundWhereTheTraceMeetsItsFloor)
{
    CTraceData trace;
    CAcquisitionData& r = DrawnRecord(trace, kNormalGain, Constant(10, 1.0f));
    r.ExpectedInjectionLinear = 1e6;
    r.LowBandwidthFilteredRawDataRmsNoise = 100.0;
    trace.SamplingPeriod = kSpacing;
    // Trace codes are 1024 per DUVE dB, so the first sample is 30720 and the floor 10240, which is
    // also the level of the record's noise, 5 * log10(100) = 10.
    for (int i = 0; i < 4000; ++i)
        trace.Samples.push_back(static_cast<USHORT>(1024.0 * (i < 2000 ? 30.0 - 0.01 * i : 10.0)));
    CTraceGenerator g;
    const NoiseCrossing crossing = g.EstimateNoiseCrossing(trace, 2.5e-7, 1.468, 0.0002);
    EXPECT_TRUE(crossing.found);
    // At 0.01 dB per sample the tolerance of 0.15 dB spans 15 samples of the slope.
    EXPECT_NEAR(crossing.level, 10.0, 0.15);
}

// The last sample is still at 10.01 dB and falling, so the trace ends just before it would reach
// the noise level.
TEST(NoiseCrossing, TraceThatNeverFlattensHasNone)
{
    CTraceData trace;
    CAcquisitionData& r = DrawnRecord(trace, kNormalGain, Constant(10, 1.0f));
    r.ExpectedInjectionLinear = 1e6;
    r.LowBandwidthFilteredRawDataRmsNoise = 100.0;
    trace.SamplingPeriod = kSpacing;
    for (int i = 0; i < 2000; ++i)
        trace.Samples.push_back(static_cast<USHORT>(1024.0 * (30.0 - 0.01 * i)));
    CTraceGenerator g;
    const NoiseCrossing crossing = g.EstimateNoiseCrossing(trace, 2.5e-7, 1.468, 0.0002);
    EXPECT_FALSE(crossing.found);
    // With no crossing the level is still filled in, here with 30 dB, which equals both the
    // injection level and the first sample, so callers must check found before using it as a
    // crossing.
    EXPECT_DOUBLE_EQ(crossing.level, 30.0);
}

} // namespace
} // namespace module_orcad::tracegen_test
