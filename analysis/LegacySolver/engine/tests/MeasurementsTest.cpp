// The measurement primitives: the decimated line fit, the sample counters, steps, the matched
// step and the reflectance of a peak.

#include "EngineTestTrace.h"

#include "analysis/LegacySolver/engine/Detector.h"
#include "analysis/LegacySolver/engine/EngineMath.h"
#include "analysis/LegacySolver/engine/LevelRatios.h"
#include "analysis/LegacySolver/engine/LineFit.h"
#include "analysis/LegacySolver/engine/SampleCounters.h"
#include "platform/simulation/ShippedLinks.h"
#include "platform/simulation/Simulator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>

namespace legacy_solver {
namespace {

using testing::LineSamples;
using testing::TypicalTrace;

// The length counts both end samples; the reason only goes into the printed name of a case.
struct LineCase {
    int length;
    const char* why;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LineCase; without it a failure would show the raw bytes of the struct.
void PrintTo(const LineCase& c, std::ostream* os)
{
    *os << c.length << " samples (" << c.why << ")";
}

class LineFitOfAStraightLine : public ::testing::TestWithParam<LineCase> { };

// A line falling 3/1024 dB per sample: short fits are exact, decimated ones within 1 %.
TEST_P(LineFitOfAStraightLine, RecoversItsSlope)
{
    // The lowest sample is 60000 - 3 * 1999 = 54003. All values are whole and fit 16 bits, so
    // truncation adds no error to the line.
    const auto samples = LineSamples(2000, 60000.0, 3.0);
    const SampleView view(samples.data(), static_cast<int>(samples.size()));
    const int a = 100;
    // The end of a fit is inclusive: length 2 fits samples 100 and 101.
    const Line line = FitLine(view, a, a + GetParam().length - 1);
    ASSERT_TRUE(line.fitted);
    // Slopes are in dB per sample, hence the factor 1024. The limit of 129 belongs to the exact
    // side, since its blocks still hold one sample each; 0.03 is 1 % of the slope of 3.
    EXPECT_NEAR(line.slope * 1024.0, -3.0, GetParam().length <= 129 ? 1e-4 : 0.03);
    EXPECT_NEAR(line.At(a) * 1024.0, samples[a], GetParam().length <= 129 ? 0.01 : 5.0);
}

INSTANTIATE_TEST_SUITE_P(Lengths, LineFitOfAStraightLine,
    ::testing::Values(LineCase{2, "the exact line through two samples"}, LineCase{50, "one block per sample"},
        LineCase{128, "the longest undecimated fit"}, LineCase{129, "128 blocks of one sample"},
        LineCase{300, "blocks of three"}, LineCase{1000, "blocks of eight"}),
    [](const auto& info) { return std::to_string(info.param.length) + "Samples"; });

TEST(LineFit, TwoSamplesGiveTheExactLineThroughThem)
{
    // The other samples are zero, so a fit that read even one neighbour of samples 10 and 11 would
    // miss the expected slope by far.
    std::vector<std::uint16_t> samples(20, 0);
    samples[10] = 1000;
    samples[11] = 1500;
    const Line line = FitLine(SampleView(samples.data(), 20), 10, 11);
    EXPECT_NEAR(line.slope, 500.0 / 1024.0, 1e-6);
    EXPECT_NEAR(line.At(10), 1000.0 / 1024.0, 1e-6);
    EXPECT_NEAR(line.At(11), 1500.0 / 1024.0, 1e-6);
}

TEST(LineFit, FewerThanTwoSamplesFitNothing)
{
    const auto samples = LineSamples(10, 1000.0, 1.0);
    // The window from 4 to 4 holds one sample. Callers have to look at fitted, because the zero
    // slope and intercept also describe a real line.
    const Line line = FitLine(SampleView(samples.data(), 10), 4, 4);
    EXPECT_FALSE(line.fitted);
    EXPECT_EQ(line.slope, 0.0);
    EXPECT_EQ(line.intercept, 0.0);
}

// Decimated blocks summed from the running sums, as the raw samples' view gives them: the fit of
// the samples read one by one, to the bit, for windows of every decimation, reaching past either end.
TEST(LineFit, RunningSumsGiveTheFitOfTheSamplesReadToTheBit)
{
    simulation::Acquisition acquisition;
    acquisition.sampleCount = 20000;
    const auto samples = simulation::simulate(simulation::shippedLink("span-25km"), acquisition).samples;
    const int count = static_cast<int>(samples.size());
    const auto sums = RunningSums(samples.data(), count);
    const SampleView summed(samples.data(), count, &sums);
    const SampleView read(samples.data(), count);
    int compared = 0;
    // The length grows by about a fifth each time, up to nearly twice the trace, so the windows
    // pass through the block sizes without trying every length.
    for (int length = 2; length < 2 * count; length += 1 + length / 5) {
        // The starts lie before the trace, at its edges and inside it; with the long lengths the
        // windows also run past its end.
        for (int a : {-700, -1, 0, 1, 333, count / 2, count - length / 2, count - 1}) {
            const Line fast = FitLine(summed, a, a + length - 1);
            const Line plain = FitLine(read, a, a + length - 1);
            ++compared;
            ASSERT_EQ(fast.fitted, plain.fitted) << a << " … " << a + length - 1;
            // ASSERT_EQ compares the doubles exactly, so a block sum that differs in its last bit
            // on either path fails here.
            ASSERT_EQ(fast.slope, plain.slope) << a << " … " << a + length - 1;
            ASSERT_EQ(fast.intercept, plain.intercept) << a << " … " << a + length - 1;
        }
    }
    // Eight starts per length need at least 38 lengths to pass 300; this catches a loop that has
    // shrunk to almost nothing.
    EXPECT_GT(compared, 300);
}

// The smoothed samples change stretch by stretch: sums taken again from a stretch's start are
// those of the changed samples, and the view's sums, plain and weighted, are those of its samples.
TEST(LineFit, SumsTakenAgainFollowChangedSamples)
{
    std::vector<std::uint16_t> samples(3000);
    for (std::size_t k = 0; k < samples.size(); ++k)
        samples[k] = static_cast<std::uint16_t>(60000 - 7 * k + (k * 7919) % 97);
    const int count = static_cast<int>(samples.size());
    auto sums = RunningSums(samples.data(), count);
    // The changes build on each other: each round starts from the samples and sums the last one
    // left, and the final round, from 0, takes all the sums again.
    for (int from : {1200, 1201, 2999, 0}) {
        // Every third sample from the given start changes. The mask only touches the low 11 bits,
        // so the values stay within 16 bits.
        for (int k = from; k < count; k += 3)
            samples[static_cast<std::size_t>(k)] ^= 0x5a5;
        // The start passed must not lie after the first changed sample, as the sums before it are
        // kept as they were.
        UpdateSums(sums, samples.data(), from, count);
        const SampleView summed(samples.data(), count, &sums);
        const SampleView read(samples.data(), count);
        // These windows start before the trace, before the change, just ahead of it and on it, and
        // near the end, where the longer ones run past the last sample.
        for (int first : {-5, 0, 17, from - 1, from, count - 40})
            for (int length : {1, 2, 64, 129, 400}) {
                // 64 bits are needed: 400 samples near 60000, weighted 0 to 399, add up to about
                // 4.6 billion, more than 32 bits hold.
                std::int64_t sum = 0;
                std::int64_t weighted = 0;
                for (int j = 0; j < length; ++j) {
                    sum += read[first + j];
                    weighted += std::int64_t{j} * read[first + j];
                }
                ASSERT_EQ(summed.Sum(first, length), sum) << from << ": " << first << " + " << length;
                ASSERT_EQ(summed.WeightedSum(first, length), weighted) << from << ": " << first << " + " << length;
            }
    }
}

TEST(LineFit, SpreadOfAStraightLineIsNone)
{
    const auto samples = LineSamples(300, 40000.0, 2.0);
    const SampleView view(samples.data(), 300);
    EXPECT_NEAR(LineSpread(view, 20, 120), 0.0, 1e-6);
    // A window of one sample has no line to spread about, and the result is exactly zero.
    EXPECT_EQ(LineSpread(view, 20, 20), 0.0);
}

// 100 110 125 125 120 100 80 90 90 95: counted with x = 10 (one step 10, two steps 20).
const std::vector<std::uint16_t> kCounted{100, 110, 125, 125, 120, 100, 80, 90, 90, 95};

// The counters take different arguments. Lambdas without captures convert to this one function
// pointer type, so a single test body serves them all.
struct CounterCase {
    const char* name;
    int (*count)(const SampleView&);
    int expected;
};

void PrintTo(const CounterCase& c, std::ostream* os)
{
    *os << c.name;
}

class SampleCounter : public ::testing::TestWithParam<CounterCase> { };

TEST_P(SampleCounter, CountsThePositionsItsRuleAccepts)
{
    const SampleView view(kCounted.data(), static_cast<int>(kCounted.size()));
    EXPECT_EQ(GetParam().count(view), GetParam().expected);
}

// From sample 3, the falls of 20 at samples 4 and 5 count, but the fall from 125 to 100 over two
// steps at sample 3 does not, which gives 2. The weighted count takes each of those two twice and
// gives 4. BelowCount accepts 80, 90 and 90 among samples 5 to 9, so a sample equal to the level
// counts.
INSTANTIATE_TEST_SUITE_P(Counters, SampleCounter,
    ::testing::Values(
        CounterCase{"RiseOneStepOnly", [](const SampleView& s) { return RiseCount(s, 0, 10.0, 4); }, 2},
        CounterCase{"RiseOverTwoSteps", [](const SampleView& s) { return RiseCount(s, 6, 10.0, 3); }, 1},
        CounterCase{"FallFirstPositionOneStepOnly", [](const SampleView& s) { return FallCount(s, 3, 10.0, 4); }, 2},
        CounterCase{"WeightedFallTwiceForLargeFalls",
            [](const SampleView& s) { return WeightedFallCount(s, 3, 10.0, 20.0, 4); }, 4},
        CounterCase{"AboveTheStartAfterIt", [](const SampleView& s) { return AboveCount(s, 0, 20.0, 3); }, 2},
        CounterCase{"BelowOrAtTheLevel", [](const SampleView& s) { return BelowCount(s, 5, 90.0, 5); }, 3},
        CounterCase{"StepDownIncludesEquals", [](const SampleView& s) { return StepDownCount(s, 4, 4); }, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CounterThreshold, RoundsAsTheEngineDoes)
{
    EXPECT_EQ(CeilingOf(0.5), 1);
    EXPECT_EQ(CeilingOf(1.0), 1);
    EXPECT_EQ(CeilingOf(1.00002), 2);
    // Doubling comes before rounding, and halves go up: 0.24 gives 0.48 and so 0, 0.25 gives 0.5
    // and so 1.
    EXPECT_EQ(TwiceRounded(0.24), 0);
    EXPECT_EQ(TwiceRounded(0.25), 1);
}

TEST(WindowExtremes, GiveTheFirstOfEqualsAndTheirOffset)
{
    const SampleView view(kCounted.data(), static_cast<int>(kCounted.size()));
    // The arguments are start and length: samples 1 to 3 are 110, 125, 125. The offset counts from
    // the start of the window, so the first 125 is at 1, not at 2.
    const Extreme highest = WindowMaximum(view, 1, 3);
    EXPECT_EQ(highest.value, 125);
    EXPECT_EQ(highest.offset, 1);
    const Extreme lowest = WindowMinimum(view, 4, 5);
    EXPECT_EQ(lowest.value, 80);
    EXPECT_EQ(lowest.offset, 2);
}

TEST(WindowExtremes, OfAnEmptyWindowAreTheLimits)
{
    const SampleView view(kCounted.data(), static_cast<int>(kCounted.size()));
    // These are the ends of the 16-bit range, which real samples can also have, so the value alone
    // does not tell an empty window from a full one.
    EXPECT_EQ(WindowMaximum(view, 3, 0).value, 0);
    EXPECT_EQ(WindowMinimum(view, 3, 0).value, 0xFFFF);
}

// The first scan window's samples smoothed: each the median of the raw samples centred on it, over
// one of the widths the window's roughness chooses, and the sums of the smoothed samples theirs.
TEST(SmoothedSamples, AreTheMediansOfTheRawOnes)
{
    auto samples = LineSamples(8000, 40000.0, 2.0);
    // A fixed seed and unsigned arithmetic that wraps at 32 bits give the same noise on each run;
    // the top ten bits, modulo 600, keep it below 600/1024 dB.
    std::uint32_t noise = 12345;
    for (auto& sample : samples) {
        noise = noise * 1664525u + 1013904223u;
        sample = static_cast<std::uint16_t>(sample + (noise >> 22) % 600);
    }
    // The trace gets a copy, so the raw samples stay here for the medians to be worked out from.
    auto trace = TypicalTrace(samples);
    ft_CL_DETECTOR detector(trace.Input());
    detector.ScanWindow();
    const SampleView& work = detector.WorkSamples();
    // The widths are odd, so width / 2 samples lie on either side of i and the middle rank is a
    // single sample.
    const auto median = [&](int i, int width) {
        std::vector<std::uint16_t> window(samples.begin() + (i - width / 2), samples.begin() + (i + width / 2 + 1));
        std::nth_element(window.begin(), window.begin() + width / 2, window.end());
        return int{window[static_cast<std::size_t>(width / 2)]};
    };
    // The test does not know which width the detector chose. It tries four and wants exactly one
    // to agree at each position from 40 to 1999; starting at 40 leaves room for the 34 samples the
    // widest median needs on the left.
    int matched = 0;
    for (int width : {15, 25, 45, 69}) {
        bool all = true;
        for (int i = 40; i < 2000 && all; ++i)
            all = work[i] == median(i, width);
        matched += all ? 1 : 0;
    }
    EXPECT_EQ(matched, 1);
    std::int64_t sum = 0;
    for (int i = 500; i < 2500; ++i)
        sum += work[i];
    // Sum takes a first sample and a length, so this covers 500 to 2499, the same as the loop.
    EXPECT_EQ(work.Sum(500, 2000), sum);
}

// Differences that share a place in the kept ratios, asked in turn and again: each its own power.
TEST(LevelRatios, AreThePowersOfTheirOwnDifference)
{
    LevelRatios ratios;
    for (int round = 0; round < 2; ++round)
        for (int difference : {0, 1, -1, 1024, -1023, 5120, -5120, 6144, 65535, -65535, 1}) {
            ASSERT_EQ(ratios(difference), std::pow(10.0, difference * kLevelToDecade)) << difference;
        }
}

TEST(MedianOf64, IsRank33InFallingOrder)
{
    std::vector<std::uint16_t> samples(64);
    for (int i = 0; i < 64; ++i)
        samples[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(10 * i);
    // The samples run from 0 to 630, so rank 33 from the top is 630 - 32 * 10 = 310, the lower of
    // the two middle values and not their mean of 315.
    EXPECT_EQ(MedianOf64(SampleView(samples.data(), 64), 0), 310);
}

// ---------------------------------------------------------------- measurements of the engine

// A flat trace at 30 dB that steps down by `step` 1/1024 dB after sample 999.
std::vector<std::uint16_t> StepSamples(int step)
{
    std::vector<std::uint16_t> samples(3000, 30000);
    for (int i = 1000; i < 3000; ++i)
        samples[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(30000 - step);
    return samples;
}

TEST(Step, OfACleanStepIsItsSize)
{
    auto trace = TypicalTrace(StepSamples(1024));
    ft_CL_DETECTOR detector(trace.Input());
    const std::vector<std::uint16_t>& s = trace.samples;
    const SampleView view(s.data(), static_cast<int>(s.size()));
    // The two windows meet at the edge, 500 to 999 and 1000 to 1500, and the result is in dB: 1024
    // / 1024 = 1.
    EXPECT_NEAR(detector.Step(view, 500, 999, 1000, 1500, 0), 1.0, 1e-6);
}

TEST(Step, ByChangeOfSlopeIsEither0Or99)
{
    std::vector<std::uint16_t> bend(2000);
    // The level is continuous at the bend, 39001 at sample 999 and 39000 at 1000; only the fall
    // changes, from 1 to 5 per sample.
    for (int i = 0; i < 2000; ++i)
        bend[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(i < 1000 ? 40000 - i : 39000 - 5 * (i - 1000));
    auto trace = TypicalTrace(bend);
    ft_CL_DETECTOR detector(trace.Input());
    const SampleView view(trace.samples.data(), 2000);
    // With 3 as the last argument the result is a verdict and not a size in dB: 99 where the
    // windows lie on either side of the bend, 0 where both lie before it.
    EXPECT_EQ(detector.Step(view, 500, 999, 1000, 1500, 3), 99.0);
    EXPECT_EQ(detector.Step(view, 100, 400, 500, 900, 3), 0.0);
}

TEST(MatchedStep, AcceptsAnyStepAbove3dBWhoseEstimateIsToo)
{
    auto trace = TypicalTrace(StepSamples(4096));
    ft_CL_DETECTOR detector(trace.Input());
    double estimate = 0.0;
    // The step is 4096 / 1024 = 4 dB. The return value of 1.0 is not its size; that comes back
    // through the estimate.
    EXPECT_EQ(detector.MatchedStep(1000, 4.0, detector.PulseSamples(), true, nullptr, &estimate), 1.0);
    EXPECT_GT(estimate, 3.0);
}

// A trace at 20 dB with a peak 3 dB higher on samples 52 to 57; 100 ns at -70 dB backscatter
// gives a backscatter level of -50 dB.
std::vector<std::uint16_t> PeakSamples(int height)
{
    std::vector<std::uint16_t> samples(2000, 20480);
    for (int i = 52; i < 58; ++i)
        samples[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(20480 + height);
    return samples;
}

TEST(Reflectance, OfAPeak3dBAboveTheBaseNearTheStart)
{
    auto trace = TypicalTrace(PeakSamples(3072));
    trace.record.backscatterCoefficient = -70.0f;
    ft_CL_DETECTOR detector(trace.Input());
    const double R = detector.Reflectance({.start = 50, .end = 60});
    // A rise of 3 dB on the trace enters as 6 dB of power: 10^0.6 is 3.98, less 1 for the
    // backscatter under the peak is 2.98, or 4.74 dB, and -50 + 4.74 = -45.26.
    EXPECT_NEAR(R, -50.0 + 10.0 * std::log10(std::pow(10.0, 0.6) - 1.0), 1e-4);
    EXPECT_NEAR(R, -45.26, 0.01);
    EXPECT_NEAR(detector.PeakLevel(), 23.0, 1e-6);
    EXPECT_NEAR(detector.PeakBase(), 20.0, 1e-6);
}

// Before sample 100 the floor is flat at the start sample with a spread of 0.5 dB.
TEST(Reflectance, OfAPeakWithinTheFloorSpreadIsNone)
{
    auto trace = TypicalTrace(PeakSamples(400));
    ft_CL_DETECTOR detector(trace.Input());
    // The peak is 400 / 1024 = 0.39 dB high, less than the spread of 0.5 dB, and 0.0 is the answer
    // for no reflectance.
    EXPECT_EQ(detector.Reflectance({.start = 50, .end = 60}), 0.0);
}

TEST(Reflectance, SubtractsTheCorrectionOfItsBand)
{
    auto trace = TypicalTrace(PeakSamples(3072));
    trace.record.backscatterCoefficient = -70.0f;
    // The peak level of 23 dB lies above this limit of 22, so the high correction applies and the
    // result is -45.26 - 1.5 = -46.76.
    trace.record.upperPeakLimit = 22.0f;
    trace.record.correctionHigh = 1.5f;
    ft_CL_DETECTOR detector(trace.Input());
    EXPECT_NEAR(detector.Reflectance({.start = 50, .end = 60}), -45.26 - 1.5, 0.01);
    EXPECT_NEAR(detector.Reflectance({.start = 50, .end = 60, .noCorrection = true}), -45.26, 0.01);
}

} // namespace
} // namespace legacy_solver
