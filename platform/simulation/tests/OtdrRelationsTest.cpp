/*
 * Checks the closed-form relations between a link's physical values and what a trace shows of
 * them: distance per sample, height of a reflection, level against power, and return loss.
 * Reflections are taken there and back, from reflectance to peak ratio and back again, once
 * through the module's own inverse and once through the separately written analysis formula. The
 * return loss is the one relation that needs a simulated link; its expected value is summed by
 * hand from three contributions.
 */
#include "platform/simulation/OtdrRelations.h"
#include "platform/simulation/LinkFile.h"

#include "SimulationTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace simulation;

namespace {

// The period is in seconds and the helix factor in percent; the helix scales the distance by 1 -
// h/100, so 2 % takes 0.99930819 m to 0.97932203 m.
struct ScaleCase {
    double samplingPeriod;
    double groupIndex;
    double helixFactor;
    double metres;
    const char* why;
};

TEST(OtdrRelations, MetresPerSampleFollowGroupIndexAndHelix)
{
    const ScaleCase cases[] = {
        {10e-9, 1.5, 0.0, 0.99930819333, "10 ns at n 1.5: c·T/(2n)"},
        {10e-9, 1.4677, 0.0, 1.02130019, "the single-mode 1310 nm index"},
        {10e-9, 1.5, 2.0, 0.97932202947, "2 % helix shortens the cable length"},
        {2.5e-9, 1.468325, 0.0, 0.25521637, "a quarter of the period, a quarter of the distance"},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(metresPerSample(c.samplingPeriod, c.groupIndex, c.helixFactor), c.metres, 1e-8) << c.why;
}

struct ReflectionCase {
    double reflectance;
    double backscatter;
    double pulseWidth;
    double groupIndex;
    double attenuation; // dB/m
};

class ReflectionRelation : public ::testing::TestWithParam<ReflectionCase> { };

TEST_P(ReflectionRelation, TheAnalysisFormulaGivesTheReflectanceBack)
{
    const auto& c = GetParam();
    const double ratio = reflectionPeakRatio(c.reflectance, c.backscatter, c.pulseWidth, c.groupIndex, c.attenuation);
    // The peak stands on top of the backscatter, hence 1 + ratio. With dz = 0 the helper subtracts
    // that 1 again.
    const double height = 5.0 * std::log10(1.0 + ratio);
    EXPECT_NEAR(support::analysisReflectance(height, c.backscatter, c.groupIndex, c.attenuation, c.pulseWidth * 1e9, 0.0),
                c.reflectance, 1e-9);
    EXPECT_NEAR(reflectanceFromPeakRatio(ratio, c.backscatter, c.pulseWidth, c.groupIndex, c.attenuation), c.reflectance,
                1e-12);
}

INSTANTIATE_TEST_SUITE_P(Cases, ReflectionRelation,
                         ::testing::Values(ReflectionCase{-45.0, -81.866, 100e-9, 1.468325, 0.0002},
                                           ReflectionCase{-14.0, -79.445, 10e-9, 1.4677, 0.00035},
                                           ReflectionCase{-72.0, -81.866, 20e-6, 1.468325, 0.0002},
                                           ReflectionCase{-60.0, -70.3, 1e-6, 1.487, 0.0027}));

TEST(OtdrRelations, ReflectionOfAStandardConnectorStandsWellAboveTheBackscatter)
{
    // -45 dB against -81.866 dB/ns over 100 ns: about 16.9 dB (10·log10) above the backscatter.
    const double ratio = reflectionPeakRatio(-45.0, -81.866, 100e-9, 1.468325, 0.0);
    // Without attenuation the backscatter simply grows with the pulse: -81.866 + 10·log10(100) =
    // -61.866 dB, and -45 dB lies 16.866 dB above it. The helper's formula divides by the
    // attenuation and can't be used here.
    EXPECT_NEAR(10.0 * std::log10(ratio), 16.866, 1e-9);
}

TEST(OtdrRelations, LevelIsFiveTimesLog10)
{
    EXPECT_DOUBLE_EQ(levelOfPower(100.0), 10.0);
    EXPECT_DOUBLE_EQ(powerOfLevel(10.0), 100.0);
}

} // namespace

// One section behind a launch connector: the launch's reflection, the fibre's backscatter over its
// round trip and the end's reflection, written out. The launch connector's loss is not in it, as
// the instrument's reference is the fibre's level after that connector.
TEST(OtdrRelations, ReturnLossIsTheLinksFromTheFibresStart)
{
    const char* text = "link helix=0\n"
                       "connector loss=0.5 reflectance=-50\n"
                       "section length=1000 ior=1.5 attenuation=0.2 backscatter=-81\n"
                       "end reflectance=-14\n";
    auto acquisition = support::quietAcquisition();
    acquisition.wavelength = 1550e-9;
    const auto truth = simulate(parseLink(text), acquisition).truth;
    const double nepers = 0.2e-3 * std::log(10.0) / 10.0; // per metre, one way
    const double nanosecondsPerMetre = 2.0 * 1.5 / physics::kSpeedOfLight * 1e9;
    // Backscatter per metre integrated over the round trip, about 7.6e-5 here.
    const double fibre = std::pow(10.0, -8.1) * nanosecondsPerMetre * (1.0 - std::exp(-2.0 * nepers * 1000.0))
        / (2.0 * nepers);
    // The end is seen through 0.2 dB each way, giving 10^-1.44 or about 0.0363. It dominates the
    // sum, and the tolerance of 1e-9 dB is what makes the two small terms count.
    const double end = std::pow(10.0, -1.4) * std::pow(10.0, -2.0 * 0.2 / 10.0);
    EXPECT_NEAR(launchLoss(truth), 0.5, 1e-12);
    EXPECT_NEAR(returnLoss(truth), -10.0 * std::log10(1e-5 + fibre + end), 1e-9);
}
