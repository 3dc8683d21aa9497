// Merging hardware sums into gain records, the trace grid, record conditioning and the shared
// sample operations, on drawn values.

#include "TraceGenTestSupport.h"

#include "modules/ModuleOrcaD/engine/EngineErrors.h"

#include <array>

namespace module_orcad::tracegen_test {
namespace {

// Two phases, two offset samples and four trace samples each, the last one an added sample.
constexpr LONG kOffsetCount = 2, kTraceCount = 4;
// The values come as one block per phase: two offsets, then four trace samples. Phase 0 has a mean
// offset of 11 and phase 1 of 6, so both phases reduce to 9, 19, 29 and 39. The expected sums
// below rest on that.
const std::vector<ULONG> kRaw = {10, 12, 20, 30, 40, 50, 5, 7, 15, 25, 35, 45};

CAcquisitionData TwoPhaseAcquisition(LONG gainMode = kNormalGain)
{
    CAcquisitionData a;
    a.GainMode = gainMode;
    a.NumberOfPhases = 2;
    a.BaseClockPeriod = 20e-9;
    a.NumberOfAverages = 4;
    a.NominalPulseWidth = 100e-9;
    a.NominalWavelength = 1550e-9;
    a.RepetitionPeriod = 1e-3;
    return a;
}

// Keeps one generator and one trace across several merges, so a second Merge meets the record the
// first one left. With one added sample set, the fourth trace sample of each phase goes to the
// separate added-sample sums and not to the trace sums.
struct MergedTrace {
    CTraceGenerator generator;
    CTraceData trace;

