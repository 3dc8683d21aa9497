// Three gain acquisitions of a simulated link through the whole generation: the composed codes
// follow the link's noise-free trace wherever some gain sees it well, and the same records give
// the same codes again.

#include "TraceGenTestSupport.h"

#include "modules/ModuleOrcaD/engine/RecordPositions.h"
#include "platform/simulation/Link.h"

#include <cmath>

namespace module_orcad::tracegen_test {
namespace {

constexpr int kSamples = 16384;

// At 40.5 DUVE dB the normal gain comes within 2 dB of its saturation at the injection, so the
// low gain supplies the start.
simulation::GainMeasurement Measured(double injectionLevel = 40.5, double attenuation = 0.8)
{
    simulation::Link link;
    // Lossy sections take the trace through the overlap of every pair of gains.
    const double nan = simulation::LinkElement::kDefault;
    link.elements = {simulation::LinkElement::section(6000.0, nan, attenuation), simulation::LinkElement::splice(1.0),
        simulation::LinkElement::section(6000.0, nan, attenuation), simulation::LinkElement::end()};
    simulation::Acquisition acquisition;
    acquisition.sampleCount = kSamples;
    acquisition.samplingPeriod = kSpacing;
    acquisition.injectionLevel = injectionLevel;
    return simulation::simulateGains(link, acquisition, simulation::GainPlan{});
}

void LoadRecords(CTraceData& trace, const simulation::GainMeasurement& m)
{
    for (const auto& gain : m.gains)
        GainRecord(trace, gain);
}

// The sequence's generation: every record conditioned, offsets corrected, stitched, composed.
void Generate(CTraceGenerator& g, CTraceData& trace)
{
    for (size_t i = 0; i < trace.AcquisitionDataCount(); ++i)
        g.PrepareRecord(trace.AcquisitionData(i), trace, false);
    g.CorrectPhaseOffsets(trace);
    for (size_t i = 0; i < trace.AcquisitionDataCount(); ++i)
        g.FindStitchPositions(trace.AcquisitionData(i), trace);
    g.ComposeTrace(trace);
}

struct GeneratedLink : testing::Test {
    void SetUp() override
    {
        measured = Measured();
        LoadRecords(trace, measured);
        Generate(generator, trace);
    }

