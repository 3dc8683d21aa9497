/*
 * Checks the levels measured from raw trace samples (launch, noise, saturation and lowest, in dB)
 * and the choice between a file's noise level and the measured one. The traces are synthetic, so
 * the expected levels are known in advance; raw values are divided by a scale in units per dB.
 * Saturation has two forms throughout: the limit itself where the samples reveal one, otherwise
 * the highest level plus 0.5 dB.
 */
#include "ForeignSorFile.h"

#include "files/TraceTranscoder/SampleLevels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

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

// Lets a table row state only what differs from the default trace. The parameter is a plain
// function pointer, so the lambdas passed in cannot capture anything.
SyntheticTrace with(void (*change)(SyntheticTrace&))
{
    SyntheticTrace trace;
    change(trace);
    return trace;
}

TEST(SampleLevels, LaunchNoiseAndSaturationAreReadOffTheTrace)
{
    // The default trace peaks at 62.0 dB, hence 62.5 where no limit shows and 62.0 once the end
    // reflection is clipped. Slope, pulse length and noise must leave the launch at 50.0.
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
        // The pulse comes from the case, so the long-pulse row is measured with 100 samples.
        const auto levels = MeasureSampleLevels(raw, 1000.0, c.trace.pulse);
        ASSERT_TRUE(levels);
        EXPECT_NEAR(levels->launch, c.launch, 0.05);
        EXPECT_NEAR(levels->noise, c.noise, 1.0);
        // Far tighter than the launch and noise tolerances, because saturation follows from a
        // sample's exact value and not from a fit or an average.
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
    // Gives 50.0 - 7.998 = 42.002 dB, so the noise must come out under 32.002 dB.
    const double farEnd = 50.0 - 0.002 * 3999;
    EXPECT_LT(levels->noise, farEnd - 10.0);
    EXPECT_NEAR(levels->launch, 50.0, 0.05);
    EXPECT_NEAR(levels->saturation, 58.5, 1e-9) << "the launch's rectangular flat top shows no limit";
}

// Backscatter falling 0.002 dB a sample from 40 dB, with flat-topped peaks; 1000 units per dB.
struct Peak {
    // First sample of the top; a rise lies before it and is not counted in the length.
    int start;
    int length;
    double top;          // dB
    double slope = 0.0;  // dB a sample along the top
    int riseSamples = 1; // samples from the backscatter to the top
};

// Peaks are written over the backscatter without a bounds check: the rise must begin at sample 0
// or later and the top end by sample 6000. Levels must stay below about 65.5 dB to fit 16 bits at
// 1000 units per dB.
std::vector<std::uint16_t> tracePeaks(std::initializer_list<Peak> peaks)
{
    std::vector<std::uint16_t> raw(6000);
    for (int i = 0; i < 6000; ++i)
        raw[static_cast<size_t>(i)] = static_cast<std::uint16_t>(std::lround((40.0 - 0.002 * i) * 1000.0));
    for (const auto& p : peaks) {
        const double base = 40.0 - 0.002 * p.start;
        // Interpolates from the backscatter to the top and does nothing for a rise of 1, which
        // leaves a vertical edge. For {2000, 12, 52.0, 0.0, 8} the base is 36 dB, so samples 1993
        // to 1999 climb 38, 40 and so on to 50, and the top starts at 2000.
        for (int k = 1; k < p.riseSamples; ++k)
            raw[static_cast<size_t>(p.start - p.riseSamples + k)] = static_cast<std::uint16_t>(
                std::lround((base + (p.top - base) * k / p.riseSamples) * 1000.0));
        for (int k = 0; k < p.length; ++k)
            raw[static_cast<size_t>(p.start + k)] = static_cast<std::uint16_t>(
                std::lround((p.top - p.slope * k) * 1000.0));
    }
    return raw;
}

// A pulse of 20 samples. A rectangular pulse is flat over its length whether it clipped or not, a
// filtered one after its rounded rise: only peaks stopping at one level, or a top held past the
// pulse, tell the receiver's limit.
TEST(SampleLevels, FlatTopsShowTheLimitOnlyWhereThePulseCannotMakeThem)
{
    struct Case {
        const char* what;
        std::vector<std::uint16_t> raw;
        double saturation;
    };
    // With a pulse of 20, a top of 20 samples proves nothing and 21 already marks the limit. The
    // filtered peak has 7 rising and 12 flat samples, 19 together, so it stays within the pulse. A
    // slope of 0.0002 dB is 0.2 units a sample, one code down about every five samples. Of two
    // tops 0.04 dB apart the lower is taken.
    const Case cases[] = {
        {"one rectangular peak", tracePeaks({{2000, 20, 52.0}}), 52.5},
        {"two rectangular peaks at different levels", tracePeaks({{2000, 20, 52.0}, {4000, 20, 50.0}}), 52.5},
        {"two rectangular peaks stopping at one level", tracePeaks({{2000, 20, 52.0}, {4000, 20, 52.0}}), 52.0},
        {"the lower of two tops within the ripple", tracePeaks({{2000, 20, 52.0}, {4000, 20, 51.96}}), 51.96},
        {"a rectangular peak whose top steps down a code at a time", tracePeaks({{2000, 20, 52.0, 0.0002}}), 52.5},
        {"a peak held flat past its pulse", tracePeaks({{2000, 40, 52.0}}), 52.0},
        {"a peak held flat a sample past its pulse", tracePeaks({{2000, 21, 52.0}}), 52.0},
        {"a filtered pulse's flat top after its rounded rise", tracePeaks({{2000, 12, 52.0, 0.0, 8}}), 52.5},
    };
    for (const auto& c : cases) {
        const auto levels = MeasureSampleLevels(c.raw, 1000.0, 20);
        ASSERT_TRUE(levels) << c.what;
        EXPECT_NEAR(levels->saturation, c.saturation, 1e-9) << c.what;
    }
}

TEST(SampleLevels, LevelsFollowTheTracesScale)
{
    const auto raw = syntheticRawSamples({});
    const auto levels = MeasureSampleLevels(raw, 1024.0, 20);
    ASSERT_TRUE(levels);
    EXPECT_NEAR(levels->launch, 50.0 * 1000.0 / 1024.0, 0.05);
    // The 0.5 dB margin is added after the division by the scale: 62000 / 1024 + 0.5 = 61.046875.
    EXPECT_NEAR(levels->saturation, 62.0 * 1000.0 / 1024.0 + 0.5, 1e-9);
}

TEST(SampleLevels, NothingToMeasureWithoutSamplesOrScale)
{
    const std::vector<std::uint16_t> raw { 100, 200 };
    EXPECT_FALSE(MeasureSampleLevels({}, 1000.0, 20));
    EXPECT_FALSE(MeasureSampleLevels(raw, 0.0, 20));
    // Two samples and a pulse of 0 are still enough for a result; only missing samples or a zero
    // scale give none.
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
    // Measured noise is 30.0 and the weakest sample 2.0. The file's 29.0 and 32.5 lie close enough
    // to be kept unchanged, not averaged; 47.66 is far above the noise and -15.5 is under the
    // weakest sample, so both give way to 30.0.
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
