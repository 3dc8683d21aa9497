// Line fits, histograms, sample scans and the backscatter slope estimate.

#include "analysis/EventSolver/engine/ComputeTraceCaract.h"
#include "analysis/EventSolver/engine/Histogram.h"
#include "analysis/EventSolver/engine/LSA.h"
#include "analysis/EventSolver/engine/SampleScans.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <utility>
#include <vector>

namespace DuveSignalProcessing {
namespace {

// Floats compared bit for bit: signed zeros and values that are not a number included.
std::vector<std::uint32_t> Bits(const std::vector<float>& values)
{
    // Plain float equality would fail both ways here: it calls 0.0f and -0.0f equal although their
    // sign bits differ, and it never calls a value that is not a number equal to itself.
    std::vector<std::uint32_t> bits;
    for (const float v : values)
        bits.push_back(std::bit_cast<std::uint32_t>(v));
    return bits;
}

TEST(LSA, OnePointWindowIsFlatThroughThatPoint)
{
    const float levels[] = {3.0f, 7.5f, 1.0f};
    CLSA line;
    // First and last index are both part of the window, so 1, 1 is a single point. Its index has
    // no spread to divide by, and the slope must come out as 0 rather than as 0 / 0.
    line.FitLine(1, 1, levels);
    EXPECT_EQ(line.m_Slope, 0.0);
    EXPECT_EQ(line.m_Mean, 7.5);
    EXPECT_EQ(line.m_Origin, 7.5);
    line.ComputeResiduals(1, 1, levels);
    EXPECT_EQ(line.m_RmsResidual, 0.0);
}

TEST(LSA, FitsAStraightLineExactly)
{
    std::vector<std::uint16_t> samples;
    for (int i = 0; i < 50; ++i)
        samples.push_back(static_cast<std::uint16_t>(30000 - 10 * i));
    CLSA line;
    line.FitSamples(10, 40, samples.data(), 1.0f / 1024.0f);
    EXPECT_NEAR(line.m_Slope, -10.0 / 1024.0, 1e-9);
    // The origin is the line's level at the first index of the window, not at sample 0: 30000 - 10
    // * 10 is 29900.
    EXPECT_NEAR(line.m_Origin, 29900.0 / 1024.0, 1e-6);
    line.ComputeSampleResiduals(10, 40, samples.data(), 1.0f / 1024.0f);
    EXPECT_NEAR(line.m_RmsResidual, 0.0, 1e-6);
}

TEST(LSA, CountsSignChangesOfTheResidual)
{
    struct SignCase {
        std::vector<std::uint16_t> samples;
        int changes;
        const char* why;
    };
    // Long enough to be worked through in several pieces, the last one short.
    std::vector<std::uint16_t> alternating(1001);
    // 1001 samples have 1000 neighbouring pairs, hence 1000 changes. One missed where two pieces
    // meet would show in the count.
    for (std::size_t i = 0; i < alternating.size(); ++i)
        alternating[i] = i % 2 == 0 ? 1024 : 0;
    // The fitted line starts at about -0.06, below the zeros, and climbs about 0.002 a sample. It
    // crosses 0 near index 32, is jumped over by the step at 257 and passes 1 near index 534:
    // three changes.
    std::vector<std::uint16_t> oneStep(700, 0);
    std::fill(oneStep.begin() + 257, oneStep.end(), 1024);
    const SignCase cases[] = {
        {{1024, 0, 1024, 0, 1024, 0}, 5, "alternating residuals change sign at every point"},
        {{1024, 512, 0}, 0, "a straight line leaves no residual"},
        {alternating, 1000, "a long alternation changes sign at every point"},
        {oneStep, 3, "the line fitted across a step crosses the samples before, at and after it"},
    };
    for (const auto& c : cases) {
        CLSA line;
        const int last = static_cast<int>(c.samples.size()) - 1;
        line.FitSamples(0, last, c.samples.data(), 1.0f / 1024.0f);
        // The residuals are taken from the slope and origin held in the object, so the fit has to
        // come first and cover the same window.
        line.ComputeSampleResiduals(0, last, c.samples.data(), 1.0f / 1024.0f);
        EXPECT_EQ(line.m_SignChanges, c.changes) << c.why;
    }
}

// A window whose sums pass 32 bits fits the flat line it is, and the residuals from a line given
// are the known offsets.
TEST(LSA, LongWindowsFitExactlyAndKeepTheirResidualExtremes)
{
    // 300000 * 65535 is about 1.97e10, while 32 bits end near 4.29e9. A 32-bit total would wrap
    // and give a wrong mean.
    const int n = 300000;
    std::vector<std::uint16_t> samples(static_cast<std::size_t>(n), 65535);
    CLSA line;
    line.FitSamples(0, n - 1, samples.data(), 1.0f);
    // The total is rounded to a float (as it always was), which leaves a slope of about 1e-7.
    EXPECT_NEAR(line.m_Slope, 0.0, 1e-6);
    EXPECT_NEAR(line.m_Mean, 65535.0, 0.01);
    samples[1000] = 65000;
    samples[2000] = 65534;
    // Setting the line by hand makes the residuals exact. They are line minus sample, so the low
    // sample 65000 gives +535 and is the maximum, and no residual falls below 0. The mean square
    // divides by all n points: 286226 / 300000, whose root is about 0.977.
    line.m_Origin = 65535.0;
    line.m_Slope = 0.0;
    line.ComputeSampleResiduals(0, n - 1, samples.data(), 1.0f);
    EXPECT_EQ(line.m_MaxResidual, 535.0);
    EXPECT_EQ(line.m_MinResidual, 0.0);
    EXPECT_EQ(line.m_SignChanges, 0) << "a residual of 0 changes no sign";
    EXPECT_DOUBLE_EQ(line.m_RmsResidual, std::sqrt((535.0 * 535.0 + 1.0) / n));
}

TEST(Histogram, ValuesAtOrBelowTheMinimumLeaveEmptyBins)
{
    // None of the three values lies above the minimum of 0, so no bin receives anything. The peak
    // then falls back to bin 0, whose centre is 0.05 with bins 0.1 wide, and the high end comes
    // back as 10, the bin count given to Build.
    const double values[] = {-1.0, 0.0, 0.0};
    CHistogram histogram(values, 3);
    histogram.Build(0.0, 1.0, 10);
    int low = -1, high = -1, peak = -1;
    histogram.FindPeakRange(low, high, peak);
    EXPECT_EQ(peak, 0);
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, 10);
    EXPECT_NEAR(histogram.PeakMean(), 0.05, 1e-12);
    EXPECT_EQ(histogram.PeakSpread(), 0.0);
}

TEST(Histogram, PeakMeanIgnoresOutliers)
{
    std::vector<double> values(100, 0.55);
    // With the outlier a plain mean would be 55.95 / 101, about 0.554, well outside the tolerance.
    // The values sit at 0.55, which is also the centre of their bin.
    values.push_back(0.95);
    CHistogram histogram(values.data(), static_cast<int>(values.size()));
    histogram.Build(0.0, 1.0, 10);
    EXPECT_NEAR(histogram.PeakMean(), 0.55, 1e-12);
}

TEST(SampleScans, MovingAverageRampsUpOverTheFirstWindow)
{
    const std::uint16_t samples[] = {4, 8, 12, 16, 20};
    float out[5];
    // The sum is divided by the full window of 4 from the first sample on, even while fewer
    // samples are in it: 4 / 4, 12 / 4, 24 / 4, 40 / 4. At index 4 the first sample leaves, and 56
    // / 4 gives 14.
    MovingAverage(samples, 5, 4, out);
    EXPECT_FLOAT_EQ(out[0], 1.0f);
    EXPECT_FLOAT_EQ(out[1], 3.0f);
    EXPECT_FLOAT_EQ(out[2], 6.0f);
    EXPECT_FLOAT_EQ(out[3], 10.0f);
    EXPECT_FLOAT_EQ(out[4], 14.0f);
    MovingAverage(samples, 5, 1, out);
    EXPECT_FLOAT_EQ(out[4], 20.0f);
}

TEST(SampleScans, MovingAverageSampledGivesTheFullAverageAtItsIndexes)
{
    std::vector<std::uint16_t> samples(500);
    // The remainder term makes neighbouring samples differ irregularly, so an average read one
    // index off would not match by chance. The lowest values stay above 21000, so nothing wraps in
    // 16 bits.
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::uint16_t>(40000 - 37 * i + (i * i) % 251);
    struct Case {
        int w;
        int first;
        int step;
        const char* why;
    };
    const Case cases[] = {
        {1, 0, 1, "every index, no smoothing"},
        {7, 0, 3, "indexes inside the ramp of the first window"},
        {7, 7, 3, "starting one window in"},
        {64, 5, 100, "windows wider than the step would be between reads"},
        {3, 499, 1, "the last sample alone"},
    };
    const int n = static_cast<int>(samples.size());
    // One entry more than there are samples: entry 0 is 0 and entry i + 1 includes sample i. A
    // window of w ending at i is therefore entry i + 1 minus entry i + 1 - w.
    std::vector<std::uint32_t> sums(samples.size() + 1);
    PrefixSums(samples.data(), n, sums.data());
    for (const auto& c : cases) {
        std::vector<float> full(samples.size());
        MovingAverage(samples.data(), n, c.w, full.data());
        // Counts the indexes from first up to n - 1. For first 5 and step 100 it is 494 / 100 + 1
        // = 5, the indexes 5, 105, 205, 305 and 405; for first 499 it is 1.
        const int count = (n - 1 - c.first) / c.step + 1;
        std::vector<float> sampled(static_cast<std::size_t>(count));
        MovingAverageSampled(sums.data(), c.w, c.first, c.step, count, sampled.data());
        for (int k = 0; k < count; ++k)
            EXPECT_EQ(sampled[static_cast<std::size_t>(k)], full[static_cast<std::size_t>(c.first + k * c.step)])
                << c.why << ", index " << c.first + k * c.step;
    }
}

TEST(SampleScans, MovingAverageOfPrefixSumsIsTheRunningAverageToTheBit)
{
    // Full-scale samples: past 65537 of them the prefix sums wrap around their 32 bits.
    std::vector<std::uint16_t> samples(70000);
    // Every seventh sample is full scale and the others lie at most 4092 below it, an average of
    // about 63800, so the running total still passes 2^32 before the last sample.
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::uint16_t>(i % 7 == 0 ? 65535 : 65535 - (i * 131) % 4093);
    const int n = static_cast<int>(samples.size());
    std::vector<std::uint32_t> sums(samples.size() + 1);
    PrefixSums(samples.data(), n, sums.data());
    struct Case {
        int first;
        int w;
        const char* why;
    };
    // The widths sit where the arithmetic may change. 256 * 65535 is 16776960, still under 2^24
    // and so exact as a float; 257 * 65535 is 16842495, beyond the range where a float holds every
    // whole number.
    const Case cases[] = {
        {0, 1, "no smoothing"},
        {0, 3, "a short window"},
        {0, 256, "the widest window divided as floats, sums up to 2^24 - 256"},
        {0, 257, "the narrowest window of doubles, multiplied by its reciprocal"},
        {0, 445, "an odd window, as the envelope's"},
        {0, 768, "a window with the largest factor of 2 whose reciprocal rounds alike"},
        {0, 3072, "a window with a larger factor of 2, divided"},
        {0, 4096, "a power of two beyond 2^8, an exact reciprocal"},
        {1000, 575, "a window that starts inside the trace"},
        {0, 66000, "window sums past 2^31 and past 2^32, wrapped like the running sum"},
        {60000, 20000, "a window wider than what is left"},
    };
    for (const auto& c : cases) {
        const int length = n - c.first;
        std::vector<float> running(static_cast<std::size_t>(length));
        std::vector<float> ofSums(static_cast<std::size_t>(length));
        MovingAverageDb(samples.data() + c.first, length, c.w, running.data());
        // Moving the pointer by first leaves a non-zero entry at the new start. That is harmless
        // as long as the sums are used as differences, also in the ramp, where the starting entry
        // must be subtracted. Unsigned subtraction also cancels a wrap between the two entries.
        MovingAverageDbOfSums(sums.data() + c.first, 0, length, c.w, ofSums.data());
        for (int i = 0; i < length; ++i)
            ASSERT_EQ(running[static_cast<std::size_t>(i)], ofSums[static_cast<std::size_t>(i)]) << c.why << ", index " << i;
        // In pieces, one of them ending inside the first window: the same values.
        std::vector<float> pieces(static_cast<std::size_t>(length));
        // The cuts never decrease but may coincide, which makes empty pieces: a width of 1 gives
        // 0, 0, 1001, 70000, and the width of 20000 over the last 10000 samples gives 0, 10000,
        // 10000, 10000.
        const int cuts[] = {0, std::min(c.w / 2, length), std::min(c.w + 1000, length), length};
        // The output pointer is not moved for a piece, since results are written at their index in
        // the whole length. A piece starting inside the ramp must still average from index 0, not
        // from its own cut.
        for (std::size_t k = 0; k + 1 < std::size(cuts); ++k)
            MovingAverageDbOfSums(sums.data() + c.first, cuts[k], cuts[k + 1], c.w, pieces.data());
        ASSERT_EQ(pieces, running) << c.why << ", in pieces";
    }
}

TEST(SampleScans, ExtremaKeepTheFirstIndexOnTies)
{
    // The magnitude 3 occurs at indexes 1, 2 and 3, the last one negative. The first has to win,
    // so the scans may replace their best value only on a strict improvement.
    const float levels[] = {1.0f, 3.0f, 3.0f, -3.0f, 0.0f};
    int index = -1;
    EXPECT_EQ(MaxValue(levels, 5, index), 3.0f);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(MaxAbsValue(levels, 5, index), 3.0f);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(MinValue(levels, 5, index), -3.0f);
    EXPECT_EQ(index, 3);
}

TEST(SampleScans, FirstSampleBelowGivesTheLengthWhenNoneIs)
{
    const std::uint16_t samples[] = {10, 9, 8};
    // The comparison is strict: 8 is not below 8.0, so no sample qualifies and the result is the
    // length 3. With 9.5 the sample 9 at index 1 is the first.
    EXPECT_EQ(FirstSampleBelow(samples, 3, 8.0), 3);
    EXPECT_EQ(FirstSampleBelow(samples, 3, 9.5), 1);
}

// The scans test blocks of values whole before they stop: the first hit must be found wherever it
// lies in a block, and thresholds that are no whole sample, none at all, or beyond every sample
// must read as the plain comparison does.
TEST(SampleScans, FirstBelowFindsWhatAPlainScanFinds)
{
    // A threshold of 100.5 must find the sample 100, while 100.0 and 99.5 must not, so rounding
    // the bound the wrong way shows. 70000 and infinity do not fit in 16 bits but put every sample
    // below, giving index 0; the value that is not a number gives 100.
    const double thresholds[] = {100.0, 100.5, 99.5, 0.0, -1.0, 65535.0, 70000.0, std::nan(""),
                                 std::numeric_limits<double>::infinity()};
    for (const int hit : {-1, 0, 1, 15, 16, 17, 31, 32, 98, 99}) {
        std::vector<std::uint16_t> samples(100, 65535);
        if (hit >= 0)
            samples[static_cast<std::size_t>(hit)] = 100;
        for (const double threshold : thresholds) {
            int below = 100;
            // Running backwards, the last assignment is the lowest matching index, so the
            // reference needs no early exit. The later reference scans work the same way.
            for (int i = 99; i >= 0; --i)
                if (samples[static_cast<std::size_t>(i)] < threshold)
                    below = i;
            EXPECT_EQ(FirstSampleBelow(samples.data(), 100, threshold), below) << "hit " << hit << ", " << threshold;
        }
    }
}

TEST(SampleScans, FirstAboveFindsWhatAPlainScanFinds)
{
    const float hits[] = {3.5f, 3.0f, std::nextafter(3.0f, 4.0f), std::nanf(""), INFINITY, -INFINITY};
    for (const float value : hits) {
        for (const int at : {-1, 0, 1, 15, 16, 17, 31, 32, 36, 98, 99}) {
            std::vector<float> values(100, 1.0f);
            if (at >= 0)
                values[static_cast<std::size_t>(at)] = value;
            // Some lengths end before the hit: with one at 98 and a length of 37 the answer must
            // be 37, although a larger value follows in memory. Length 0 must give 0.
            for (const int length : {0, 1, 16, 37, 100}) {
                int above = length;
                for (int i = length - 1; i >= 0; --i)
                    if (values[static_cast<std::size_t>(i)] > 3.0f)
                        above = i;
                EXPECT_EQ(FirstValueAbove(values.data(), length, 3.0f), above)
                    << value << " at " << at << ", length " << length;
            }
        }
    }
}

// The block scans test a whole block before they stop: the first hit must be found wherever it
// lies, against its own block's threshold, from a start and to an end inside a block, and values
// that are not a number never pass.
TEST(SampleScans, BlockThresholdScansFindWhatAPlainScanFinds)
{
    constexpr int n = 100;
    std::vector<float> thresholds;
    // The thresholds cycle through 0.5, 0.75 and 1.0. The loop includes n / kThresholdBlock
    // itself, so a short block at the end has a threshold too.
    for (int b = 0; b <= n / kThresholdBlock; ++b)
        thresholds.push_back(0.5f + 0.25f * static_cast<float>(b % 3));
    struct Hit {
        float value;
        const char* why;
    };
    const Hit hits[] = {
        {2.0f, "well above"},
        {-2.0f, "a fall, below"},
        {0.75f, "equal to a block's threshold, which only some blocks pass"},
        {std::nanf(""), "not a number"},
    };
    for (const auto& hit : hits) {
        for (const int at : {-1, 0, 1, 15, 16, 17, 31, 32, 47, 63, 98, 99}) {
            std::vector<float> values(n, 0.1f);
            if (at >= 0)
                values[static_cast<std::size_t>(at)] = hit.value;
            // The block is i / kThresholdBlock counted from the start of the array, not from from,
            // so a scan that starts inside a block must still use that block's threshold. A hit
            // outside from..to must give to.
            for (const auto& [from, to] : {std::pair{0, n}, std::pair{5, n}, std::pair{16, 64}, std::pair{17, 33}}) {
                int above = to;
                for (int i = to - 1; i >= from; --i)
                    if (thresholds[static_cast<std::size_t>(i / kThresholdBlock)] < values[static_cast<std::size_t>(i)])
                        above = i;
                EXPECT_EQ(FirstAboveBlockThreshold(values.data(), thresholds.data(), from, to), above)
                    << hit.why << ", at " << at << ", from " << from << " to " << to;
            }
        }
    }
}

TEST(SampleScans, ClassCountsAndSumsAreThoseOfAPlainScan)
{
    // Values at and about the limits and levels at and about the floor, both where the bound is a
    // float (1/16) and where it is not (0.05), among others, some not a number.
    const double floor = 7.1;
    const std::array<double, 4> limits = {0.5, 0.0625, 0.05, 0.01};
    // As a float, 0.05 is slightly above the double 0.05, so near05 is not below that limit while
    // the next float towards 0 is. The float nearest 7.1 lies slightly below the floor and fails,
    // and the next one up passes. Rounding either bound to float without care would miscount
    // these.
    const float near05 = static_cast<float>(0.05);
    const float nearFloor = static_cast<float>(floor);
    const float values[] = {0.0f, -0.0f, 0.04f, -0.049f, near05, std::nextafter(near05, 0.0f), -near05, 0.0625f,
                            -0.0625f, std::nextafter(0.0625f, 0.0f), 0.3f, -0.45f, 0.5f, 2.0f, -7.0f, std::nanf("")};
    const float levels[] = {7.0f, 7.2f, nearFloor, std::nextafter(nearFloor, 100.0f), std::nextafter(nearFloor, 0.0f),
                            20.0f, std::nanf(""), 7.1000004f, 30.0f};
    constexpr int n = 203;
    std::vector<float> v(n);
    std::vector<float> level(n);
    for (int i = 0; i < n; ++i) {
        // The steps 7 and 5 share no factor with the 16 values and 9 levels, so any 144
        // consecutive indexes meet every pairing of value and level once. The full range of 203
        // therefore covers them all.
        v[static_cast<std::size_t>(i)] = values[(i * 7) % std::size(values)];
        level[static_cast<std::size_t>(i)] = levels[(i * 5) % std::size(levels)];
    }
    for (const auto& [from, to] : {std::pair{0, n}, std::pair{3, 200}, std::pair{8, 16}, std::pair{5, 12},
                                   std::pair{17, 17}, std::pair{0, 7}}) {
        std::array<int, 4> counts{};
        // The starting value of -1 shows whether the results are written at all: the empty range
        // 17..17 must set them to 0.
        double lastSum = -1.0;
        double lastSquares = -1.0;
        CountWithinLimits(v.data(), level.data(), from, to, floor, limits, counts, lastSum, lastSquares);
        for (std::size_t k = 0; k < limits.size(); ++k) {
            int count = 0;
            double sum = 0.0;
            double squares = 0.0;
            double magnitudes = 0.0;
            for (int i = from; i < to; ++i) {
                const double x = v[static_cast<std::size_t>(i)];
                if (level[static_cast<std::size_t>(i)] > floor && std::fabs(x) < limits[k]) {
                    ++count;
                    sum += x;
                    squares += x * x;
                    magnitudes += std::fabs(x);
                }
            }
            EXPECT_EQ(counts[k], count) << "limit " << limits[k] << ", from " << from << " to " << to;
            double unorderedSum = -1.0;
            double unorderedSquares = -1.0;
            SumWithinLimit(v.data(), level.data(), from, to, floor, limits[k], unorderedSum, unorderedSquares);
            // Adding in another order rounds differently, and positive and negative values may
            // nearly cancel. The tolerance therefore follows the sum of magnitudes, not the sum
            // itself; in an empty range it is 0 and demands exactly 0.
            EXPECT_NEAR(unorderedSum, sum, 1e-12 * magnitudes)
                << "limit " << limits[k] << ", from " << from << " to " << to;
            EXPECT_NEAR(unorderedSquares, squares, 1e-12 * squares)
                << "limit " << limits[k] << ", from " << from << " to " << to;
            // Here equality is exact: the sums that come with the counts belong to the last limit
            // and must match SumWithinLimit to the last digit, so a change to the order of
            // additions in one has to be made in the other.
            if (k + 1 == limits.size()) {
                EXPECT_EQ(lastSum, unorderedSum) << "the last limit, from " << from << " to " << to;
                EXPECT_EQ(lastSquares, unorderedSquares) << "the last limit, from " << from << " to " << to;
            }
        }
    }
}

TEST(SampleScans, LaggedBlockThresholdScanFindsWhatAPlainScanFinds)
{
    // A level falling by 0.01 a sample, with the fall given back by the offset, and one step in
    // it; the thresholds differ by block.
    constexpr int n = 100;
    // The offset cancels the fall over a lag of 5. For lag 1 it leaves about +0.04 and for lag 17
    // about -0.12, both far below the smallest threshold of 0.5, so without a step nothing passes.
    constexpr float offset = 0.01f * 5;
    std::vector<float> thresholds;
    for (int b = 0; b <= n / kThresholdBlock; ++b)
        thresholds.push_back(0.5f + 0.25f * static_cast<float>(b % 3));
    struct Step {
        float size;
        float level;
        const char* why;
    };
    const Step steps[] = {
        {2.0f, 10.0f, "a rise well above"},
        {-2.0f, 10.0f, "a fall, above in magnitude only"},
        {0.75f, 10.0f, "equal to some blocks' threshold"},
        {2.0f, 40.0f, "above, with the level over its bound"},
        {std::nanf(""), 10.0f, "not a number"},
    };
    const float below = 30.0f;
    for (const int lag : {1, 5, 17}) {
        for (const auto& step : steps) {
            for (const int at : {-1, 0, 1, 15, 16, 17, 31, 32, 47, 63, 98, 99}) {
                // The scan reads levels[i + lag] for i up to n - 1, which needs lag values beyond
                // n.
                std::vector<float> levels(n + lag);
                for (std::size_t i = 0; i < levels.size(); ++i)
                    levels[i] = step.level - 0.01f * static_cast<float>(i);
                // Raising the levels from at + lag on makes index at the first whose lagged
                // difference contains the step. The bound is tested on the level at i, not at i +
                // lag: the trace at 40 falls by little more than 1 and never gets below 30.
                if (at >= 0)
                    for (std::size_t i = static_cast<std::size_t>(at + lag); i < levels.size(); ++i)
                        levels[i] += step.size;
                for (const auto& [from, to] : {std::pair{0, n}, std::pair{5, n}, std::pair{16, 64}, std::pair{17, 33}}) {
                    int expected = to;
                    for (int i = to - 1; i >= from; --i) {
                        const float th = thresholds[static_cast<std::size_t>(i / kThresholdBlock)];
                        const float level = levels[static_cast<std::size_t>(i)];
                        const float d = levels[static_cast<std::size_t>(i + lag)] - level + offset;
                        if (th < std::fabs(d) && level < below)
                            expected = i;
                    }
                    EXPECT_EQ(FirstLaggedMagnitudeAboveBlockThreshold(levels.data(), lag, offset, below,
                                                                      thresholds.data(), from, to),
                              expected)
                        << step.why << ", lag " << lag << ", at " << at << ", from " << from << " to " << to;
                }
            }
        }
    }
}

TEST(SampleScans, FirstRiseFindsWhatAPlainScanFinds)
{
    const int rise = 1536;
    for (const int lag : {1, 3, 20}) {
        for (const int at : {-1, 0, 1, 15, 16, 17, 40, 79}) {
            // 1535 must fail and 1536 pass, as a rise equal to the bound counts. 60000 is more
            // than a signed 16-bit number holds, so a difference kept in that type would turn
            // negative and be missed.
            for (const int step : {rise - 1, rise, 60000}) {
                // A level that falls slowly, then steps up by step over lag samples after at.
                std::vector<std::uint16_t> samples(100);
                for (std::size_t i = 0; i < samples.size(); ++i)
                    samples[i] = static_cast<std::uint16_t>(5000 - 10 * static_cast<int>(i));
                if (at >= 0)
                    for (std::size_t i = static_cast<std::size_t>(at + lag); i < samples.size(); ++i)
                        samples[i] = static_cast<std::uint16_t>(std::min(65535, samples[i] + step + 10 * lag));
                // The highest end is 80 because the longest lag is 20: index 79 then reads sample
                // 99, the last one.
                for (const auto& [from, to] : {std::pair{0, 80}, std::pair{2, 80 - lag}, std::pair{17, 41}}) {
                    int expected = to;
                    for (int i = to - 1; i >= from; --i)
                        if (samples[static_cast<std::size_t>(i + lag)] - samples[static_cast<std::size_t>(i)] >= rise)
                            expected = i;
                    EXPECT_EQ(FirstRise(samples.data(), from, to, lag, rise), expected)
                        << "lag " << lag << ", at " << at << ", step " << step << ", from " << from << " to " << to;
                }
            }
        }
    }
}

TEST(SampleScans, PrefixSumsWrapAsTheRunningSum)
{
    // Full-scale samples: past 65537 of them the sums wrap around their 32 bits.
    std::vector<std::uint16_t> samples(70001);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::uint16_t>(65535 - (i * 7919) % 1021);
    // The lengths lie on both sides of a multiple of 8 as well as at nothing and at one sample;
    // the longest is the one whose sums wrap.
    for (const int length : {0, 1, 7, 8, 9, 17, 70001}) {
        // The fill value shows that entry 0 is written and not assumed to be 0 already, even for
        // length 0, where it is the whole result.
        std::vector<std::uint32_t> sums(static_cast<std::size_t>(length) + 1, 12345u);
        PrefixSums(samples.data(), length, sums.data());
        std::uint32_t running = 0;
        ASSERT_EQ(sums[0], 0u) << "length " << length;
        for (int i = 0; i < length; ++i) {
            running += samples[static_cast<std::size_t>(i)];
            ASSERT_EQ(sums[static_cast<std::size_t>(i) + 1], running) << "length " << length << ", index " << i;
        }
    }
}

TEST(SampleScans, IndexWeightedSumsAreThePlainOnes)
{
    std::vector<std::uint16_t> samples(70001);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::uint16_t>(i % 5 == 0 ? 65535 : 65535 - (i * 131) % 4093);
    for (const int length : {0, 1, 255, 256, 257, 1000, 70001}) {
        // Both sums need 64 bits: for 70001 samples the weighted one is about 1.6e14. Weights
        // count from 0, so the first sample adds nothing to it.
        std::uint64_t total = 0;
        std::uint64_t weighted = 0;
        for (int k = 0; k < length; ++k) {
            const std::uint64_t sample = samples[static_cast<std::size_t>(k)];
            total += sample;
            weighted += sample * static_cast<std::uint64_t>(k);
        }
        // Starting at 1 shows that the scan sets its results and does not add to them; length 0
        // must give 0 for both.
        std::uint64_t scannedTotal = 1;
        std::uint64_t scannedWeighted = 1;
        IndexWeightedSums(samples.data(), length, scannedTotal, scannedWeighted);
        EXPECT_EQ(scannedTotal, total) << "length " << length;
        EXPECT_EQ(scannedWeighted, weighted) << "length " << length;
    }
}

TEST(SampleScans, RunningMinimumAboveIsTheStepByStepOne)
{
    const float floor = 2.0f;
    std::vector<float> values;
    for (int i = 0; i < 200; ++i)
        values.push_back(static_cast<float>(5.0 + 4.0 * std::sin(i * 0.37) - i * 0.01));
    values[9] = 1.0f; // below the floor, just before the start
    for (const int from : {1, 10, 199}) {
        std::vector<float> expected = values;
        // Working in place matters: expected[i - 1] is already the lowered value, which carries
        // the minimum forward. From 10 on, the 1.0 at index 9 is read first, so everything after
        // it ends at the floor of 2. The value before from is needed and stays as it is, hence
        // from is at least 1.
        for (std::size_t i = static_cast<std::size_t>(from); i < expected.size(); ++i)
            expected[i] = std::max(std::min(expected[i], expected[i - 1]), floor);
        std::vector<float> scanned = values;
        RunningMinimumAbove(scanned.data(), from, 200, floor);
        EXPECT_EQ(scanned, expected) << "from " << from;
    }
}

// The running minimum runs eight values at a time: it must give the step-by-step values from any
// start, to any end inside or after a vector, with ties of signed zeros kept as the step-by-step
// minimum keeps them and values that are not a number, floor one or not.
TEST(SampleScans, RunningMinimumAboveMatchesTheStepByStepOneAtVectorEdges)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float floor;
        int nanAt; // -1: none
        const char* why;
    };
    const Case cases[] = {
        {2.0f, -1, "values above and below the floor"},
        {0.0f, -1, "signed zeros at the floor and in the values"},
        {-1.0f, -1, "a floor below every value"},
        {nan, -1, "a floor that is not a number"},
        {2.0f, 3, "a value that is not a number inside the first vector"},
        {2.0f, 16, "a value that is not a number starting a vector"},
        {2.0f, 37, "a value that is not a number in the last vector"},
        {-5.0f, 3, "the minimum starting afresh after a value that is not a number, in the first vector"},
        {-5.0f, 20, "the minimum starting afresh after a value that is not a number, mid-vector"},
        {-5.0f, 38, "the minimum starting afresh after a value that is not a number, in the last vector"},
    };
    for (const auto& c : cases) {
        std::vector<float> values;
        for (int i = 0; i < 48; ++i)
            values.push_back(i % 5 == 0 ? (i % 2 == 0 ? 0.0f : -0.0f) : static_cast<float>(3.0 * std::cos(i * 0.9)));
        if (c.nanAt >= 0)
            values[static_cast<std::size_t>(c.nanAt)] = nan;
        for (const int from : {1, 2, 7, 8, 9, 40, 46}) {
            for (const int length : {from + 1, from + 8, from + 9, 47, 48}) {
                if (length > 48)
                    continue;
                std::vector<float> expected = values;
                for (int i = from; i < length; ++i) {
                    const auto k = static_cast<std::size_t>(i);
                    // The argument order decides the odd cases. std::min and std::max return their
                    // first argument when the comparison fails, so a value that is not a number
                    // stays in place, the next value starts the minimum afresh, such a floor has
                    // no effect, and of two zeros the current one is kept with its sign.
                    expected[k] = std::max(std::min(expected[k], expected[k - 1]), c.floor);
                }
                std::vector<float> scanned = values;
                RunningMinimumAbove(scanned.data(), from, length, c.floor);
                // All 48 values are compared, including those before from and after length, so a
                // vector store that writes past the end is caught as well.
                EXPECT_EQ(Bits(scanned), Bits(expected)) << c.why << ", from " << from << " to " << length;
            }
        }
    }
}