    MergedTrace() { generator.SetAddedSampleCount(1); }
    CAcquisitionData& Record() { return trace.AcquisitionData(0); }
    void Merge(bool restart, const std::vector<ULONG>& raw = kRaw)
    {
        generator.MergeAcquisition(TwoPhaseAcquisition(), raw, kOffsetCount, kTraceCount, restart, trace);
    }
};

TEST(MergeAcquisition, FirstAcquisitionCreatesTheRecordInTimeOrderLessEachPhaseOffset)
{
    MergedTrace m;
    m.Merge(false);
    ASSERT_EQ(m.trace.AcquisitionDataCount(), 1u);
    CAcquisitionData& r = m.Record();
    // Offsets are interleaved like the samples: 10 - 11 and 5 - 6 come first, then 12 - 11 and 7 -
    // 6.
    EXPECT_EQ(r.SummedOffsetSamples, (std::vector<float>{-1, -1, 1, 1}));
    EXPECT_EQ(r.SummedSamples, (std::vector<float>{9, 9, 19, 19, 29, 29}));
    EXPECT_EQ(r.SummedAddedEPForRepRateAnalysisSamples, (std::vector<float>{39, 39}));
    EXPECT_EQ(r.NumberOfAverages, 4);
    // Both noise figures are the RMS of the offsets after each phase's mean is taken off: -1, -1,
    // 1, 1 gives 1.
    EXPECT_DOUBLE_EQ(r.LowBandwidthFilteredRawDataRmsNoise, 1.0);
    EXPECT_DOUBLE_EQ(r.UnfilteredRawDataRmsNoise, 1.0);
    // The phase means 11 and 6 average to 8.5, and four averages bring that to 2.125.
    EXPECT_DOUBLE_EQ(m.generator.MeanOffsetPerAverage(), (11.0 + 6.0) / 2.0 / 4.0);
    EXPECT_DOUBLE_EQ(r.RangeStart, 0.0);
    EXPECT_DOUBLE_EQ(r.UsedPortionStart, 0.0);
    // Two phases halve the 20 ns clock period to 10 ns between samples. The range covers the six
    // trace samples and leaves out the two added ones.
    EXPECT_NEAR(r.RangeEnd, 6 * 10e-9, 1e-15);
    EXPECT_DOUBLE_EQ(r.RepetitionPeriod, 1e-3);
}

TEST(MergeAcquisition, LaterAcquisitionsAddUnlessTheSumRestarts)
{
    MergedTrace m;
    m.Merge(false);
    m.Merge(false);
    // The second merge adds the same values again, so every sum doubles and the averages go from 4
    // to 8. The sums are not divided by the averages here.
    EXPECT_EQ(m.Record().SummedSamples, (std::vector<float>{18, 18, 38, 38, 58, 58}));
    EXPECT_EQ(m.Record().NumberOfAverages, 8);
    m.Merge(true);
    EXPECT_EQ(m.Record().SummedSamples, (std::vector<float>{9, 9, 19, 19, 29, 29}));
    EXPECT_EQ(m.Record().NumberOfAverages, 4);
}

TEST(MergeAcquisition, OffsetsInsideTheExcludedZoneAreLeftOutButItsEndIndexCounts)
{
    MergedTrace m;
    // The zone counts in the time-ordered offsets 10, 5, 12, 7: indices 0 and 1 drop out and index
    // 2 is kept. Each phase then subtracts its one remaining offset, 20 - 12 = 8 and 15 - 7 = 8.
    m.generator.SetExcludedOffsetZone({0, 2});
    m.Merge(false);
    // Phase 0 keeps only its second offset (12), phase 1 likewise (7).
    EXPECT_EQ(m.Record().SummedSamples, (std::vector<float>{8, 8, 18, 18, 28, 28}));
}

TEST(MergeAcquisition, IdenticalOffsetsAreAnError)
{
    MergedTrace m;
    // The phases still differ from each other, 10 against 5. What is missing is any spread within
    // a phase, so the offsets are all zero once the phase means are removed.
    const std::vector<ULONG> flat = {10, 10, 20, 30, 40, 50, 5, 5, 15, 25, 35, 45};
    EXPECT_EQ(FailureOf([&] { m.Merge(false, flat); }), engine_error::kIdenticalOffsets);
}

TEST(MergeAcquisition, TooFewRawValuesAreRefusedBeforeAnyRead)
{
    MergedTrace m;
    // Two phases of 2 + 4 values need 12 raw values; this passes 11.
    const std::vector<ULONG> shortRaw(kRaw.begin(), kRaw.end() - 1);
    EXPECT_EQ(FailureOf([&] { m.Merge(false, shortRaw); }), E_INVALIDARG);
    // A record is in the trace even after the refusal, so the record count does not tell whether
    // any data was merged.
    EXPECT_EQ(m.trace.AcquisitionDataCount(), 1u);
}

TEST(MergeAcquisition, AcquisitionOfAnotherLengthOnlyRestartsTheSum)
{
    MergedTrace m;
    m.Merge(false);
    // Five trace samples per phase, the last again the added one. Phase 0 gives 9, 19, 29, 49 and
    // an added 39, and phase 1 the same, so the record would hold eight samples instead of six.
    const std::vector<ULONG> longer = {10, 12, 20, 30, 40, 60, 50, 5, 7, 15, 25, 35, 55, 45};
    const auto merge = [&](bool restart) {
        m.generator.MergeAcquisition(TwoPhaseAcquisition(), longer, kOffsetCount, kTraceCount + 1, restart, m.trace);
    };
    EXPECT_EQ(FailureOf([&] { merge(false); }), E_INVALIDARG);
    // The refused merge must leave the earlier sums at their old length.
    EXPECT_EQ(m.Record().SummedSamples.size(), 6u);
    merge(true);
    EXPECT_EQ(m.Record().SummedSamples, (std::vector<float>{9, 9, 19, 19, 29, 29, 49, 49}));
}

TEST(MergeAcquisition, NewLowGainRecordIsPreNormalisedToTheNormalGain)
{
    MergedTrace m;
    CAcquisitionData normal = TwoPhaseAcquisition(kNormalGain);
    normal.TypicalApdGain = 10.0;
    normal.TypicalAnalogGain = 20.0;
    CAcquisitionData low = TwoPhaseAcquisition(kLowGain);
    low.TypicalAnalogGain = 10.0;
    m.generator.MergeAcquisition(normal, kRaw, kOffsetCount, kTraceCount, true, m.trace);
    // This merge restarts the sum too, yet the normal record stays: the low gain gets a record of
    // its own.
    m.generator.MergeAcquisition(low, kRaw, kOffsetCount, kTraceCount, true, m.trace);
    // An ASSERT, because the next line dereferences the pointer.
    ASSERT_NE(m.trace.FindAcquisitionData(kLowGain), nullptr);
    EXPECT_DOUBLE_EQ(m.trace.FindAcquisitionData(kLowGain)->NormalizationGainAppliedForStitch, 1e4);
    EXPECT_DOUBLE_EQ(m.trace.FindAcquisitionData(kNormalGain)->NormalizationGainAppliedForStitch, 1.0);
}

// Times are in seconds: psd and ttoc are the record's sampling delay and connector time, and the
// last three fields are the expected grid.
struct GridCase {
    const char* name;
    double psd, ttoc, origin;
    double first, last, shift;
};

class TraceGridTest : public testing::TestWithParam<GridCase> {};

TEST_P(TraceGridTest, FirstSampleAtOrAfterHalfASampleBeforeTheOrigin)
{
    const GridCase& c = GetParam();
    CTraceData trace;
    CAcquisitionData& r = DrawnRecord(trace, kNormalGain, Constant(100, 1.0f));
    r.PulseSamplingDelay = c.psd;
    r.TimeToOutputConnector = c.ttoc;
    const TraceGrid grid = ComputeTraceGrid(r, c.origin);
    EXPECT_NEAR(grid.first, c.first, 1e-15);
    EXPECT_NEAR(grid.last, c.last, 1e-15);
    EXPECT_NEAR(grid.shift, c.shift, 1e-15);
}

// With samples every 10 ns, an origin of 123 ns accepts samples from 118 ns on, so the grid starts
// at 120 ns and its shift is -3 ns. For 105.1 ns the limit is 100.1 ns, which just misses the
// sample at 100 ns; the grid starts at 110 ns with a shift of 4.9 ns.
INSTANTIATE_TEST_SUITE_P(Grids, TraceGridTest,
    testing::Values(GridCase{"RecordStartingBeforeTheConnector", 1e-6, 0.5e-6, 0.0, 0.0, 1.5e-6, 0.0},
        GridCase{"OriginBetweenSamples", 0.0, 0.0, 0.123e-6, 0.12e-6, 1.0e-6, -0.003e-6},
        GridCase{"OriginJustPastHalfASample", 0.0, 0.0, 0.1051e-6, 0.11e-6, 1.0e-6, 0.0049e-6}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PrepareRecord, UnfilteredRecordIsItsSumsTimesTheSampleScale)
{
    CTraceData trace;
    CAcquisitionData& r = DrawnRecord(trace, kLowGain, {1, 2, 3});
    r.SummedOffsetSamples = {-1, 1};
    // The scale is two to the exponent over the number of averages, here 8 / 2 = 4. Offsets are
    // scaled by the same factor as the samples.
    r.NormalizationExponent = 3;
    r.NumberOfAverages = 2;
    CTraceGenerator g;
    g.PrepareRecord(r, trace, true);
    EXPECT_EQ(g.Samples(kLowGain), (std::vector<float>{4, 8, 12}));
    EXPECT_EQ(g.Offsets(kLowGain), (std::vector<float>{-4, 4}));
}

TEST(PrepareRecord, RecordOfAnotherMeasurementIsNotFound)
{
    CTraceData trace;
    DrawnRecord(trace, kNormalGain, {1, 2, 3});
    // This record is not part of the trace, and the trace holds no record of its gain mode.
    CAcquisitionData sought;
    sought.GainMode = kHighGain;
    CTraceGenerator g;
    EXPECT_EQ(FailureOf([&] { g.PrepareRecord(sought, trace, false); }), engine_error::kAcquisitionDataNotFound);
}

TEST(PrepareRecord, BandwidthsOneHertzApartGetNoTransition)
{
    // Despite its name this is a sawtooth that repeats every seven samples, about 14 MHz at 10 ns
    // spacing. That lies above the 5 MHz filters, so filtering really changes the samples.
    std::vector<float> ramp(400);
    for (size_t i = 0; i < ramp.size(); ++i)
        ramp[i] = 1e6f / static_cast<float>(1 + i % 7);
    const auto filtered = [&](double lowBandwidth) {
        CTraceData trace;
        CAcquisitionData& r = DrawnRecord(trace, kLowGain, ramp);
        r.SummedOffsetSamples = {-1, 1, -1, 1};
        r.HighBandwidthFilter = 5e6;
        r.LowBandwidthFilter = lowBandwidth;
        CTraceGenerator g;
        g.PrepareRecord(r, trace, false);
        return g.Samples(kLowGain);
    };
    // Compared exactly: any blend between two filter results would show up as a difference.
    EXPECT_EQ(filtered(5e6 + 1.0), filtered(5e6));
}

TEST(SampleOperations, InterleavingTurnsPhaseBlocksIntoTimeOrder)
{
    const std::array<ULONG, 6> source = {1, 2, 3, 4, 5, 6};
    std::array<ULONG, 6> destination{};
    // Sample i of phase p lands at 2 * i + p, so the blocks 1, 2, 3 and 4, 5, 6 alternate.
    InterleaveSubSamples(source.data(), destination.data(), 6, 2, 1);
    EXPECT_EQ(destination, (std::array<ULONG, 6>{1, 4, 2, 5, 3, 6}));
}

TEST(SampleOperations, RmsAndMeanOfEmptyOrSilentSamplesAreZero)
{
    const std::vector<float> zeros(4, 0.0f), values = {3, -3, 3, -3};
    // A count of zero must give 0 and not a division by zero, even with a valid pointer.
    EXPECT_EQ(RmsOf(0, values.data()), 0.0);
    EXPECT_EQ(RmsOf(4, zeros.data()), 0.0);
    EXPECT_DOUBLE_EQ(RmsOf(4, values.data()), 3.0);
    EXPECT_EQ(MeanOf(0, values.data()), 0.0);
    EXPECT_DOUBLE_EQ(MeanOf(4, values.data()), 0.0);
}

TEST(SampleOperations, NoiseAt98PercentIsTheLevelAtMostTwoPercentExceed)
{
    // 98 samples of magnitude 1 and two spikes: the level settles just above 1.
    std::vector<float> quiet(100, 1.0f);
    // Both spikes count by magnitude, and two in a hundred is exactly the share that may exceed
    // the level.
    quiet[10] = 50.0f;
    quiet[20] = -50.0f;
    const double low = NoiseAt98Percent(100, quiet.data());
    EXPECT_GE(low, 1.0);
    // The upper bound leaves room for two steps of the factor 1.023293, up to about 1.047.
    EXPECT_LT(low, 1.0 * 1.023293 * 1.023293);
    // Every sample far above 100: the level climbs past them.
    const std::vector<float> loud(100, 1000.0f);
    const double high = NoiseAt98Percent(100, loud.data());
    EXPECT_GE(high, 1000.0);
    EXPECT_LT(high, 1000.0 * 1.023293);
}

} // namespace
} // namespace module_orcad::tracegen_test
