// The offset disturbance zone and the removal of each phase's offset outside it, on drawn offsets.

#include "TraceGenTestSupport.h"

namespace module_orcad::tracegen_test {
namespace {

std::vector<float> Alternating(size_t n)
{
    std::vector<float> v(n);
    for (size_t i = 0; i < n; ++i)
        v[i] = i % 2 ? -1.0f : 1.0f;
    return v;
}

TEST(OffsetDisturbance, QuietOffsetsLeaveNoZoneAndTheNoiseValues)
{
    CTraceData trace;
    CAcquisitionData& r = DrawnRecord(trace, kNormalGain, Constant(10, 1.0f));
    r.SummedOffsetSamples = Alternating(100);
    r.LowBandwidthFilteredRawDataRmsNoise = 7.0;
    CTraceGenerator g;
    EXPECT_FALSE(g.FindOffsetDisturbance(r.SummedOffsetSamples, r));
    EXPECT_TRUE(g.ExcludedOffsetZone().IsNone());
    EXPECT_EQ(r.LowBandwidthFilteredRawDataRmsNoise, 7.0);
    EXPECT_EQ(r.ExcludedOffsetZoneEnd, 0);
}

struct SpikeCase {
    const char* name;
    LONG spike;
    OffsetZone zone;
};

class OffsetSpikeTest : public testing::TestWithParam<SpikeCase> {};

// The filtered offsets rise a little at the start, which makes the first segment the candidate;
// the raw spike lies beyond it.
TEST_P(OffsetSpikeTest, SpikeOutsideTheCandidateGivesATenthOfTheOffsetsEachSide)
{
    CTraceData trace;
    CAcquisitionData& r = DrawnRecord(trace, kNormalGain, Constant(10, 1.0f));
    r.SummedOffsetSamples = Alternating(100);
    r.SummedOffsetSamples[static_cast<size_t>(GetParam().spike)] = 50.0f;
    std::vector<float> filtered = Alternating(100);
    for (size_t i = 0; i < 20; ++i)
        filtered[i] += 1.5f;
    CTraceGenerator g;
    ASSERT_TRUE(g.FindOffsetDisturbance(filtered, r));
    EXPECT_EQ(g.ExcludedOffsetZone(), GetParam().zone);
    EXPECT_EQ(r.ExcludedOffsetZoneStart, GetParam().zone.start);
    EXPECT_EQ(r.ExcludedOffsetZoneEnd, GetParam().zone.end);
    EXPECT_GT(r.UnfilteredRawDataRmsNoise, 1.0); // the raw deviation outside the candidate holds the spike
}

INSTANTIATE_TEST_SUITE_P(Spikes, OffsetSpikeTest,
    testing::Values(SpikeCase{"InTheMiddle", 70, {60, 80}}, SpikeCase{"NearTheEndClampedToTheLastIndex", 95, {85, 99}}),
    [](const auto& info) { return std::string(info.param.name); });

// Phase 0's offsets are 0.5 except at the zone's end index.
CAcquisitionData& PhaseRecord(CTraceData& trace, float atZoneEnd)
{
    CAcquisitionData& r = DrawnRecord(trace, kNormalGain, Constant(6, 10.0f));
    r.NumberOfPhases = 2;
    r.BaseClockPeriod = 2 * kSpacing;
    r.SummedOffsetSamples = Constant(20, 0.5f);
    r.SummedOffsetSamples[4] = atZoneEnd;
    r.SummedAddedEPForRepRateAnalysisSamples = Constant(2, 3.0f);
    return r;
}

TEST(RemovePhaseOffsets, EachPhaseLosesItsMeanOutsideTheZoneWhoseEndIndexIsLeftOut)
{
    CTraceData trace;
    CAcquisitionData& r = PhaseRecord(trace, -5.0f);
    CTraceGenerator g;
    g.SetExcludedOffsetZone({2, 4});
    g.RemovePhaseOffsets(r);
    EXPECT_EQ(r.SummedSamples, Constant(6, 9.5f));
    EXPECT_EQ(r.SummedAddedEPForRepRateAnalysisSamples, Constant(2, 2.5f));
    EXPECT_EQ(r.SummedOffsetSamples[4], -5.5f);
}

TEST(RemovePhaseOffsets, PhaseMeansBeyondOneLeaveTheRecordAsItIs)
{
    CTraceData trace;
    CAcquisitionData& r = PhaseRecord(trace, 30.0f);
    CTraceGenerator g;
    g.SetExcludedOffsetZone({2, 4});
    g.RemovePhaseOffsets(r);
    EXPECT_EQ(r.SummedSamples, Constant(6, 10.0f));
}

} // namespace
} // namespace module_orcad::tracegen_test