TEST(SampleScans, LeastFloatAtOrAboveOrdersFloatsAsTheDoubleDoes)
{
    // 0.1 as a float is already slightly above the double and is its own bound, while for -0.1 the
    // nearest float lies below and the bound is the next one up. 3.5e38 exceeds the largest float,
    // so its bound is infinity; for the value that is not a number, nothing may compare as below.
    const double xs[] = {1.0, 1.0 + 1e-12, 1.0 - 1e-12, 0.1, -0.1, 0.0, 3.4e38, 3.5e38, -3.5e38, 1e-50, -1e-50,
                         std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(), std::nan("")};
    for (const double x : xs) {
        const float bound = LeastFloatAtOrAbove(x);
        const float f = static_cast<float>(x);
        for (const float v : {f, std::nextafter(f, -INFINITY), std::nextafter(f, INFINITY), 0.0f, -0.0f, INFINITY, -INFINITY})
            EXPECT_EQ(v < x, v < bound) << v << " against " << x;
    }
}

TEST(ComputeTraceCaract, NoiseFloorScalesWithThePulse)
{
    struct FloorCase {
        double pulse, speckle, floor;
    };
    // The minimum falls with the square root of the pulse: 1 us is 100 times 10 ns, so 0.005 / 10
    // gives 0.0005. The maximum deviation is 20 times the resulting noise, 0.4 for the speckle
    // case.
    const FloorCase cases[] = {
        {10e-9, 0.0, 0.005},   // the 0.005 dB minimum for a 10 ns pulse
        {1e-6, 0.0, 0.0005},   // averaged over 100 times the pulse
        {10e-9, 0.02, 0.02},   // a larger speckle noise is kept
    };
    for (const auto& c : cases) {
        const CComputeTraceCaract caract(c.pulse, 10e-9, 1.0, 2.0, 1.5, c.speckle);
        EXPECT_NEAR(caract.m_Noise, c.floor, 1e-12);
        EXPECT_NEAR(caract.m_MaximumDeviation, 20.0 * c.floor, 1e-12);
    }
}

