// Composition of the 16-bit trace from drawn gain records: levels brought to the normal gain,
// parts in turn, saturation repair and the variants.

#include "TraceGenTestSupport.h"

#include "modules/ModuleOrcaD/engine/EngineErrors.h"
#include "modules/ModuleOrcaD/engine/RecordPositions.h"

#include <cmath>

namespace module_orcad::tracegen_test {
namespace {

// Falls 0.01 DUVE dB per sample from factor * 1e7, so 300 samples are 3 dB and 1000 samples 10 dB.
std::vector<float> Falling(size_t n, double factor = 1.0)
{
    std::vector<float> v(n);
    for (size_t i = 0; i < n; ++i)
        v[i] = static_cast<float>(factor * 1e7 * std::pow(10.0, -0.2 * 0.01 * static_cast<double>(i)));
    return v;
}

// Inverse of the trace code, which is 5 * 1024 times the decimal logarithm: code 5120 gives 10.
// The tests rely on a code surviving the trip through a float unchanged.
float FromCode(double code)
{
    return static_cast<float>(std::pow(10.0, code / 5120.0));
}

// Converts the half-open range from..to with the same function the composition uses. Comparing
// against it shows which samples were taken and at what scale, not whether the conversion itself
// is right.
std::vector<USHORT> CodesOf(const std::vector<float>& samples, size_t from, size_t to)
{
    std::vector<USHORT> codes;
    for (size_t i = from; i < to; ++i)
        codes.push_back(RatioToTraceLevelCode(samples[i]));
    return codes;
}

// Low gain over the first 300 samples, normal gain after; the low record's window lies inside
// its part.
struct LowAndNormal {
    CTraceData trace;
    CTraceGenerator generator;
    // Both pointers lead into the records of the trace above. The low one is taken before the
    // normal record is added and used afterwards, so it needs records to keep their address. A
    // copy of this struct would still point at the original's records.
    CAcquisitionData* low = nullptr;
    CAcquisitionData* normal = nullptr;

