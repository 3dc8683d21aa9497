#include "ForeignSorFile.h"

#include "files/TraceTranscoder/SampleLevels.h"

#include <gtest/gtest.h>

using namespace transcoder;
using namespace transcoder_test;

namespace {

struct LevelsCase {
    const char* what;
    SyntheticTrace trace;
    double launch;
    double noise;
    double saturation;
};

SyntheticTrace with(void (*change)(SyntheticTrace&))
{
    SyntheticTrace trace;
    change(trace);
    return trace;
}

TEST(SampleLevels, LaunchNoiseAndSaturationAreReadOffTheTrace)
{
    const LevelsCase cases[] = {
        {"launch carried back over the connector's dead zone", {}, 50.0, 30.0, 62.5},
        {"steeper fibre", with([](SyntheticTrace& t) { t.slope = 0.006; }), 50.0, 30.0, 62.5},
        {"long pulse", with([](SyntheticTrace& t) { t.pulse = 100; }), 50.0, 30.0, 62.5},
        {"noisy receiver", with([](SyntheticTrace& t) { t.noise = 42.0; }), 50.0, 42.0, 62.5},
        {"stretches of no signal in the noise are no noise", with([](SyntheticTrace& t) { t.noSignalFill = true; }),
            50.0, 30.0, 62.5},
        {"a reflection clipped flat marks the receiver's limit", with([](SyntheticTrace& t) { t.endClipped = true; }),
            50.0, 30.0, 62.0},
        {"a clipped top rippling a few hundredths of a dB under the limit marks it", with([](SyntheticTrace& t) {
             t.endClipped = true;
             t.clippedRipple = 0.04;
         }),
            50.0, 30.0, 62.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto raw = syntheticRawSamples(c.trace);
        const auto levels = MeasureSampleLevels(raw, 1000.0, c.trace.pulse);
        ASSERT_TRUE(levels);
        EXPECT_NEAR(levels->launch, c.launch, 0.05);
        EXPECT_NEAR(levels->noise, c.noise, 1.0);
        EXPECT_NEAR(levels->saturation, c.saturation, 1e-9);
        EXPECT_DOUBLE_EQ(levels->lowest, 0.0);
    }
}

// A range that ends inside the fibre leaves no stretch of noise: the far end is backscatter,
// and an analysis told that its level is the noise would end the fibre where the range ends.
TEST(SampleLevels, TraceWithoutNoiseHasItsNoiseBelowTheFarEnd)
{
    const auto raw = syntheticRawSamples(with([](SyntheticTrace& t) { t.end = 6000; }));
    const auto levels = MeasureSampleLevels(raw, 1000.0, 20);
    ASSERT_TRUE(levels);
    const double farEnd = 50.0 - 0.002 * 3999;
    EXPECT_LT(levels->noise, farEnd - 10.0);
    EXPECT_NEAR(levels->launch, 50.0, 0.05);
    EXPECT_NEAR(levels->saturation, 58.0, 1e-9) << "the launch's flat top";
}

TEST(SampleLevels, LevelsFollowTheTracesScale)
{
    const auto raw = syntheticRawSamples({});
    const auto levels = MeasureSampleLevels(raw, 1024.0, 20);
    ASSERT_TRUE(levels);
    EXPECT_NEAR(levels->launch, 50.0 * 1000.0 / 1024.0, 0.05);
    EXPECT_NEAR(levels->saturation, 62.0 * 1000.0 / 1024.0 + 0.5, 1e-9);
}

TEST(SampleLevels, NothingToMeasureWithoutSamplesOrScale)
{
    const std::vector<std::uint16_t> raw { 100, 200 };
    EXPECT_FALSE(MeasureSampleLevels({}, 1000.0, 20));
    EXPECT_FALSE(MeasureSampleLevels(raw, 0.0, 20));
    EXPECT_TRUE(MeasureSampleLevels(raw, 1000.0, 0));
}

TEST(SampleLevels, FilesNoiseLevelIsKeptOnlyWhereTheSamplesAgree)
{
    SampleLevels levels;
    levels.noise = 30.0;
    levels.lowest = 2.0;
    struct Case {
        const char* what;
        std::optional<double> file;
        double chosen;
    };
    const Case cases[] = {
        { "none in the file", std::nullopt, 30.0 },
        { "the file's, near the quiet stretch", 29.0, 29.0 },
        { "the file's, a little above it", 32.5, 32.5 },
        { "inside the backscatter: another maker's convention", 47.66, 30.0 },
        { "below the weakest sample", -15.5, 30.0 },
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(ChooseNoiseLevel(c.file, levels), c.chosen) << c.what;
}

} // namespace