TEST(ComputeTraceCaract, ShortSignalKeepsTheTypicalRate)
{
    // The trace is flat, so a measured slope would be 0. Finding 2e4, the fifth constructor
    // argument, shows that 50 samples were too few to replace the typical rate.
    std::vector<std::uint16_t> samples(50, 20480);
    CComputeTraceCaract caract(100e-9, 10e-9, 1e4, 1e5, 2e4, 0.0);
    const double deviation = caract.m_Deviation;
    caract.Compute(samples.data(), 50, 5.0);
    EXPECT_EQ(caract.m_Attenuation, 2e4);
    EXPECT_EQ(caract.m_Deviation, deviation);
}

TEST(ComputeTraceCaract, MeasuresTheFibreSlopeAndDecimatesLongTraces)
{
    // 0.2 dB/km at 1.0214 m per sample: 0.0002043 dB per sample.
    const double perSample = 0.2e-3 * 1.0214;
    std::vector<std::uint16_t> samples;
    // The level falls about 20.4 dB in all, from 40 to 19.6. One step of 1/1024 dB takes nearly 5
    // samples, so the slope shows only over longer distances.
    for (int i = 0; i < 100000; ++i)
        samples.push_back(static_cast<std::uint16_t>(std::lround((40.0 - perSample * i) * 1024.0)));
    const double T = 10e-9;
    // The rates are per second: 3e-4 dB/m times 1.0214e8 m/s, multiplied by T, is about 3.06e-4 dB
    // per sample. That typical rate is 50 percent above the true slope, so keeping it would fail
    // the 10 percent check.
    CComputeTraceCaract caract(100e-9, T, 1e-4 * 1.0214e8, 5e-4 * 1.0214e8, 3e-4 * 1.0214e8, 0.0);
    caract.Compute(samples.data(), 100000, 5.0);
    EXPECT_EQ(caract.m_Valid, 1);
    // 100000 samples come down to 4000 points, one for 25 samples.
    EXPECT_EQ(caract.m_Count, 4000);
    EXPECT_NEAR(caract.m_Attenuation * T, perSample, 0.1 * perSample);
    EXPECT_GE(caract.m_Deviation, caract.m_Noise);
    EXPECT_LE(caract.m_Deviation, 20.0 * caract.m_Noise);
}

} // namespace
} // namespace DuveSignalProcessing
