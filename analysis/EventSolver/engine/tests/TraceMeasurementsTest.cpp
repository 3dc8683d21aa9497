// The measurement engine between sample indexes.

#include "analysis/EventSolver/engine/DuveTraceMeasurements.h"
#include "analysis/EventSolver/engine/tests/EngineTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace DuveSignalProcessing::testing {
namespace {

class TraceMeasurements : public ::testing::Test {
protected:
    void SetUp() override
    {
        // 30 dB falling 0.0002 dB per sample (0.2 dB/km), a 0.5 dB step at 500, a reflection peak at 800.
        FillRecord(m_Record, 1000, [](int i) {
            double level = 30.0 - 0.0002 * i - (i >= 500 ? 0.5 : 0.0);
            if (i >= 800 && i < 810)
                level += 10.0;
            return level;
        });
        m_Measurements.SetTrace(&m_Record);
        m_Measurements.SetCharacteristics(&m_Sections);
    }

    CTraceRecord m_Record;
    CPhysicalFiberSectionCharacteristicsList m_Sections = SingleModeSection();
    CDuveTraceMeasurements m_Measurements;
};

TEST_F(TraceMeasurements, OneSampleWindowIsFlatAtThatSample)
{
    EXPECT_NEAR(m_Measurements.GetFitLevel(100, 100, 100), 29.98, 1e-3);
    EXPECT_EQ(m_Measurements.GetLoss(100, 100), 0.0);
}

TEST_F(TraceMeasurements, AttenuationAndLossFollowTheFittedSlope)
{
    EXPECT_NEAR(m_Measurements.GetAttenuation(0, 400), 0.0002, 1e-5);
    EXPECT_NEAR(m_Measurements.GetLoss(0, 400), 0.08, 1e-3);
}

TEST_F(TraceMeasurements, SpliceLossIsTheStepBetweenTheExtendedLines)
{
    EXPECT_NEAR(m_Measurements.GetSpliceLoss(300, 495, 505, 700), 0.5, 0.01);
}

TEST_F(TraceMeasurements, SpliceLossWithAFlatExpectedSlopeIsTheDifferenceOfTheFirstLevels)
{
    // Both lines flat: the first fit's level at its first index less the second's at its own.
    const double loss = m_Measurements.GetSpliceLossWithSlope(300, 400, 600, 700, 0.0);
    const double first = m_Measurements.GetFitLevel(300, 400, 300);
    const double second = m_Measurements.GetFitLevel(600, 700, 600);
    EXPECT_NEAR(loss, first - second, 1e-9);
}

TEST_F(TraceMeasurements, ShortGapExtendsEachLineByHalfTheGap)
{
    // Gap 10 shorter than both windows: each line covers 5 samples of it, nothing is left over.
    const double loss = m_Measurements.GetSpliceLossWithSlope(300, 495, 505, 700, -0.0002);
    EXPECT_NEAR(loss, 0.5, 0.01);
}

TEST_F(TraceMeasurements, OrlOfAnEmptyRangeOrBelowTheNoiseMarginIsZero)
{
    EXPECT_EQ(m_Measurements.GetOrl(200, 200, 30.0), 0.0);
    EXPECT_EQ(m_Measurements.GetOrl(300, 200, 30.0), 0.0);
    EXPECT_EQ(m_Measurements.GetOrl(100, 200, m_Record.m_RmsNoise + 1.0), 0.0);
}

// Over a long stretch each level code's power is kept; the sum is the one taken sample by sample.
TEST(TraceMeasurementsOrl, LongStretchSumsThePowerOfEverySampleAboveTheNoise)
{
    CTraceRecord record;
    // A falling fibre with a ripple, so that codes repeat and vary, and a stretch in the noise.
    constexpr int kSamples = 40000;
    FillRecord(record, kSamples, [](int i) {
        return i < 36000 ? 30.0 - 0.0005 * i + 0.01 * std::sin(i * 0.37) : 4.0;
    });
    const auto sections = SingleModeSection();
    CDuveTraceMeasurements measurements;
    measurements.SetTrace(&record);
    measurements.SetCharacteristics(&sections);

    const int a = 1000;
    const double reference = 29.5;
    const double threshold = record.m_RmsNoise + 2.4;
    // The front connector's loss raises the reference (+0 when there is none).
    const double raised = reference + record.m_FrontEndConnectorLoss;
    double sum = 0.0;
    for (int i = a; i < kSamples; ++i) {
        const double level = record.Sample(i) / record.m_ScaleFactor;
        if (level > threshold)
            sum += std::pow(10.0, (level - raised) * 0.2);
    }
    sum = std::max(sum * record.m_SamplingPeriod * 1e9, 1.0);
    const double expected = -(GetBackscatterAt(record, sections, a) + 10.0 * std::log10(sum));
    EXPECT_EQ(measurements.GetOrl(a, kSamples, reference), expected);
}

// A module's trace: the normal gain (limit 35 dB, its reflections shown 4.5 dB weaker) covers every
// sample; where it clipped a peak the low gain (limit 45 dB, 5.5 dB weaker) stands in. The fibre
// ends in that peak, the trace in the noise after it.
class StandInGainOrl : public ::testing::Test {
protected:
    static constexpr int kSamples = 1000;
    static constexpr int kPeak = 800; // 10 samples, one 100 ns pulse
    static constexpr double kReference = 29.9;

