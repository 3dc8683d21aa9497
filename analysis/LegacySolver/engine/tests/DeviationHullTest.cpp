// The excess of samples about a line as the reflectance measurement's spread reads it, from the
// hulls of the samples, against a scan of every sample: equal to the bit, on traces of 4k to 32k
// samples as our own modules and other makers' instruments write them, for the lines the engine
// fits and for lines along the trace's own flat and straight stretches, where samples tie.

#include "EngineTestTrace.h"

#include "analysis/LegacySolver/engine/DeviationHull.h"
#include "analysis/LegacySolver/engine/LineFit.h"
#include "files/TraceTranscoder/tests/ForeignSorFile.h"
#include "platform/simulation/ShippedLinks.h"
#include "platform/simulation/Simulator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace legacy_solver {
namespace {

// The scan the hull stands for: every sample of start … last.
DeviationHull::Extent ScanEverySample(const SampleView& samples, const Line& line, int start, int last)
{
    DeviationHull::Extent extent;
    for (int x = start; x <= last; ++x) {
        const double excess = samples[x] - line.At(x) * 1024.0;
        extent.above = std::max(extent.above, excess);
        extent.below = std::max(extent.below, -excess);
    }
    return extent;
}

struct TraceCase {
    const char* name;
    std::function<std::vector<std::uint16_t>()> samples;
    const char* why;
};

void PrintTo(const TraceCase& c, std::ostream* os)
{
    *os << c.name << " (" << c.why << ")";
}

std::vector<std::uint16_t> Simulated(const char* link, int count, double pulse, double unitsPerDb)
{
    simulation::Acquisition acquisition;
    acquisition.pulseWidth = pulse;
    acquisition.samplingPeriod = 2.0 * 25000.0 / (count * 1.0214e8);
    acquisition.sampleCount = count;
    auto samples = simulation::simulate(simulation::shippedLink(link), acquisition).samples;
    for (auto& sample : samples)
        sample = static_cast<std::uint16_t>(std::lround(sample * unitsPerDb / 1024.0));
    return samples;
}

std::vector<std::uint16_t> Synthetic(int count, bool clipped, bool noSignal, double unitsPerDb)
{
    transcoder_test::SyntheticTrace trace;
    trace.samples = count;
    trace.pulse = 40;
    trace.slope = 10.0 / count;
    trace.end = count * 2 / 5;
    trace.endClipped = clipped;
    trace.noSignalFill = noSignal;
    return transcoder_test::syntheticRawSamples(trace, unitsPerDb);
}

// Straight stretches: a saturated top, a fall of 3 units per sample, a rise of one unit every
// third sample (its steps' corners on lines of slope 1/3, which no double holds), no light.
std::vector<std::uint16_t> Stretches(int count)
{
    std::vector<std::uint16_t> samples(static_cast<std::size_t>(count), 0);
    for (int x = 0; x < count; ++x) {
        auto& sample = samples[static_cast<std::size_t>(x)];
        if (x < count / 4)
            sample = 65535;
        else if (x < count / 2)
            sample = static_cast<std::uint16_t>(50000 - 3 * (x - count / 4));
        else if (x < count * 3 / 4)
            sample = static_cast<std::uint16_t>(20000 + (x - count / 2) / 3);
    }
    return samples;
}

const TraceCase kTraces[] = {
    {"span25kmOwn", [] { return Simulated("span-25km", 32000, 100e-9, 1024.0); },
        "our own modules' 1/1024 dB, half the trace noise"},
    {"gainerOtherMaker", [] { return Simulated("gainer", 16384, 300e-9, 1000.0); },
        "another maker's 0.001 dB read as stored"},
    {"closeReflectionsCoarse", [] { return Simulated("close-reflections", 4096, 30e-9, 500.0); },
        "0.002 dB units, few samples"},
    {"clippedEndNoSignalFill", [] { return Synthetic(24000, true, true, 1000.0); },
        "a flat clipped end and every other noise sample written as no signal"},
    {"syntheticCoarse", [] { return Synthetic(8192, false, false, 500.0); }, "0.002 dB units, plain noise"},
    {"straightStretches", [] { return Stretches(4096); }, "samples on one line tie, or all but tie"},
};

class DeviationHullOnTraces : public ::testing::TestWithParam<TraceCase> { };

// The queries of one start as the engine makes them: stretches growing, and at times one that
// ends earlier again.
std::vector<int> LastSamples(int start, int count)
{
    std::vector<int> lasts;
    for (int last = start; last < count + 40; last += 1 + (last - start) / 16)
        lasts.push_back(last);
    for (int last = start + (count - start) / 3; last > start; last -= 97)
        lasts.push_back(last);
    return lasts;
}

TEST_P(DeviationHullOnTraces, TheScanOfEverySampleToTheBit)
{
    const auto samples = GetParam().samples();
    const int count = static_cast<int>(samples.size());
    const auto sums = RunningSums(samples.data(), count);
    const SampleView view(samples.data(), count, &sums);
    int compared = 0;
    std::ostringstream differences;
    for (int start : {0, 3, count / 7, count / 3, count / 2, count - 300}) {
        DeviationHull hull(view, start);
        for (int last : LastSamples(start, count)) {
            const Line fitted = FitLine(view, start, last + 1);
            // Along the trace's own flat and straight stretches the samples tie, or all but tie.
            const Line lines[] = {fitted, Line {true, 0.0, 1.0}, Line {true, -3.0 / 1024.0, 50.0},
                Line {true, 1.0 / 3.0 / 1024.0, 0.7}};
            for (const Line& line : lines) {
                const auto hulled = hull.About(line, last);
                const auto scanned = ScanEverySample(view, line, start, last);
                ++compared;
                if (hulled.above == scanned.above && hulled.below == scanned.below)
                    continue;
                differences << "\n  " << start << " … " << last << " slope " << line.slope << ": above " << hulled.above
                            << " against " << scanned.above << ", below " << hulled.below << " against "
                            << scanned.below;
            }
        }
    }
    EXPECT_GT(compared, 1000);
    EXPECT_EQ(differences.str(), "") << std::hexfloat;
}

INSTANTIATE_TEST_SUITE_P(Traces, DeviationHullOnTraces, ::testing::ValuesIn(kTraces),
    [](const auto& info) { return std::string(info.param.name); });

// A rise of one unit every 13 samples puts the steps' corners on a line of slope 1/13, and a line
// one step of a double steeper leaves them all but tied: the largest excess, as the scan rounds
// it, is at a corner in the middle, which only a walk over every corner finds.
TEST(DeviationHull, CornersAllButTiedWithTheLineAreEachEvaluated)
{
    const int first = 24625;
    const int steps = 259;
    std::vector<std::uint16_t> samples(32000, 0);
    for (int x = first; x < first + 13 * steps; ++x)
        samples[static_cast<std::size_t>(x)] = static_cast<std::uint16_t>(49232 + (x - first) / 13);
    const SampleView view(samples.data(), 32000);
    const Line line {true, 0x1.3b13b13b13b15p-4 / 1024.0, 46.212490037928205};
    const int last = first + 13 * steps - 1;
    const auto scanned = ScanEverySample(view, line, first, last);
    ASSERT_GT(scanned.above, 0.0);
    ASSERT_NE(scanned.above, samples[first] - line.At(first) * 1024.0) << "the largest is not at an end";
    ASSERT_NE(scanned.above, samples[last - 12] - line.At(last - 12) * 1024.0) << "the largest is not at an end";
    DeviationHull hull(view, first);
    const auto hulled = hull.About(line, last);
    EXPECT_EQ(hulled.above, scanned.above) << std::hexfloat;
    EXPECT_EQ(hulled.below, scanned.below) << std::hexfloat;
}

TEST(DeviationHull, AStretchEndingBeforeItsStartHasNoExcess)
{
    const auto samples = testing::LineSamples(100, 30000.0, 2.0);
    DeviationHull hull(SampleView(samples.data(), 100), 50);
    const auto extent = hull.About(Line {true, 0.0, 0.0}, 49);
    EXPECT_EQ(extent.above, 0.0);
    EXPECT_EQ(extent.below, 0.0);
}

} // namespace
} // namespace legacy_solver
