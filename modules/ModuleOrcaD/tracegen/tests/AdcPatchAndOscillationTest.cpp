// The converter glitch patch before a strong reflection, and the oscillation test that forces the
// high-gain stitch, on drawn records.

#include "TraceGenTestSupport.h"

#include <algorithm>
#include <cmath>

namespace module_orcad::tracegen_test {
namespace {

// A baseline of 1000 raw units, a reflection of 1e6 at samples 3000 to 3009 and the glitch: 1200
// over the eight samples just before it.
CAcquisitionData& GlitchRecord(CTraceData& trace, double highBandwidth)
{
    std::vector<float> samples(6000, 1000.0f);
    std::fill(samples.begin() + 3000, samples.begin() + 3010, 1e6f);
    std::fill(samples.begin() + 2990, samples.begin() + 2998, 1200.0f);
    CAcquisitionData& r = DrawnRecord(trace, kNormalGain, samples);
    r.ExpectedInjectionLinear = 1000.0;
    r.HighBandwidthFilter = highBandwidth;
    CAdcPatch& patch = GetAdcPatch(r);
    patch.AdcPipelinePatchDurationToApply = 1e-7; // ten samples
    patch.AdcPipelinePatchFilterBandwidth = 5e6;
    return r;
}

TEST(AdcPipelinePatch, GlitchBeforeAStrongReflectionReturnsToTheBaseline)
{
    CTraceData trace;
    const CAcquisitionData& r = GlitchRecord(trace, 5e6);
    std::vector<float> work = r.SummedSamples;
    CTraceGenerator g;
    g.PatchAdcPipeline(r, work, nullptr);
    for (size_t i = 2990; i < 2998; ++i)
        EXPECT_NEAR(work[i], 1000.0f, 50.0f) << i;
    EXPECT_EQ(work[3000], 1e6f);
    EXPECT_EQ(work[2000], 1000.0f);
}

TEST(AdcPipelinePatch, HighBandwidthNotAboveTheModelBandwidthLessOneHertzIsNotPatched)
{
    CTraceData trace;
    const CAcquisitionData& r = GlitchRecord(trace, 5e6 - 1.0);
    std::vector<float> work = r.SummedSamples;
    CTraceGenerator g;
    g.PatchAdcPipeline(r, work, nullptr);
    EXPECT_EQ(work, r.SummedSamples);
}

TEST(AdcPipelinePatch, RecordWithoutPatchValuesIsNotPatched)
{
    CTraceData trace;
    CAcquisitionData& r = GlitchRecord(trace, 5e6);
    r.AdcPatch.reset();
    std::vector<float> work = r.SummedSamples;
    CTraceGenerator g;
    g.PatchAdcPipeline(r, work, nullptr);
    EXPECT_EQ(work, r.SummedSamples);
}

TEST(AdcPipelinePatch, RepairCarriesOffsetNoiseFromOutsideTheExcludedZone)
{
    CTraceData trace;
    CAcquisitionData& r = GlitchRecord(trace, 5e6);
    r.SummedOffsetSamples = Constant(100, 7.0f);
    // Offsets inside the zone would add 500; the repair must walk past them.
    std::fill(r.SummedOffsetSamples.begin() + 1, r.SummedOffsetSamples.begin() + 99, 500.0f);
    r.ExcludedOffsetZoneStart = 0;
    r.ExcludedOffsetZoneEnd = 99;
    std::vector<float> work = r.SummedSamples;
    const std::vector<float> offsets;
    CTraceGenerator g;
    g.PatchAdcPipeline(r, work, &offsets);
    for (size_t i = 2990; i < 2998; ++i)
        EXPECT_LT(work[i], 1100.0f) << i;
}

struct OscillationCase {
    const char* name;
    size_t samples;
    bool riseAfterTheFall;
    bool oscillationCheck;
    bool forced;
};

class ForcedHighStitchTestCase : public testing::TestWithParam<OscillationCase> {};

// Samples 100 ns apart (10 us is 100 samples): at the injection, 5 dB lower from 200 on, 15 dB
// lower from 700 on and, with the rise, above the low gain's oscillation power 100 samples before the end.
TEST_P(ForcedHighStitchTestCase, RiseAboveTheOscillationPowerAfterAFallForcesTheHighStitch)
{
    const OscillationCase& c = GetParam();
    CTraceData trace;
    CAcquisitionData& low = DrawnRecord(trace, kLowGain, Constant(10, 1.0f));
    low.MaximumPowerBeforeOscillationLinear = 1e6; // 30 DUVE dB
    DrawnRecord(trace, kHighGain, Constant(10, 1.0f));
    trace.SamplingPeriod = 1e-7;
    trace.SaturationLevel = 40.0;
    trace.ExpectedInjection = 35.0;
    trace.Samples.assign(c.samples, 36000);
    for (size_t i = 200; i < c.samples; ++i)
        trace.Samples[i] = i < 700 ? 30000 : 20000;
    if (c.riseAfterTheFall)
        trace.Samples[c.samples - 100] = 35000;
    CTraceGenerator g;
    g.SetOscillationCheck(c.oscillationCheck);
    EXPECT_EQ(g.ForcedHighStitchTest(trace), c.forced);
    EXPECT_EQ(g.ForceHighStitch(), c.forced);
}

INSTANTIATE_TEST_SUITE_P(Traces, ForcedHighStitchTestCase,
    testing::Values(OscillationCase{"RiseAfterTheFall", 1000, true, true, true},
        OscillationCase{"NoRise", 1000, false, true, false},
        OscillationCase{"CheckSwitchedOff", 1000, true, false, false},
        OscillationCase{"TraceOfSixTimesTenMicroseconds", 600, true, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ForcedHighStitch, OnceForcedStaysForcedWithoutALowGain)
{
    CTraceData trace;
    DrawnRecord(trace, kHighGain, Constant(10, 1.0f));
    CTraceGenerator g;
    EXPECT_FALSE(g.ForcedHighStitchTest(trace));
    g.SetForceHighStitch(true);
    EXPECT_TRUE(g.ForcedHighStitchTest(trace));
}

} // namespace
} // namespace module_orcad::tracegen_test
