// The legacy trace and its measurements: scales, acquisition classes, noise floors, the end of
// the analysed range, line fits, losses, reflectances, the launch level and the statistics.

#include "analysis/EventSolver/engine/LegacyStatistics.h"
#include "analysis/EventSolver/engine/MultimodeFamilyCalibration.h"
#include "analysis/EventSolver/engine/TraceLayerForOldAnalysis.h"
#include "analysis/EventSolver/engine/tests/LegacyTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace DuveLegacyAnalysis::testing {
namespace {

// Checks the measuring layers from the bottom up: first the trace with its scales, noise floors
// and calibration classes, then the search for the end of the analysed range, then fits, losses,
// reflectances and the launch level, and last the statistics functions. The trace tests attach a
// parameter record and, where needed, samples or computed scales before they read a value. The
// later ones use a bench on a synthetic trace, whose known level, slope, steps and peaks give the
// expected numbers by hand. Stored samples are codes of 1/1024 dB, so most measured values are
// compared with a tolerance.
TEST(LegacyTrace, DerivesItsScalesFromGroupIndexHelixAndPeriod)
{
    AnalysisParameters p = OlderFamilyParameters(1000);
    p.SetSamplingPeriod(1e-8f);
    COTDRTrace trace;
    trace.SetParameters(&p);
    trace.SetGroupIndex(1.4677);
    trace.ComputeScales();
    // Light goes out and back, so one sample covers c · period / (2 · group index): 2.998 m /
    // 2.9354 = 1.0213 m. A kilometre then holds 979 whole samples.
    EXPECT_NEAR(trace.SampleSpacing(), 1.0213, 5e-5);
    EXPECT_EQ(trace.SamplesPerKm(), 979);
    EXPECT_EQ(trace.SamplesPer50ns(), 5);
    EXPECT_EQ(trace.PulseSamples(), 10) << "100 ns";
}

struct BackscatterCase {
    float wavelength;
    double backscatter;
};

// 1300 nm and 1310 nm are different cases although only 10 nm apart: 1300 shares the value of
// 1550.
const BackscatterCase kBackscatters[] = {{1310.0f, -79.47}, {1300.0f, -81.9}, {1550.0f, -81.9}, {1625.0f, -82.64}};

TEST(LegacyTrace, TakesTheBackscatterOfItsWavelength)
{
    for (const auto& c : kBackscatters) {
        AnalysisParameters p = OlderFamilyParameters(1000);
        p.SetWavelength(c.wavelength);
        COTDRTrace trace;
        trace.SetParameters(&p);
        trace.ComputeScales();
        EXPECT_DOUBLE_EQ(trace.GetBackscatter(), c.backscatter) << c.wavelength << " nm";
        // The level is 10·log10 of the pulse in ns plus the backscatter value: 100 ns adds 20 dB,
        // so 1310 nm gives 20 - 79.47 = -59.47 dB.
        EXPECT_NEAR(trace.GetBackscatterLevel(100.0), 20.0 + c.backscatter, 1e-12);
    }
}

TEST(LegacyTrace, HasNoBackscatterLevelWithoutAPulse)
{
    COTDRTrace trace;
    // The logarithm of zero is minus infinity, not NaN, so a zero pulse needs its own check before
    // the formula.
    EXPECT_TRUE(std::isnan(trace.GetBackscatterLevel(0.0)));
    EXPECT_TRUE(std::isnan(trace.GetBackscatterLevel(-10.0)));
}

TEST(LegacyTrace, FindsTheLastOfEqualExtremesAndNothingOutside)
{
    AnalysisParameters p = OlderFamilyParameters(10);
    COTDRTrace trace;
    trace.SetParameters(&p);
    trace.SetSamples(std::vector<std::uint16_t>(10, 1000));
    EXPECT_EQ(trace.FindMaximum(2, 7), 7) << "a flat range: its last index";
    EXPECT_EQ(trace.FindMinimum(2, 7), 7);
    // Zero is also a valid index, so a caller cannot tell a refused range from an extreme at the
    // first sample and has to check the range itself.
    EXPECT_EQ(trace.FindMaximum(5, 5), 0) << "an empty range";
    EXPECT_EQ(trace.FindMaximum(5, 10), 0) << "past the last sample";
    EXPECT_EQ(trace.FindMaximum(-1, 5), 0) << "before the first sample";
}

// The powers are kept per stored code: a second reference, and a second set of samples, must get
// their own, never the first one's.
TEST(LegacyTrace, PowerAboveAReferenceIsTheLevelsOwnForEveryReferenceAndSamples)
{
    AnalysisParameters p = OlderFamilyParameters(4);
    COTDRTrace trace;
    trace.SetParameters(&p);
    // A code divided by 1024 is a level in dB: 30720 is 30 dB and 20480 is 20 dB. Above a
    // reference of 30 dB they give 1 and 10^-2.
    const auto expected = [](std::uint16_t code, double reference) { return std::pow(10.0, 0.2 * (code / 1024.0 - reference)); };
    // Code 30720 occurs twice, so the second read can come from a kept power, and code 0 covers
    // the lowest level.
    const std::vector<std::uint16_t> first {30720, 20480, 30720, 0};
    const std::vector<std::uint16_t> second {10240, 30720, 51200, 20480};
    trace.SetSamples(first);
    // Going back to 30 after 25 shows that the powers kept for 25 are not handed out for the old
    // reference: code 30720 must give 1, then 10, then 1 again.
    for (const double reference : {30.0, 25.0, 30.0}) {
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(trace.PowerAbove(i, reference), expected(first[i], reference)) << i << " above " << reference;
    }
    // Codes 30720 and 20480 return at other indexes, next to two new ones, so powers tied to the
    // position instead of the code would fail.
    trace.SetSamples(second);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(trace.PowerAbove(i, 30.0), expected(second[i], 30.0)) << i << " of the second samples";
}

struct ClassCase {
    int model;
    float pulse;
    int highGainStart;
    int index;
    int expected;
    const char* why;
};

// Model, pulse and gain segment decide together. A high-gain start of 0 means no such segment;
// with a start of 200, index 300 lies inside it. The same class can come from different routes: 33
// is 1 us without high gain but also 100 ns within it.
const ClassCase kClasses[] = {
    {142, 100.0f, 0, 50, 51, "models 138 to 143: class 51"},
    {120, 100.0f, 0, 50, 50, "100 ns without high gain: 50"},
    {120, 1000.0f, 0, 50, 33, "1 us without high gain: 33"},
    {120, 500.0f, 0, 50, 17, "a pulse of no group: 17"},
    {120, 100.0f, 200, 300, 33, "100 ns in the high-gain segment: 33"},
    {120, 30.0f, 200, 300, 0, "30 ns in the high-gain segment: 0"},
    {146, 100.0f, 200, 300, 50, "models 144 to 149 in the high-gain segment: 50"},
    {146, 100.0f, 0, 50, 51, "models 144 to 149 otherwise: 51"},
    {110, 100.0f, 200, 300, 50, "models 109 to 111 have no high-gain classes"},
};

TEST(LegacyTrace, ChoosesTheCalibrationClassOfEachSample)
{
    for (const auto& c : kClasses) {
        AnalysisParameters p = OlderFamilyParameters(1000, c.model);
        p.SetPulseWidth(c.pulse);
        p.SetHighGainStartIndex(static_cast<std::uint16_t>(c.highGainStart));
        COTDRTrace trace;
        trace.SetParameters(&p);
        EXPECT_EQ(trace.GetAcquisitionClass(c.index), c.expected) << c.why;
    }
}

TEST(LegacyTrace, ReadsTheNoiseFloorOfTheGainSegmentOfASample)
{
    AnalysisParameters p = OlderFamilyParameters(1000);
    p.SetLowGainNoise(2.0f);
    p.SetNormalGainNoise(6.0f);
    p.SetHighGainNoise(1.0f);
    COTDRTrace trace;
    trace.SetParameters(&p);
    // No segment start is set yet, so the whole trace counts as normal gain.
    EXPECT_EQ(trace.GetNoiseFloor(10), 6.0) << "one segment: the normal-gain floor";
    // The trace sees these changes without another SetParameters call because it reads through the
    // pointer it was given; the record must live as long as the trace uses it.
    p.SetNormalGainStartIndex(100);
    p.SetHighGainStartIndex(500);
    // The expected floor is 0, not the low-gain noise of 2.0 set above.
    EXPECT_EQ(trace.GetNoiseFloor(10), 0.0) << "before the normal-gain segment";
    // Each segment includes its start index: 100 already has the normal-gain floor and 500 the
    // high-gain one.
    EXPECT_EQ(trace.GetNoiseFloor(100), 6.0);
    EXPECT_EQ(trace.GetNoiseFloor(500), 1.0);
}

TEST(LegacyTraceLayer, EndsWhereTheTraceReachesTheNoise)
{
    // Without the drop the line would still be at 35 - 3000 · 0.002 = 29 dB here, so the end found
    // comes from the drop and not from the slope.
    auto bench = MakeBench(SyntheticTrace(4000, 35.0, 0.002).End(3000, 3.0).Samples());
    CTraceLayerForOldAnalysis layer(bench->analysis.Trace());
    EXPECT_NEAR(layer.FindEndOfAnalysis(), 3000, 30);
}

TEST(LegacyTraceLayer, EndsAtTheLastSampleNearTheNoiseOfATraceThatNeverReachesIt)
{
    auto bench = MakeBench(SyntheticTrace(4000, 35.0, 0.002).Samples());
    CTraceLayerForOldAnalysis layer(bench->analysis.Trace());
    // At the last index the line is still near 27 dB. The answer is the last valid index, 3999,
    // not the sample count.
    EXPECT_EQ(layer.FindEndOfAnalysis(), 3999);
}

// A far fibre 1.6 dB over the noise with a dip to it, ending at 3000: the end threshold is the high
// gain's (the noise + 0.5 dB, which the dip reaches) only where a high-gain segment holds samples.
TEST(LegacyTraceLayer, TakesTheHighGainsEndThresholdOnlyFromASegmentInsideTheTrace)
{
    struct Case {
        int highGainStart;
        int end;
        const char* why;
    };
    const Case cases[] = {
        {0, 3000, "no high-gain segment"},
        {4000, 3000, "a high-gain segment starting past the last sample holds none"},
        {500, 2000, "a high-gain segment: the dip reaches its threshold"},
    };
    // A positive step lowers the trace and a negative one raises it, so the level is 9.6 dB, 8.0
    // dB between 2000 and 2020, then 9.6 dB again until 3000. Only the dip is below the high-gain
    // threshold of 8.0 + 0.5 = 8.5 dB.
    const auto samples = SyntheticTrace(4000, 9.6, 0.0).Step(2000, 1.6).Step(2020, -1.6).End(3000, 3.0).Samples();
    for (const auto& c : cases) {
        auto bench = MakeBench(samples, [&](AnalysisParameters& p) {
            p.SetHighGainNoise(8.0f);
            // The trace has indexes 0 to 3999, so a start of 4000 is the first value that leaves
            // the segment empty.
            p.SetHighGainStartIndex(static_cast<std::uint16_t>(c.highGainStart));
        });
        CTraceLayerForOldAnalysis layer(bench->analysis.Trace());
        EXPECT_NEAR(layer.FindEndOfAnalysis(), c.end, 30) << c.why;
    }
}

class LegacyMeasurements : public ::testing::Test {
protected:
    // A line from 35 dB falling 0.001 dB per sample, with a loss of 0.5 dB at sample 1000. Windows
    // that end before 1000 see a clean line, and those on both sides of it measure the step.
    void SetUp() override { m_Bench = MakeBench(SyntheticTrace(2000, 35.0, 0.001).Step(1000, 0.5).Samples()); }
    const CTraceMeasurements& M() const { return m_Bench->analysis; }

