// The steps of the trace generation on acquisitions built here: the receiver oscillation that
// widens the high gain's filters, the converter glitches repaired, the phases' offsets removed,
// the high gain's tail fitted and removed, and the blend where the high gain takes over.

#include "analysis/EventSolver/engine/TraceGenerator.h"
#include "analysis/EventSolver/engine/TraceRecord.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace event_solver_test {
namespace {

using DuveSignalProcessing::CAcquisitionRecord;
using DuveSignalProcessing::CTraceGenerator;
using DuveSignalProcessing::CTraceRecord;

constexpr double kSpacing = 40e-9;

// One acquisition of gain mode with its summed samples; the normalisation factor is 2^exponent.
CAcquisitionRecord& addAcquisition(CTraceRecord& record, int gainMode, std::vector<float> summed, int exponent,
    double bandwidth = 1e9)
{
    // Tests keep the returned reference while they add the next acquisition and read it after
    // Generate, so the record must not move its acquisitions when it grows.
    CAcquisitionRecord& a = record.AddAcquisition();
    a.m_GainMode = gainMode;
    a.m_SummedOffsetSamples.assign(512, 0.0f);
    // RangeEnd takes the size before the next line moves the samples out; after the move the size
    // would be lost. For 4096 samples it is 163.84 µs.
    a.RangeEnd = static_cast<double>(summed.size()) * kSpacing;
    a.m_SummedSamples = std::move(summed);
    a.BaseClockPeriod = kSpacing;
    a.NumberOfAverages = 1;
    a.NormalizationExponent = exponent;
    a.NominalPulseWidth = 100e-9;
    a.NominalWavelength = 1550e-9;
    a.SaturationLevelLinear = 60000.0;
    a.ExpectedInjectionLinear = 50000.0;
    a.LowBandwidthFilteredRawDataRmsNoise = a.HighBandwidthFilteredRawDataRmsNoise = a.UnfilteredRawDataRmsNoise = 1.0;
    a.HighBandwidthFilter = a.LowBandwidthFilter = bandwidth;
    return a;
}

std::vector<float> noise(std::size_t n, double rms, unsigned seed)
{
    std::mt19937 random(seed);
    std::normal_distribution<double> normal(0.0, rms);
    std::vector<float> v(n);
    for (float& x : v)
        x = static_cast<float>(normal(random));
    return v;
}

// A previous trace (1/1024 dB) as the module left it: 40 dB falling to 30 dB, and, when rising,
// back up to 45 dB far out, as an oscillating receiver shows it.
void setPreviousTrace(CTraceRecord& record, bool rising)
{
    auto& s = record.GetSamples(2000);
    // 40960, 30720 and 46080 are 40, 30 and 45 dB times 1024. The rise starts at sample 1600, well
    // after the fall at 400.
    for (int i = 0; i < 2000; ++i)
        s[static_cast<std::size_t>(i)] = i < 400 ? 40960 : rising && i >= 1600 ? 46080 : 30720;
    record.m_SamplingPeriod = kSpacing;
    record.m_ExpectedInjection = 45.0;
    record.m_SaturationLevel = 60.0;
}

class OscillationCheck : public ::testing::TestWithParam<bool> { };

TEST_P(OscillationCheck, AnOscillatingReceiverWidensTheHighGainsFilters)
{
    const bool oscillating = GetParam();
    CTraceRecord record;
    setPreviousTrace(record, oscillating);
    CAcquisitionRecord& low = addAcquisition(record, 0, noise(4096, 1.0, 1), 16);
    // 1525.9 summed units times 2^16 is 1e8, and 5 log10(1e8) is 40 dB. The rising previous trace
    // comes back to 45 dB, above this limit; the other one stays at 30 dB.
    low.MaximumPowerBeforeOscillationLinear = 1e8 / 65536.0; // 40 dB
    CAcquisitionRecord& high = addAcquisition(record, 2, noise(4096, 1.0, 2), 8, 1e5);
    high.LowBandwidthFilter = 2e6;
    CTraceGenerator generator(record);
    ASSERT_EQ(generator.Generate(false, CTraceGenerator::LastStep::Normalize), 0);
    EXPECT_DOUBLE_EQ(high.HighBandwidthFilter, oscillating ? 4e5 : 1e5);
    EXPECT_DOUBLE_EQ(high.LowBandwidthFilter, 2e6) << "a filter already wider stays";
    EXPECT_DOUBLE_EQ(low.HighBandwidthFilter, 1e9) << "only the high gain's";
}

INSTANTIATE_TEST_SUITE_P(PreviousTrace, OscillationCheck, ::testing::Values(true, false),
    [](const auto& info) { return info.param ? "RisingAgainAfterAFall" : "FallingOnly"; });

// The previous trace is the rising one that widens the filters above; with gain mode 1 in place of
// 0, the high gain keeps its 1e5.
TEST(OscillationCheckRequirements, NeedsTheLowGain)
{
    CTraceRecord record;
    setPreviousTrace(record, true);
    addAcquisition(record, 1, noise(4096, 1.0, 1), 12);
    CAcquisitionRecord& high = addAcquisition(record, 2, noise(4096, 1.0, 2), 8, 1e5);
    CTraceGenerator generator(record);
    ASSERT_EQ(generator.Generate(false, CTraceGenerator::LastStep::Normalize), 0);
    EXPECT_DOUBLE_EQ(high.HighBandwidthFilter, 1e5);
}

// 5000 summed units with a converter glitch of +2000 at 3000 and a reflection eight times the level
// at 2000, five samples each.
std::vector<float> glitchedLevel()
{
    auto v = noise(4096, 1.0, 3);
    // Glitch and reflection are equally long, so length alone cannot tell them apart: the glitch
    // stands 0.73 dB above the level, the reflection 4.5 dB.
    for (std::size_t i = 0; i < v.size(); ++i)
        v[i] += i >= 3000 && i < 3005 ? 7000.0f : i >= 2000 && i < 2005 ? 40000.0f : 5000.0f;
    return v;
}

// Samples are stored in 1/1024 dB, where dB means 5 log10 of the linear value: 5000 summed units
// at exponent 0 read 18.49 dB.
double traceDb(const CTraceRecord& record, int i)
{
    return record.Sample(i) / 1024.0;
}

struct GlitchCase {
    const char* name;
    bool patch;
    bool skipFilter;
    bool repaired;
};

class GlitchRepair : public ::testing::TestWithParam<GlitchCase> { };

TEST_P(GlitchRepair, ASmallShortBumpIsTheLevelBeforeItAgain)
{
    CTraceRecord record;
    CAcquisitionRecord& a = addAcquisition(record, 1, glitchedLevel(), 0);
    a.m_SummedOffsetSamples = noise(512, 1.0, 4);
    if (GetParam().patch) {
        auto& patch = a.GetAdcPatch();
        // 40 ns is one sample of this acquisition. The trigger of 400 summed units lies far above
        // the noise of 1 and far below the glitch's jump of 2000, so the glitch exceeds it and the
        // noise does not.
        patch.AdcPipelinePatchDurationToApply = 40e-9;
        patch.AdcPipelinePatchTriggerLevel = 400;
    }
    CTraceGenerator generator(record);
    ASSERT_EQ(generator.Generate(GetParam().skipFilter, CTraceGenerator::LastStep::Normalize), 0);
    ASSERT_EQ(record.SampleCount(), 4096);
    const double level = 5.0 * std::log10(5000.0);
    for (int i = 3000; i < 3005; ++i)
        EXPECT_NEAR(traceDb(record, i), GetParam().repaired ? level : 5.0 * std::log10(7000.0), 0.05) << i;
    EXPECT_NEAR(traceDb(record, 2002), 5.0 * std::log10(40000.0), 0.05) << "a reflection is no glitch";
    EXPECT_NEAR(traceDb(record, 2500), level, 0.05);
    EXPECT_EQ(a.m_SummedSamples[3002], glitchedLevel()[3002]) << "the acquisition keeps what was measured";
}

INSTANTIATE_TEST_SUITE_P(Acquisitions, GlitchRepair,
    ::testing::Values(GlitchCase{"WithAPatchRecord", true, false, true},
        GlitchCase{"WithoutAPatchRecord", false, false, false}, GlitchCase{"SkippingTheFilter", true, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Two phases offset by -20 and -10 summed units; the laser's light raises the offsets of the middle
// fifth so that each phase's offsets sum to 0 (or, unbalanced, to 10).
CAcquisitionRecord& addTwoPhaseAcquisition(CTraceRecord& record, bool balanced)
{
    std::vector<float> samples(4096);
    // 180 and 190 are one true level of 200 with the phases' offsets of -20 and -10 in it; even
    // samples belong to one phase, odd samples to the other.
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = i % 2 == 0 ? 180.0f : 190.0f;
    CAcquisitionRecord& a = addAcquisition(record, 1, samples, 0);
    // The two phases interleave, so doubling the clock period keeps the samples 40 ns apart.
    a.BaseClockPeriod = 2.0 * kSpacing;
    a.NumberOfPhases = 2;
    a.m_SummedOffsetSamples.resize(500);
    for (std::size_t i = 0; i < 500; ++i) {
        const bool lit = i >= 200 && i < 300;
        // A phase has 250 offsets, 50 of them lit. Even: 50 × 80 - 200 × 20 = 0; odd: 50 × 40 -
        // 200 × 10 = 0.
        a.m_SummedOffsetSamples[i] = i % 2 == 0 ? (lit ? 80.0f : -20.0f) : (lit ? 40.0f : -10.0f);
    }
    if (!balanced)
        a.m_SummedOffsetSamples[0] += 10.0f;
    a.m_SummedAddedEPSamples.assign(8, 0.0f);
    return a;
}

class PhaseOffsets : public ::testing::TestWithParam<bool> { };

TEST_P(PhaseOffsets, EachPhaseLosesItsOffsetOutsideTheLitZone)
{
    const bool balanced = GetParam();
    CTraceRecord record;
    CAcquisitionRecord& a = addTwoPhaseAcquisition(record, balanced);
    CTraceGenerator generator(record);
    ASSERT_EQ(generator.Generate(false, CTraceGenerator::LastStep::Normalize), 0);
    EXPECT_EQ(a.ExcludedOffsetZoneStart, 200);
    EXPECT_EQ(a.ExcludedOffsetZoneEnd, 400) << "the brightest fifth and the one after";
    // Outside the zone the offsets are -20 and -10 in equal number, so they deviate by 5 from
    // their mean of -15. The phase difference counts as noise here; with it removed the spread
    // would be 0. Unbalanced, one -20 becomes -10, hence the wider tolerance.
    EXPECT_NEAR(a.LowBandwidthFilteredRawDataRmsNoise, 5.0, balanced ? 1e-9 : 1.0) << "the offsets' spread outside it";
    if (balanced) {
        EXPECT_NEAR(traceDb(record, 1000), 5.0 * std::log10(200.0), 0.01);
        EXPECT_NEAR(traceDb(record, 1001), 5.0 * std::log10(200.0), 0.01);
        EXPECT_FLOAT_EQ(a.m_SummedAddedEPSamples[0], 20.0f);
        EXPECT_FLOAT_EQ(a.m_SummedAddedEPSamples[1], 10.0f);
    } else {
        EXPECT_NEAR(traceDb(record, 1000), 5.0 * std::log10(180.0), 0.01) << "offsets that do not sum to 0 are kept";
        EXPECT_FLOAT_EQ(a.m_SummedAddedEPSamples[0], 0.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(OffsetRecords, PhaseOffsets, ::testing::Values(true, false),
    [](const auto& info) { return info.param ? "SummingToZero" : "NotSummingToZero"; });

// The receiver's tail: 8.49 dB (50 summed units) at the first sample, falling 5e-5 dB a sample.
constexpr double kTailOrdinate = 8.4949;
constexpr double kTailSlope = -5e-5;

double tailAt(int i)
{
    // This inverts 5 log10. The slope takes the tail from 50 units to 45.5 at sample 4096 and 23.9
    // at sample 32096, so it is still well above the noise of 1 at the end of the recorded
    // samples.
    return std::pow(10.0, (i * kTailSlope + kTailOrdinate) * 0.2);
}

// A high gain whose fibre (300 summed units) ends at sample 1000, with or without the tail under
// it and under the 28000 repetition-rate samples after it.
CAcquisitionRecord& addTailedHighGain(CTraceRecord& record, bool tailed, bool withRecord)
{
    auto work = noise(4096, 1.0, 5);
    for (int i = 0; i < 4096; ++i)
        work[static_cast<std::size_t>(i)] += static_cast<float>((i < 1000 ? 300.0 : 0.0) + (tailed ? tailAt(i) : 0.0));
    CAcquisitionRecord& a = addAcquisition(record, 2, work, 0);
    a.m_SummedAddedEPSamples = noise(28000, 1.0, 6);
    // These samples continue the first 4096 without a gap, so the tail is evaluated at 4096 + i;
    // starting again at 0 would put a step into the curve to be fitted.
    for (int i = 0; i < 28000; ++i)
        a.m_SummedAddedEPSamples[static_cast<std::size_t>(i)] += static_cast<float>(tailed ? tailAt(4096 + i) : 0.0);
    a.RepetitionPeriod = 1e-2; // the next pulse far beyond the tail
    // Called for its effect: it gives the acquisition a correction record, without which the tail
    // is left in.
    if (withRecord)
        a.GetTailingCorrection();
    return a;
}

TEST(TailingCorrection, TheFittedTailLeavesTheHighGainAndGoesIntoItsRecord)
{
    CTraceRecord record;
    CAcquisitionRecord& a = addTailedHighGain(record, true, true);
    CTraceGenerator generator(record);
    ASSERT_EQ(generator.Generate(false, CTraceGenerator::LastStep::Normalize), 0);
    ASSERT_TRUE(a.m_TailingCorrection);
    // The slope is negative, so the minus sign makes the 10 % tolerance positive.
    EXPECT_NEAR(a.m_TailingCorrection->SlopeCorrection, kTailSlope, 0.1 * -kTailSlope);
    EXPECT_NEAR(a.m_TailingCorrection->OrdinateCorrection, kTailOrdinate, 0.3);
    EXPECT_DOUBLE_EQ(a.m_TailingCorrection->OffsetCorrection, 0.0) << "the tail is gone by the next pulse";
    EXPECT_NEAR(traceDb(record, 500), 5.0 * std::log10(300.0), 0.05) << "the fibre without the tail's 0.33 dB";
}

struct UntailedCase {
    const char* name;
    bool tailed;
    bool withRecord;
};

class TailingCorrectionKept : public ::testing::TestWithParam<UntailedCase> { };

// There are two separate reasons to remove nothing: a tail but no record, or a record but no tail
// to fit. The generation does not create a missing record, and an unused one keeps exact zeros.
TEST_P(TailingCorrectionKept, NothingIsRemoved)
{
    CTraceRecord record;
    CAcquisitionRecord& a = addTailedHighGain(record, GetParam().tailed, GetParam().withRecord);
    CTraceGenerator generator(record);
    ASSERT_EQ(generator.Generate(false, CTraceGenerator::LastStep::Normalize), 0);
    EXPECT_EQ(static_cast<bool>(a.m_TailingCorrection), GetParam().withRecord);
    if (a.m_TailingCorrection) {
        EXPECT_EQ(a.m_TailingCorrection->SlopeCorrection, 0.0);
        EXPECT_EQ(a.m_TailingCorrection->OrdinateCorrection, 0.0);
        EXPECT_EQ(a.m_TailingCorrection->OffsetCorrection, 0.0);
    }
    // With the tail left in, sample 500 is 300 + 49.4 = 349.4 units, or 12.72 dB; without a tail
    // it is 300 units, or 12.39 dB.
    const double fibre = 300.0 + (GetParam().tailed ? tailAt(500) : 0.0);
    EXPECT_NEAR(traceDb(record, 500), 5.0 * std::log10(fibre), 0.05);
}

INSTANTIATE_TEST_SUITE_P(HighGains, TailingCorrectionKept,
    ::testing::Values(UntailedCase{"WithoutATailingRecord", true, false},
        UntailedCase{"WithoutATail", false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A fibre falling 0.002 dB a sample from 1.5e8 with a 17 dB loss after sample 1999: before it the
// high gain is clipped, after it the normal gain is within 8 dB of its noise, so no stretch shows
// both valid.
double junctionTruth(int i)
{
    // In dB this is 40.88 at the start, 36.88 at sample 1999 and 19.88 at sample 2000. The high
    // gain clips at 35.93 dB (60000 × 256), and the normal gain's noise lies at 13.06 dB (0.1 ×
    // 4096), 6.8 dB below the signal after the fall.
    return 1.5e8 * std::pow(10.0, -0.2 * 0.002 * i) * (i >= 2000 ? std::pow(10.0, -0.2 * 17.0) : 1.0);
}

CAcquisitionRecord& addClippedGain(CTraceRecord& record, int gainMode, int exponent)
{
    std::vector<float> summed(4096);
    // The clipping value of 60000 must match the SaturationLevelLinear that addAcquisition sets,
    // so that clipped samples sit exactly at the level the record gives as saturated.
    for (int i = 0; i < 4096; ++i)
        summed[static_cast<std::size_t>(i)] =
            static_cast<float>(std::min(60000.0, junctionTruth(i) / std::exp2(exponent)));
    CAcquisitionRecord& a = addAcquisition(record, gainMode, summed, exponent);
    a.LowBandwidthFilteredRawDataRmsNoise = a.HighBandwidthFilteredRawDataRmsNoise = 0.1;
    return a;
}

TEST(GainJunction, TheHighGainTakesOverAtTheFallWhereNoStretchShowsBothValid)
{
    CTraceRecord record;
    addClippedGain(record, 1, 12);
    CAcquisitionRecord& high = addClippedGain(record, 2, 8);
    CTraceGenerator generator(record);
    ASSERT_EQ(generator.Generate(false, CTraceGenerator::LastStep::Normalize), 0);
    EXPECT_NEAR(high.UsedPortionStart / kSpacing, 1999.0, 1.0) << "at the top of the fall";
    EXPECT_DOUBLE_EQ(high.UsedPortionEnd, high.RangeEnd) << "and to the end";
    ASSERT_EQ(record.SampleCount(), 4096);
    for (int i : {10, 1000, 1998, 2001, 3000, 4000})
        EXPECT_NEAR(traceDb(record, i), 5.0 * std::log10(junctionTruth(i)), 0.05) << i;
}

// Normal and high gain of a flat 1e5 that both show validly; the previous trace's first two pulse
// widths at a level (1/1024 dB).
class HighGainFromStart : public ::testing::TestWithParam<int> { };

TEST_P(HighGainFromStart, APreviousTraceBelowBothLimitsTakesTheHighGainAlone)
{
    const int previousLevel = GetParam();
    CTraceRecord record;
    // The record's sample buffer holds the previous trace going in and the new trace coming out:
    // 100 samples before, 4096 after. `previous` must therefore not be used once Generate has run.
    auto& previous = record.GetSamples(100);
    std::fill(previous.begin(), previous.end(), static_cast<std::uint16_t>(previousLevel));
    record.m_SamplingPeriod = kSpacing;
    // Both gains hold the same level: 24.41 units × 4096 and 390.6 units × 256 are 1e5, or 25 dB.
    // The final trace reads 25 dB whichever gain supplies it.
    CAcquisitionRecord& normal = addAcquisition(record, 1, std::vector<float>(4096, 1e5f / 4096.0f), 12);
    CAcquisitionRecord& high = addAcquisition(record, 2, std::vector<float>(4096, 1e5f / 256.0f), 8);
    for (CAcquisitionRecord* a : {&normal, &high})
        a->LowBandwidthFilteredRawDataRmsNoise = a->HighBandwidthFilteredRawDataRmsNoise = 0.1;
    CTraceGenerator generator(record);
    ASSERT_EQ(generator.Generate(false, CTraceGenerator::LastStep::Normalize), 0);
    // The high gain saturates at 35.93 dB, the normal gain's injection lies at 41.52 dB.
    const bool highAlone = previousLevel <= 35 * 1024;
    EXPECT_EQ(high.UsedPortionStart == high.RangeStart, highAlone);
    EXPECT_EQ(normal.UsedPortionEnd == normal.UsedPortionStart, highAlone);
    EXPECT_EQ(record.SampleCount(), 4096);
    EXPECT_NEAR(traceDb(record, 1000), 25.0, 0.01);
}

// 35 and 37 dB stand on either side of the high gain's saturation at 35.93 dB, so the two cases
// bracket the decision.
INSTANTIATE_TEST_SUITE_P(PreviousTraces, HighGainFromStart, ::testing::Values(10 * 1024, 35 * 1024, 37 * 1024),
    [](const auto& info) { return "At" + std::to_string(info.param / 1024) + "dB"; });

TEST(InjectionNormalisation, ScalingByDecibelsMultipliesTheLinearValues)
{
    CTraceRecord record;
    CAcquisitionRecord& a = addAcquisition(record, 1, std::vector<float>(8, 3.0f), 12);
    a.GetAdcPatch().AdcPipelinePatchTriggerLevel = 400;
    CTraceGenerator generator(record);
    generator.ScaleAcquisitions(0.0);
    EXPECT_EQ(a.m_SummedSamples[0], 3.0f);
    EXPECT_EQ(a.SaturationLevelLinear, 60000.0);
    // The factor is 10^(0.2 × 5) = 10. Samples, saturation, noise and patch trigger are all in
    // summed units, so they must scale together to stay comparable.
    generator.ScaleAcquisitions(5.0); // 5 dB here is a factor of 10
    EXPECT_FLOAT_EQ(a.m_SummedSamples[0], 30.0f);
    EXPECT_DOUBLE_EQ(a.SaturationLevelLinear, 600000.0);
    EXPECT_DOUBLE_EQ(a.LowBandwidthFilteredRawDataRmsNoise, 10.0);
    EXPECT_EQ(a.m_AdcPatch->AdcPipelinePatchTriggerLevel, 4000);
    // 10^(0.2 × 3.0103) is 4, or 2^2, so the exponent goes from 12 to 14. The exponent carries the
    // whole change, and the samples still hold the 30 from the scaling before.
    generator.AddNormalizationExponent(3.0103); // a factor of 4
    EXPECT_NEAR(a.NormalizationExponent, 14.0, 1e-4);
    EXPECT_FLOAT_EQ(a.m_SummedSamples[0], 30.0f) << "the samples stay";
}

} // namespace
} // namespace event_solver_test