    simulation::GainMeasurement measured;
    CTraceData trace;
    CTraceGenerator generator;
};

TEST_F(GeneratedLink, EachGainSuppliesItsStretchInTurn)
{
    const CAcquisitionData& low = *trace.FindAcquisitionData(kLowGain);
    const CAcquisitionData& normal = *trace.FindAcquisitionData(kNormalGain);
    const CAcquisitionData& high = *trace.FindAcquisitionData(kHighGain);
    EXPECT_LT(low.StitchComputationStart, low.StitchComputationEnd);
    EXPECT_LT(high.StitchComputationStart, high.StitchComputationEnd);
    EXPECT_LT(low.UsedPortionStart, low.UsedPortionEnd);
    EXPECT_DOUBLE_EQ(low.UsedPortionEnd, normal.UsedPortionStart);
    EXPECT_LT(normal.UsedPortionStart, normal.UsedPortionEnd);
    EXPECT_DOUBLE_EQ(normal.UsedPortionEnd, high.UsedPortionStart);
    EXPECT_LT(high.UsedPortionStart, high.UsedPortionEnd);
    ASSERT_EQ(trace.Samples.size(), static_cast<size_t>(kSamples));
    EXPECT_DOUBLE_EQ(trace.RangeStart, 0.0);
    EXPECT_DOUBLE_EQ(trace.SamplingPeriod, kSpacing);
}

// Where the link's backscatter lies 15 dB above the high gain's noise, the composed code is the
// noise-free code within 0.1 DUVE dB.
TEST(GeneratedLinkWithoutLowGain, NormalGainThatDoesNotSaturateNearTheInjectionTakesTheStart)
{
    const simulation::GainMeasurement m = Measured(38.0);
    CTraceData trace;
    LoadRecords(trace, m);
    CTraceGenerator g;
    Generate(g, trace);
    const CAcquisitionData& low = *trace.FindAcquisitionData(kLowGain);
    const CAcquisitionData& normal = *trace.FindAcquisitionData(kNormalGain);
    EXPECT_EQ(low.UsedPortionStart, low.UsedPortionEnd);
    EXPECT_DOUBLE_EQ(normal.UsedPortionStart, 0.0);
    EXPECT_LT(normal.UsedPortionStart, normal.UsedPortionEnd);
    EXPECT_EQ(trace.Samples.size(), static_cast<size_t>(kSamples));
}

// Samples where the link's backscatter lies 15 dB above the high gain's noise, each of which
// must be the noise-free code within 0.1 DUVE dB.
void ExpectNoiseFreeCodes(const CTraceData& trace, const simulation::GainMeasurement& measured, int atLeast)
{
    const double floorDb = NoiseLevelDb(*trace.FindAcquisitionData(kHighGain)) + 15.0;
    int compared = 0;
    for (size_t i = 20; i < trace.Samples.size(); ++i) {
        const double clean = measured.clean[i];
        if (!(clean > 0.0) || 5.0 * std::log10(clean) < floorDb)
            continue;
        ++compared;
        ASSERT_NEAR(trace.Samples[i], RatioToTraceLevelCode(clean), 0.1 * 1024) << "sample " << i;
    }
    EXPECT_GT(compared, atLeast);
}

TEST_F(GeneratedLink, ComposedCodesFollowTheNoiseFreeTrace)
{
    ExpectNoiseFreeCodes(trace, measured, kSamples / 2);
}

// On a link whose backscatter stays above the high gain's saturation, no window shows both the
// normal and the high gain valid: the high gain joins at the single point the fibre end gives.
TEST(GeneratedLinkAboveTheHighSaturation, HighGainJoinsAtAStitchPoint)
{
    const simulation::GainMeasurement m = Measured(40.5, simulation::LinkElement::kDefault);
    CTraceData trace;
    LoadRecords(trace, m);
    CTraceGenerator g;
    Generate(g, trace);
    const CAcquisitionData& normal = *trace.FindAcquisitionData(kNormalGain);
    const CAcquisitionData& high = *trace.FindAcquisitionData(kHighGain);
    EXPECT_GT(high.StitchComputationStart, 0.0);
    EXPECT_EQ(high.StitchComputationStart, high.StitchComputationEnd);
    EXPECT_DOUBLE_EQ(normal.UsedPortionEnd, high.UsedPortionStart);
    EXPECT_LT(high.UsedPortionStart, high.UsedPortionEnd);
    ExpectNoiseFreeCodes(trace, m, kSamples / 2);
}

// With the receiver's filters inside the sampling rate the records are low-pass filtered, the
// converter patch runs, and beyond the point where both bandwidths agree the narrower one takes
// over at the same level.
TEST(GeneratedLinkFiltered, NarrowBandwidthTakesOverAtTheSameLevel)
{
    const simulation::GainMeasurement m = Measured();
    CTraceData trace;
    LoadRecords(trace, m);
    for (size_t i = 0; i < trace.AcquisitionDataCount(); ++i) {
        trace.AcquisitionData(i).HighBandwidthFilter = 2e7;
        trace.AcquisitionData(i).LowBandwidthFilter = 5e6;
        GetAdcPatch(trace.AcquisitionData(i));
    }
    CTraceGenerator g;
    Generate(g, trace);
    const CAcquisitionData& normal = *trace.FindAcquisitionData(kNormalGain);
    EXPECT_GT(normal.FilterTransitionPosition, 0.0);
    ASSERT_EQ(trace.Samples.size(), static_cast<size_t>(kSamples));
    // Away from the splice and the end, where the filters smooth the steps.
    const double floorDb = NoiseLevelDb(*trace.FindAcquisitionData(kHighGain)) + 15.0;
    for (size_t i = 200; i < 5000; ++i) {
        if (5.0 * std::log10(m.clean[i]) > floorDb) {
            ASSERT_NEAR(trace.Samples[i], RatioToTraceLevelCode(m.clean[i]), 0.1 * 1024) << "sample " << i;
        }
    }
}

TEST_F(GeneratedLink, SameRecordsGiveIdenticalCodes)
{
    CTraceData again;
    LoadRecords(again, measured);
    CTraceGenerator other;
    Generate(other, again);
    EXPECT_EQ(again.Samples, trace.Samples);
}

TEST_F(GeneratedLink, ForcedNormalGainIsTheNormalRecordAlone)
{
    generator.ComposeInForcedGainMode(kNormalGain, trace);
    const CAcquisitionData& normal = trace.AcquisitionData(0);
    const double scale = GetSampleScale(normal);
    ASSERT_EQ(trace.Samples.size(), normal.SummedSamples.size());
    for (size_t i = 0; i < trace.Samples.size(); i += 97)
        ASSERT_EQ(trace.Samples[i], RatioToTraceLevelCode(static_cast<float>(normal.SummedSamples[i] * scale))) << i;
}

} // namespace
} // namespace module_orcad::tracegen_test