    void SetUp() override
    {
        FillRecord(m_Record, kSamples, [](int i) {
            if (i >= kPeak + 10)
                return 2.0;
            return i >= kPeak ? 41.8 : 30.0 - 0.0002 * i;
        });
        CAcquisitionRecord& normal = m_Record.Acquisition(0);
        normal.SaturationLevelLinear = std::pow(10.0, 35.0 / 5.0);
        normal.FresnelCorrection = -4.5;
        CAcquisitionRecord& low = m_Record.AddAcquisition();
        low.m_GainMode = 0;
        low.BaseClockPeriod = kT;
        low.NumberOfAverages = 1;
        low.SaturationLevelLinear = std::pow(10.0, 45.0 / 5.0);
        low.FresnelCorrection = -5.5;
        m_Measurements.SetTrace(&m_Record);
        m_Measurements.SetCharacteristics(&m_Sections);
    }

    CTraceRecord m_Record;
    CPhysicalFiberSectionCharacteristicsList m_Sections = SingleModeSection();
    CDuveTraceMeasurements m_Measurements;
};

// The peak's light as the link returned it: 5.5 dB of reflectance (10·log) on each of its samples,
// 2.75 dB of trace level (5·log). The fibre the normal gain holds is summed as it is.
TEST_F(StandInGainOrl, TakesThePeakAtItsCorrectedLevel)
{
    double sum = 0.0;
    for (int i = 1; i < kSamples; ++i) {
        const double level = m_Record.Sample(i) / m_Record.m_ScaleFactor;
        if (level > m_Record.m_RmsNoise + 2.4)
            sum += std::pow(10.0, (level + (i >= kPeak ? 2.75 : 0.0) - kReference) * 0.2);
    }
    const double expected = -(GetBackscatterAt(m_Record, m_Sections, 1) + 10.0 * std::log10(sum * kT * 1e9));
    EXPECT_NEAR(m_Measurements.GetOrl(1, kSamples, kReference), expected, 1e-9);
}

// A range that stops inside the clipped peak reaches on to where the peak falls into the noise;
// one that stops on the fibre the covering gain holds stays where it is.
TEST_F(StandInGainOrl, ARangeEndInsideTheClippedPeakReachesItsFall)
{
    EXPECT_EQ(m_Measurements.ReflectionEnd(kPeak + 2), kPeak + 10);
    EXPECT_EQ(m_Measurements.ReflectionEnd(kPeak - 5), kPeak - 5);
    EXPECT_EQ(m_Measurements.ReflectionEnd(kPeak + 20), kPeak + 20);
}

TEST_F(TraceMeasurements, ReflectionNoHigherThanTheBackscatterHasNoReflectance)
{
    bool saturated = true;
    EXPECT_TRUE(std::isnan(m_Measurements.GetReflectance(300, 495, 510, saturated, -1)));
    EXPECT_FALSE(saturated);
}

TEST_F(TraceMeasurements, ReflectionAboveTheBackscatterIsNegativeAndFinite)
{
    bool saturated = true;
    const double reflectance = m_Measurements.GetReflectance(600, 799, 805, saturated, -1);
    EXPECT_TRUE(std::isfinite(reflectance));
    EXPECT_LE(reflectance, 0.0);
    EXPECT_FALSE(saturated);
}

TEST_F(TraceMeasurements, PeakAtTheSaturationLevelIsSaturated)
{
    m_Record.m_SaturationLevel = 38.0;
    bool saturated = false;
    m_Measurements.GetReflectance(600, 799, 805, saturated, -1);
    EXPECT_TRUE(saturated);
}

TEST_F(TraceMeasurements, BackscatterBeforeTheFirstSectionIsNotANumber)
{
    m_Sections.front().StartPosition = 1000.0;
    EXPECT_TRUE(std::isnan(GetBackscatterAt(m_Record, m_Sections, 10)));
    EXPECT_EQ(GetBackscatterAt(m_Record, m_Sections, 999), -81.866);
}

TEST_F(TraceMeasurements, IndexesOutsideTheTraceAreBroughtInside)
{
    EXPECT_TRUE(std::isfinite(m_Measurements.GetFitLevel(-50, 5000, 10)));
    EXPECT_TRUE(std::isfinite(m_Measurements.GetSpliceLoss(-10, -5, 2000, 3000)));
}

TEST(TraceMeasurementsUnbound, GiveNotANumberWithoutSections)
{
    CTraceRecord record;
    FillRecord(record, 200, [](int) { return 20.0; });
    const CPhysicalFiberSectionCharacteristicsList none;
    CDuveTraceMeasurements measurements;
    measurements.SetTrace(&record);
    measurements.SetCharacteristics(&none);
    EXPECT_TRUE(std::isnan(measurements.GetLoss(0, 100)));
    EXPECT_TRUE(std::isnan(measurements.GetSpliceLoss(0, 50, 60, 100)));
}

TEST(DistanceConversion, OriginIndexIsExactlyZeroMetres)
{
    const auto sections = SingleModeSection();
    const int origin = DistanceToIndex(sections, kT, 3, 12.34, 0.0);
    EXPECT_EQ(IndexToDistance(sections, kT, 3, 12.34, origin), 0.0);
    const double spacing = HalfGroupVelocity(sections) * kT;
    EXPECT_NEAR(IndexToDistance(sections, kT, 0, 0.0, 100), 100 * spacing, 1e-9);
    EXPECT_EQ(DistanceToIndex(sections, kT, 0, 0.0, 100.5 * spacing), 101);
}

} // namespace
} // namespace DuveSignalProcessing::testing

namespace DuveSignalProcessing::testing {
namespace {

TEST(TraceMeasurementsRebinding, SamplesReplacedWithAnotherLengthAreReadAfresh)
{
    CTraceRecord record;
    FillRecord(record, 100, [](int) { return 10.0; });
    const auto sections = SingleModeSection();
    CDuveTraceMeasurements measurements;
    measurements.SetTrace(&record);
    measurements.SetCharacteristics(&sections);
    EXPECT_NEAR(measurements.GetFitLevel(0, 99, 50), 10.0, 1e-3);
    auto& samples = record.GetSamples(100000);
    std::fill(samples.begin(), samples.end(), SampleOf(20.0));
    EXPECT_NEAR(measurements.GetFitLevel(90000, 99999, 95000), 20.0, 1e-3);
}

} // namespace
} // namespace DuveSignalProcessing::testing