    explicit LowAndNormal(double normalOverLow)
    {
        low = &DrawnRecord(trace, kLowGain, Falling(1000));
        normal = &DrawnRecord(trace, kNormalGain, Falling(1000, normalOverLow));
        // The window covers samples 100 to 200 and the low gain's part ends at sample 300, so the
        // level ratio is taken inside the low part.
        low->StitchComputationStart = 1e-6;
        low->StitchComputationEnd = 2e-6;
        low->UsedPortionEnd = normal->UsedPortionStart = 3e-6;
        // Composition reads the samples held by the generator, so both records are prepared here,
        // without filtering.
        generator.PrepareRecord(*low, trace, true);
        generator.PrepareRecord(*normal, trace, true);
    }
};

struct LevelCase {
    const char* name;
    double ratio;
    double lowScale; // what the low samples and their applied gain are multiplied by
};

class LowLevelTest : public testing::TestWithParam<LevelCase> {};

TEST_P(LowLevelTest, RatiosCloseToOneStayOutOfTheSamples)
{
    // The normal gain is the reference: the low samples are multiplied by the ratio between the
    // levels. At 1.00005 the deviation of 0.00005 is below one ten-thousandth and is ignored; at
    // 1.01 the low part rises by 1 percent.
    LowAndNormal t(GetParam().ratio);
    t.generator.ComposeTrace(t.trace);
    const std::vector<float> low = Falling(1000, GetParam().lowScale);
    ASSERT_EQ(t.trace.Samples.size(), 1000u);
    EXPECT_NEAR(t.low->NormalizationGainAppliedForStitch, GetParam().lowScale, 1e-6);
    // A sample rescaled in single precision may round to the neighbouring code.
    const std::vector<USHORT> expectedLow = CodesOf(low, 0, 300);
    for (size_t i = 0; i < 300; ++i)
        ASSERT_NEAR(t.trace.Samples[i], expectedLow[i], 1) << i;
    const std::vector<USHORT> tail(t.trace.Samples.begin() + 300, t.trace.Samples.end());
    // Compared exactly, since the normal samples are not rescaled.
    EXPECT_EQ(tail, CodesOf(t.normal->SummedSamples, 300, 1000));
}

INSTANTIATE_TEST_SUITE_P(Ratios, LowLevelTest,
    testing::Values(LevelCase{"EqualLevels", 1.0, 1.0}, LevelCase{"WithinOneTenThousandth", 1.00005, 1.0},
        LevelCase{"OnePercentApart", 1.01, 1.01}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ComposeTrace, TraceFieldsComeFromTheFirstAndLastUsedGains)
{
    LowAndNormal t(1.0);
    t.normal->NormalizationExponent = 0;
    // With an exponent of 0 this noise of 100 becomes 5 * log10(100) = 10 dB. The normal gain is
    // used last and supplies the noise, while the injection and saturation come from the low gain
    // at the start.
    t.normal->LowBandwidthFilteredRawDataRmsNoise = 100.0;
    t.generator.ComposeTrace(t.trace);
    EXPECT_DOUBLE_EQ(t.trace.ExpectedInjection, GetLevelDbB(*t.low));
    EXPECT_DOUBLE_EQ(t.trace.SaturationLevel, GetLevelDbA(*t.low));
    EXPECT_DOUBLE_EQ(t.trace.RmsNoise, 10.0);
    EXPECT_DOUBLE_EQ(t.trace.SamplingPeriod, kSpacing);
    EXPECT_DOUBLE_EQ(t.trace.RangeEnd, t.normal->RangeEnd);
}

TEST(ComposeTrace, NoUsedPartGivesNoSamplesAndKeepsTheTraceFieldsButSaturation)
{
    CTraceData trace;
    CAcquisitionData& normal = DrawnRecord(trace, kNormalGain, Falling(100));
    // An empty portion is how a record is left out of the composition, although its samples are
    // prepared.
    normal.UsedPortionEnd = normal.UsedPortionStart;
    // Recognisable values, so that fields left alone can be told from fields written again. The
    // old samples below must go, and the saturation is still set.
    trace.RangeStart = 42.0;
    trace.RmsNoise = 7.0;
    trace.Samples.assign(5, 1);
    CTraceGenerator g;
    g.PrepareRecord(normal, trace, true);
    g.ComposeTrace(trace);
    EXPECT_TRUE(trace.Samples.empty());
    EXPECT_EQ(trace.RangeStart, 42.0);
    EXPECT_EQ(trace.RmsNoise, 7.0);
    EXPECT_DOUBLE_EQ(trace.SaturationLevel, 40.0);
}

TEST(FillTrace, LowCodeBelowOneAfterItsOffsetIsWrittenAsZero)
{
    CTraceData trace;
    CAcquisitionData& low = DrawnRecord(trace, kLowGain, {FromCode(100), FromCode(5120)});
    CTraceGenerator g;
    g.PrepareRecord(low, trace, true);
    // Two low samples with an offset of -200 codes: 5120 becomes 4920, and 100 would become -100.
    // Written to an unsigned 16-bit code, that would wrap to 65436, near the top of the scale,
    // hence the zero.
    g.FillTrace(trace, 2, 0, 0, {}, -200, 0);
    EXPECT_EQ(trace.Samples, (std::vector<USHORT>{0, 4920}));
}

// Normal codes of 40 dB, high codes of 10 dB; the join runs from normal index 8 to high index 14.
TEST(FillTrace, StraightJoinIsALineInCodesFromTheNormalToTheHighGain)
{
    CTraceData trace;
    CAcquisitionData& normal = DrawnRecord(trace, kNormalGain, Constant(20, FromCode(40960)));
    CAcquisitionData& high = DrawnRecord(trace, kHighGain, Constant(20, FromCode(10240)));
    normal.UsedPortionEnd = high.UsedPortionStart = 10 * kSpacing;
    CTraceGenerator g;
    g.PrepareRecord(normal, trace, true);
    g.PrepareRecord(high, trace, true);
    // The line drops from 40960 at index 8 to 10240 at index 14, which is 5120 codes per sample.
    // The high part starts at index 10, two steps down, so its first code is 30720.
    g.FillTrace(trace, 0, 10, 10, {8, 14, 2}, 0, 0);
    const std::vector<USHORT> join(trace.Samples.begin() + 10, trace.Samples.end());
    EXPECT_EQ(join, (std::vector<USHORT>{30720, 25600, 20480, 15360, 10240, 10240, 10240, 10240, 10240, 10240}));
    // The line replaces codes in the high part only. Index 9 lies on the line as well but keeps
    // the normal gain's code.
    EXPECT_EQ(trace.Samples[9], 40960);
}

// upper is the code already in the trace, lower the code the lower gain reads at the same sample.
struct RepairCase {
    const char* name;
    USHORT upper;
    USHORT lower;
    USHORT result;
};

class SaturationRepairTest : public testing::TestWithParam<RepairCase> {};

// The upper record saturates at 40 DUVE dB (40960 codes). A lower gain that reads above that
// shows the upper one clipped, even where its filter pulled the clipped stretch below 39 dB.
TEST_P(SaturationRepairTest, CodeTakesTheLowerGainWhereThatReadsAboveTheUpperSaturation)
{
    const RepairCase& c = GetParam();
    CTraceData trace;
    CAcquisitionData& normal = DrawnRecord(trace, kNormalGain, {FromCode(c.lower)});
    // The high sample itself has code 0, so the upper reading comes from the trace code set below.
    CAcquisitionData& high = DrawnRecord(trace, kHighGain, {1.0f});
    trace.Samples = {c.upper};
    CTraceGenerator g;
    g.RepairSaturation(trace, 0, 1, high, normal, normal.SummedSamples, 0);
    EXPECT_EQ(trace.Samples[0], c.result);
}

// The lower gain must read above both 40960 and the code in the trace. 45000 replaces even 39000,
// while 40800 is above the trace's 40500 but under the saturation, so 40500 stays.
INSTANTIATE_TEST_SUITE_P(Codes, SaturationRepairTest,
    testing::Values(RepairCase{"FilteredFarBelowSaturationTakesTheHigherLowerGainCode", 39000, 45000, 45000},
        RepairCase{"NearSaturationTakesTheHigherLowerGainCode", 40000, 45000, 45000},
        RepairCase{"LowerGainCodeBelowTheSaturationIsNotTaken", 40500, 40800, 40500},
        RepairCase{"LowerGainCodeBelowTheUpperIsNotTaken", 40000, 39990, 40000}),
    [](const auto& info) { return std::string(info.param.name); });

// The normal gain falls through the high gain's 30 dB saturation at sample 1000; the high gain,
// left out by an oscillating receiver, takes over from there.
TEST(ComposeWithForcedHighStitch, HighGainTakesOverWhereTheTraceFallsBelowItsSaturation)
{
    CTraceData trace;
    CAcquisitionData& normal = DrawnRecord(trace, kNormalGain, Falling(2000, 10.0));
    CAcquisitionData& high = DrawnRecord(trace, kHighGain, Falling(2000, 10.0));
    // 1e6 is 30 DUVE dB, or code 30720. Both records have the same levels, so the place of the
    // takeover depends on this saturation and not on a difference between the gains.
    high.SaturationLevelLinear = 1e6;
    CTraceGenerator g;
    g.SetForceHighStitch(true);
    g.PrepareRecord(normal, trace, true);
    g.PrepareRecord(high, trace, true);
    g.ComposeWithForcedHighStitch(trace);
    const double joined = high.UsedPortionStart / kSpacing;
    EXPECT_NEAR(joined, 1000.0, 1.0);
    EXPECT_DOUBLE_EQ(normal.UsedPortionEnd, high.UsedPortionStart);
    EXPECT_NEAR(high.UsedPortionEnd, 2000 * kSpacing, 1e-15);
    ASSERT_EQ(trace.Samples.size(), 2000u);
    // Rounded, because dividing the time by the spacing may land just under a whole number, and
    // cutting it off would pick the sample before the join.
    const auto at = static_cast<size_t>(std::lround(joined));
    EXPECT_LT(trace.Samples[at], 30720);
    EXPECT_GE(trace.Samples[at - 1], 30720);
}

TEST(ComposeInForcedGainMode, OnlyTheGainsRecordIsLeftAndComposed)
{
    CTraceData trace;
    // The factors 1, 2 and 4 set the gains about 1541 codes apart, so the composed codes show
    // which record they came from.
    DrawnRecord(trace, kLowGain, Falling(100));
    DrawnRecord(trace, kNormalGain, Falling(100, 2.0));
    DrawnRecord(trace, kHighGain, Falling(100, 4.0));
    CTraceGenerator g;
    // No record is prepared beforehand; the generator gets its samples from the record's sums. The
    // other records are removed from the trace, so references to them must not be used afterwards.
    g.ComposeInForcedGainMode(kNormalGain, trace);
    ASSERT_EQ(trace.AcquisitionDataCount(), 1u);
    EXPECT_EQ(trace.AcquisitionData(0).GainMode, kNormalGain);
    EXPECT_EQ(trace.Samples, CodesOf(Falling(100, 2.0), 0, 100));
}

TEST(ComposeInForcedGainMode, MissingGainIsAnError)
{
    CTraceData trace;
    DrawnRecord(trace, kLowGain, Falling(100));
    DrawnRecord(trace, kNormalGain, Falling(100));
    CTraceGenerator g;
    EXPECT_EQ(FailureOf([&] { g.ComposeInForcedGainMode(kHighGain, trace); }), engine_error::kAcquisitionDataNotFound);
}

// ratio is the normal level over the low level at the time the clone is composed.
struct CloneCase {
    const char* name;
    double ratio;
    bool takesReference;
};

class CloneTraceTest : public testing::TestWithParam<CloneCase> {};

TEST_P(CloneTraceTest, ReferenceWindowIsReusedOnlyWhenTheLevelsAgree)
{
    LowAndNormal t(1.0);
    t.generator.ComposeTrace(t.trace);
    // Shifts the low level in the generator's samples after the first composition; the record's
    // sums keep the old level.
    for (float& v : t.generator.Samples(kLowGain))
        v = static_cast<float>(v / GetParam().ratio);
    LowAndNormal reference(1.0);
    reference.low->StitchComputationStart = 1.5e-6;
    // Window and join differ from those of the trace itself, so the checks show whose positions
    // were used.
    reference.low->StitchComputationEnd = 2.5e-6;
    reference.low->UsedPortionEnd = reference.normal->UsedPortionStart = 4e-6;
    // Taken after the shift above, so a difference later comes from the clone composition.
    const std::vector<float> before = t.generator.Samples(kLowGain);
    t.generator.ComposeCloneTrace(reference.trace, t.trace);
    EXPECT_EQ(t.low->StitchComputationStart == 1.5e-6, GetParam().takesReference);
    EXPECT_EQ(t.normal->UsedPortionStart == 4e-6, GetParam().takesReference);
    // Taking the reference also rescales the low samples to the normal level. When the reference
    // is refused, the samples and the trace's own positions stay as they were.
    EXPECT_EQ(t.generator.Samples(kLowGain) == before, !GetParam().takesReference);
    EXPECT_EQ(t.trace.Samples.size(), 1000u);
}

INSTANTIATE_TEST_SUITE_P(Ratios, CloneTraceTest,
    testing::Values(CloneCase{"HalfAPercentApartTakesTheReference", 1.005, true},
        CloneCase{"OnePercentApartKeepsItsOwn", 0.99, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NormalizeInjection, ShiftMultipliesEveryLinearValueButNotTheCombinedCodes)
{
    // A shift of 0 dB must leave every value exactly as it was. A shift of 10 dB is a factor of
    // 10^(10 / 5) = 100.
    for (const double addDb : {0.0, 10.0}) {
        CTraceData trace;
        CAcquisitionData& r = DrawnRecord(trace, kNormalGain, {1.0f, 2.0f});
        r.SummedOffsetSamples = {3.0f};
        // The trigger level is an integer in the same linear scale, so it has to move with the
        // samples: 400 becomes 40000.
        GetAdcPatch(r).AdcPipelinePatchTriggerLevel = 400;
        trace.Samples = {7, 8};
        CTraceGenerator g;
        g.NormalizeInjection(trace, addDb);
        const float f = addDb == 0.0 ? 1.0f : 100.0f;
        EXPECT_EQ(r.SummedSamples, (std::vector<float>{f, 2.0f * f})) << addDb;
        EXPECT_EQ(r.SummedOffsetSamples, (std::vector<float>{3.0f * f})) << addDb;
        EXPECT_FLOAT_EQ(static_cast<float>(r.ExpectedInjectionLinear), 1e7f * f) << addDb;
        EXPECT_FLOAT_EQ(static_cast<float>(r.LowBandwidthFilteredRawDataRmsNoise), f) << addDb;
        EXPECT_EQ(r.AdcPatch.get()->AdcPipelinePatchTriggerLevel, static_cast<LONG>(400 * f)) << addDb;
        // The combined trace is not shifted by this call and still shows the old level afterwards.
        EXPECT_EQ(trace.Samples, (std::vector<USHORT>{7, 8})) << addDb;
    }
}

} // namespace
} // namespace module_orcad::tracegen_test