    std::unique_ptr<LegacyBench> m_Bench;
};

TEST_F(LegacyMeasurements, FitsALineInEveryForm)
{
    const SFitResult stored = M().FitStored(100, 400, 1);
    const SFitResult full = M().FitFull(100, 400);
    // The window ends at 999, the last sample before the step; one that crossed it would tilt the
    // slope.
    const SFitResult decimated = M().FitDecimated(0, 999, 2);
    // Slopes are negative for a falling trace, while the losses and attenuations measured further
    // down are positive for it.
    for (const SFitResult* fit : {&stored, &full, &decimated})
        EXPECT_NEAR(fit->slope, -0.001, 1e-5);
    EXPECT_NEAR(full.At(100, 100), 35.0 - 0.1, 1e-3) << "x = 1 at the window's first sample";
    EXPECT_NEAR(stored.intercept, full.intercept, 1e-3) << "the integer form equals the ordinary one to rounding";
    EXPECT_GT(stored.residual, 0.0) << "the integer form never reports a perfect line";
    // The window holds 1501 samples; taking every third one, 0, 3 and so on to 1500, leaves 501
    // points.
    EXPECT_EQ(M().Fit(0, 1500).points, 501) << "a long window is decimated to about 500 points";
}

TEST_F(LegacyMeasurements, MeasuresLossesAndAttenuations)
{
    EXPECT_EQ(M().GetLossBetween(500, 500), 0.0);
    EXPECT_NEAR(M().GetLossBetween(500, 503), M().Trace().Sample(500) - M().Trace().Sample(503), 1e-12)
        << "3 apart: the plain difference";
    EXPECT_NEAR(M().GetLossBetween(100, 900), 0.8, 0.01);
    // Index 2000 is one past the end. The result is a plain 0.0, the same as for an empty range,
    // so a loss of zero does not prove that anything was measured.
    EXPECT_EQ(M().GetLossBetween(100, 2000), 0.0) << "past the last sample";
    // The qualified name turns off virtual dispatch, so the base class version is tested even if
    // the analysis class overrides it.
    EXPECT_NEAR(M().CTraceMeasurements::GetAttenuation(100, 900), 0.001, 1e-5);
    // The samples from 995 to 1005 are left out of both windows, because the step lies between
    // them and would bend the fitted lines.
    EXPECT_NEAR(M().CTraceMeasurements::GetSpliceLoss(500, 995, 1005, 1500), 0.5, 0.02) << "the step";
    EXPECT_NEAR(M().GetLoss(500, 995, 1005, 1500), 0.5, 0.02);
}

TEST_F(LegacyMeasurements, GivesTheLossOfAShortAfterWindowFromTheLineAtTheEventStart)
{
    // A window of 1005 to 1006 is too short for a line of its own, so the raw sample at 1005
    // stands in for it. The line gives 34.005 dB at 995 and the sample is 33.495 dB, hence a loss
    // of 0.51: the step plus 10 samples of fibre slope.
    const double before = M().FitDecimated(500, 995, 1).At(500, 995);
    EXPECT_NEAR(M().GetLoss(500, 995, 1005, 1006), before - M().Trace().Sample(1005), 1e-12);
    EXPECT_NEAR(M().GetLoss(500, 995, 1005, 1006), 0.51, 0.02);
}

TEST_F(LegacyMeasurements, MeasuresTheSpliceLossWithItsUncertainty)
{
    const SSpliceLossResult r = M().MeasureSpliceLoss(500, 995, 1005, 1500);
    EXPECT_NEAR(r.loss, 0.5, 0.02);
    // Codes are rounded to 1/1024 dB, so even this noiseless line scatters a little, and the
    // uncertainty is small but not zero.
    EXPECT_GT(r.uncertainty, 0.0);
    EXPECT_LT(r.uncertainty, 0.1);
    EXPECT_NEAR(r.slopeBefore, -0.001, 1e-5);
    EXPECT_NEAR(r.levelAtStart, 35.0 - 0.995, 0.01);
}

TEST(LegacyReflectance, IsNotANumberForAPeakUnderEveryReference)
{
    // The peak is 3 dB below the line, so the power ratio 10^(0.2 · -3) is about 0.25; less one it
    // is negative and has no logarithm.
    auto bench = MakeBench(SyntheticTrace(2000, 35.0, 0.001).Peak(1000, 5, -3.0).Samples());
    // Starts as true so that the later check proves the call has written the flag.
    bool saturated = true;
    const double R = bench->analysis.GetReflectance(500, 995, 1002, saturated, false);
    EXPECT_TRUE(std::isnan(R));
    EXPECT_FALSE(saturated);
    // This method reports the same case with the legacy marker instead of NaN, so a caller has to
    // test for the right one of the two.
    EXPECT_EQ(bench->analysis.GetReflectanceFromLeft(500, 995, 1002, saturated), kNoReflectance);
}

TEST(LegacyReflectance, MeasuresAPeakAboveTheBackscatter)
{
    auto bench = MakeBench(SyntheticTrace(2000, 35.0, 0.001).Peak(1000, 5, 10.0).Samples());
    bool saturated = true;
    // The peak is 10 dB above the line, a power ratio of 10^(0.2 · 10) = 100; the backscatter
    // itself is taken off before the logarithm.
    const double R = bench->analysis.GetReflectance(500, 999, 1002, saturated, false);
    // 10·log10(10^2 - 1) + 10·log10(100 ns) - 79.47 dB
    EXPECT_NEAR(R, 10.0 * std::log10(99.0) + 20.0 - 79.47, 0.05);
    EXPECT_FALSE(saturated);
    EXPECT_NEAR(bench->analysis.GetReflectanceFromLeft(500, 999, 1002, saturated), R, 0.05);
}

TEST(LegacyReflectance, MarksAPeakAboveTheSaturationLevel)
{
    // The line is at 34 dB at sample 1000, so the peak reaches 59 dB, over the saturation level of
    // 55 but below the 64 dB that a 16-bit code can hold.
    auto bench = MakeBench(SyntheticTrace(2000, 35.0, 0.001).Peak(1000, 5, 25.0).Samples(),
        [](AnalysisParameters& p) { p.SetLowGainSaturationLevel(55.0f); });
    bool saturated = false;
    bench->analysis.GetReflectance(500, 999, 1002, saturated, false);
    EXPECT_TRUE(saturated);
}

TEST(LegacyLaunchLevel, IsTheBackscatterExtrapolatedToTheStart)
{
    auto bench = MakeBench(SyntheticTrace(2000, 35.0, 0.001).Samples());
    EXPECT_NEAR(bench->analysis.GetLaunchLevel(), 35.0, 0.05);
}

struct LaunchFallbackCase {
    // Zero means that no injection level is known, and the first sample is used instead.
    float expectedInjection;
    double first; // dB of the first sample
    double level;
    const char* why;
};

// A trace that rises and falls by 20 dB from sample to sample: no fit ever settles.
const LaunchFallbackCase kLaunchFallbacks[] = {
    {40.0f, 10.0, 40.0, "the expected injection"},
    {0.0f, 10.0, 10.0, "no expected injection: the first sample"},
};

TEST(LegacyLaunchLevel, FallsBackWhenTheFitsNeverSettle)
{
    for (const auto& c : kLaunchFallbacks) {
        std::vector<std::uint16_t> samples;
        // Even samples take the first value and odd ones 20 dB more, so the trace holds only 10
        // and 30 dB. A result of 40 can therefore come only from the expected injection.
        for (int i = 0; i < 2000; ++i)
            samples.push_back(Stored(i % 2 ? c.first + 20.0 : c.first));
        auto bench = MakeBench(samples, [&](AnalysisParameters& p) { p.ExpectedInjection = c.expectedInjection; });
        EXPECT_NEAR(bench->analysis.GetLaunchLevel(), c.level, 1e-3) << c.why;
    }
}

struct FamilyCase {
    int model;
    bool multimode;
    int result;
};

// A model outside the families gets an error code and still a table: 33 the multimode one, 200 the
// other. The code has to be checked, as the table alone does not show the failure.
const FamilyCase kFamilies[] = {
    {140, true, 0}, {153, true, 0}, {120, false, 0}, {151, false, 0}, {33, true, kModelOutsideFamilies},
    {200, false, kModelOutsideFamilies}, {108, false, 0},
};

TEST(LegacyMeasurementsSetup, ChoosesTheFamilyTableByModel)
{
    for (const auto& c : kFamilies) {
        CTraceMeasurements m;
        EXPECT_EQ(m.ChooseFamilyCalibration(c.model), c.result) << "model " << c.model;
        // The pointer form of dynamic_cast gives null for another class, where the reference form
        // would throw.
        const bool multimode = dynamic_cast<const CMultimodeFamilyCalibration*>(&m.Calibration()) != nullptr;
        EXPECT_EQ(multimode, c.multimode) << "model " << c.model;
    }
}

struct NominalCase {
    float wavelength;
    std::uint16_t fiberType;
    double attenuation; // dB/km
};

// Attenuations are negative, like the slope of a falling trace. The fibre type changes the value
// at 850 and 1300 nm, where both types are listed.
const NominalCase kNominals[] = {
    {850.0f, 1, -2.5}, {850.0f, 2, -2.9}, {1300.0f, 1, -0.75}, {1300.0f, 2, -0.65}, {1310.0f, 1, -0.35},
    {1410.0f, 1, -0.4}, {1550.0f, 1, -0.2}, {1625.0f, 1, -0.2},
};

TEST(LegacyMeasurementsSetup, TakesTheNominalAttenuationOfWavelengthAndFibre)
{
    for (const auto& c : kNominals) {
        AnalysisParameters p = OlderFamilyParameters(1000);
        p.SetWavelength(c.wavelength);
        p.SetFiberType(c.fiberType);
        CTraceMeasurements m;
        m.Setup(p);
        EXPECT_DOUBLE_EQ(m.NominalAttenuation(), c.attenuation) << c.wavelength << " nm, type " << c.fiberType;
        // One sample covers 40e-9 · 100000 = 0.004 km, so -0.2 dB/km becomes -0.0008 dB per
        // sample.
        EXPECT_NEAR(m.NominalAttenuationPerSample(), c.attenuation * 40e-9 * 100000.0, 1e-9);
    }
}

TEST(LegacyStatistics, StudentTTables)
{
    // The first argument is raised to at least 1, so -1 reads the first entry. The second one
    // chooses the table, and a value without a table, such as 7 below, gives the neutral factor
    // 1.0.
    EXPECT_EQ(StudentT(-1, 1), 318.31);
    EXPECT_EQ(StudentT(1, 1), 318.31);
    EXPECT_EQ(StudentT(25, 1), 3.552);
    EXPECT_EQ(StudentT(120, 1), 3.16);
    // The entry for 120 is the last one before the limit value, which holds for everything above.
    EXPECT_EQ(StudentT(121, 1), 3.09);
    EXPECT_EQ(StudentT(2, 0), 9.9248);
    EXPECT_EQ(StudentT(8, 0), 3.169);
    EXPECT_EQ(StudentT(500, 0), 2.576);
    EXPECT_EQ(StudentT(5, 7), 1.0);
}

TEST(LegacyStatistics, StandardDeviationAndEventWidth)
{
    const double values[] = {1.0, 2.0, 3.0, 4.0};
    // The mean is 2.5 and the squared deviations add up to 5, divided by n - 1 = 3. A single value
    // would divide by zero, so it gives 0.
    EXPECT_NEAR(StandardDeviation(values, 4), std::sqrt(5.0 / 3.0), 1e-12);
    EXPECT_EQ(StandardDeviation(values, 1), 0.0);
    EXPECT_EQ(GetEventWidth(1e-7, 1e-8, 20.0), 20) << "a pulse in seconds: the samples of 200 ns";
    EXPECT_EQ(GetEventWidth(100.0, 1e-8, 20.0), 23) << "q (10) times 0.2, plus q / 3";
    EXPECT_EQ(GetEventWidth(0.0, 1e-8, 20.0), 0) << "no pulse, no division by it";
    EXPECT_EQ(GetEventWidth(100.0, 0.0, 20.0), 0);
}

} // namespace
} // namespace DuveLegacyAnalysis::testing
