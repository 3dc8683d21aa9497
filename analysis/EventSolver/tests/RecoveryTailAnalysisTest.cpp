// Another maker's file whose fibre ends on a reflection that clipped the receiver, which then
// recovers slowly: a tail falling steeply from under the backscatter onto a shelf a little
// above the noise, where the trace ends; before the end, a small reflection over a small step.
// The samples are computed here by hand from the link (no simulator, no generator), written as
// that maker's SOR file, loaded by the converter and analysed through the trace analysis, which
// hands files of this length to the legacy server.

#include "analysis/EventSolver/tests/ForeignFileAnalysis.h"
#include "files/TraceTranscoder/tests/DocumentBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

using namespace transcoder;
using namespace transcoder_test;

namespace recovery_tail {
namespace {

constexpr double kBackscatter = -79.0; // dB for a 1 ns pulse, as the file states it
constexpr double kFibreLoss = 0.35e-3; // dB/m
constexpr double kLaunch = 32.0;       // dB: the backscatter at the front panel over the noise's RMS level
// The reflection halfway to the end: its peak over the backscatter, as the instrument showed it,
// and its step.
constexpr double kReflectionPeak = 3.8;
constexpr double kStep = 0.08;
// An open end's reflectance: the clipped end's can be no more.
constexpr double kOpenEnd = -14.0;
// The receiver stays at its limit this long after the end's pulse has passed.
constexpr double kHeldAtLimit = 200e-9; // s
// Where the recovery ripples: a bump every so far, three pulses long (three samples at least).
constexpr double kRippleEvery = 200.0; // m
// The file keeps levels from its weakest sample; the noise's RMS level stands this far above it.
constexpr double kRoom = 10.0;
// Steps a rippled clipped top by fractions that do not repeat.
constexpr double kGoldenFraction = 0.6180339887;

struct TailCase {
    const char* name;
    double spacing; // m between samples
    double pulseNs;
    double endAt;           // m: the end's reflection starts here
    double tailSlope;       // dB/km
    double tailDrop;        // dB: the recovery starts this far under the backscatter before the end
    double ripple;          // dB: the height of the recovery's bumps; 0 for none
    double shelf;           // dB above the noise's RMS level
    double clipHeight;      // dB: the receiver's limit over the backscatter before the end
    std::uint16_t scale;    // the file's data scale factor: 1000 stores 0.001 dB, 2000 0.002 dB
    double topRipple = 0.0; // dB: the clipped top reads up to this far under the limit, never twice alike
};

void PrintTo(const TailCase& c, std::ostream* os)
{
    *os << c.name;
}

constexpr int kSamples = 16000;

// The reflectance of a peak this high over the backscatter a rectangular pulse of this length
// sees (the trace's dB are 5 log10 of the returned light).
double reflectanceOf(double height, double pulseNs)
{
    return kBackscatter + 10.0 * std::log10(pulseNs) + 10.0 * std::log10(std::pow(10.0, height / 5.0) - 1.0);
}

double reflectionAt(const TailCase& c)
{
    return c.endAt / 2.0;
}

// The backscatter just before the end, over the noise's RMS level.
double endLevel(const TailCase& c)
{
    return kLaunch - kFibreLoss * c.endAt - kStep;
}

// The levels in the file's units: the fibre's backscatter with the reflection and its step, the
// end's peak cut flat at the receiver's limit for the pulse and a while after, then the
// receiver's recovery, falling at the tail's slope until it meets the shelf. The receiver's noise
// (RMS 1) adds to the light.
std::vector<std::uint16_t> traceLevels(const TailCase& c)
{
    const double dt = foreignSamplingPeriod(c.spacing);
    const double pulse = c.pulseNs * 1e-9 / dt; // samples
    const double held = pulse + kHeldAtLimit / dt;
    const double limit = endLevel(c) + c.clipHeight;
    const double shelfLight = std::sqrt(std::pow(10.0, c.shelf / 2.5) - 1.0);
    const double unitsPerDb = 1e6 / c.scale;
    NoiseSource noise(7046029254386353131ULL);
    std::vector<std::uint16_t> levels(static_cast<size_t>(kSamples));
    for (int i = 0; i < kSamples; ++i) {
        const double x = i * c.spacing;
        const double intoReflection = (x - reflectionAt(c)) / c.spacing;
        const double intoEnd = (x - c.endAt) / c.spacing;
        // The receiver writes its limit, whatever the noise, or a few codes under it.
        double stored = kRoom + limit - c.topRipple * std::fmod(i * kGoldenFraction, 1.0);
        if (intoEnd < 0.0 || intoEnd >= held) {
            double light = shelfLight;
            if (intoEnd < 0.0) {
                double level = kLaunch - kFibreLoss * x;
                if (intoReflection >= 0.0)
                    level -= kStep * std::min(1.0, intoReflection / pulse);
                if (intoReflection >= 0.0 && intoReflection < pulse)
                    level += kReflectionPeak;
                if (i < pulse)
                    level += 10.0;
                light = std::pow(10.0, level / 5.0);
            } else {
                const double into = (intoEnd - held) * c.spacing; // m
                double level = endLevel(c) - c.tailDrop - c.tailSlope * 1e-3 * into;
                if (into > c.spacing && std::fmod(into, kRippleEvery) < 3.0 * std::max(pulse, 1.0) * c.spacing)
                    level += c.ripple;
                light = std::max(std::pow(10.0, level / 5.0), shelfLight);
            }
            stored = kRoom + 5.0 * std::log10(std::max(light + noise.next(), std::pow(10.0, -kRoom / 5.0)));
        }
        levels[static_cast<size_t>(i)] = static_cast<std::uint16_t>(
            std::clamp(std::lround(stored * unitsPerDb), 0L, 65535L));
    }
    return levels;
}

using Found = AnalysedEvent;

class RecoveryTailAnalysis : public ForeignFileAnalysisTest, public ::testing::WithParamInterface<TailCase> {
protected:
    std::vector<Found> analyse(const TailCase& c)
    {
        ForeignFileValues values = foreignFileValues(c.spacing, c.pulseNs);
        values.backscatter = static_cast<std::uint16_t>(std::lround(-kBackscatter * 10.0));
        values.reflectanceThreshold = 65000; // -65 dB: the reflection is reported
        values.dataScaleFactor = c.scale;
        ComPtr<ITrace> trace = analysedFile("tail.sor",
            foreignSorFile(traceLevels(c), static_cast<int>(std::lround(c.endAt / c.spacing)), values));
        if (!trace)
            return {};
        return physicalEventsOf(trace.get());
    }
};

// Pulses of 30 ns to 1 us at 0.5 to 4 m a sample, tails of 10 to 30 dB/km starting just under
// the backscatter or well under it, smooth or rippled, shelves 0.2 to 1 dB over the noise, samples
// of 0.001 and 0.002 dB.
const TailCase kCases[] = {
    {"Pulse30nsAt50cm", 0.5, 30.0, 3000.0, 30.0, 18.0, 0.0, 0.4, 22.0, 1000},
    {"Pulse100nsAt1m", 1.0, 100.0, 6000.0, 10.0, 18.0, 0.0, 0.4, 22.0, 1000},
    {"Pulse300nsAt2mShelf1dB", 2.0, 300.0, 12000.0, 10.0, 18.0, 0.0, 1.0, 20.0, 1000},
    {"Pulse1usAt2mShelf02dB", 2.0, 1000.0, 12000.0, 20.0, 18.0, 0.0, 0.2, 15.0, 1000},
    {"Pulse1usAt4m", 4.0, 1000.0, 20000.0, 10.0, 18.0, 0.0, 0.4, 15.0, 1000},
    {"Pulse100nsAt1mScale2000", 1.0, 100.0, 6000.0, 30.0, 18.0, 0.0, 0.4, 22.0, 2000},
    {"Pulse300nsAt2mScale2000", 2.0, 300.0, 12000.0, 10.0, 18.0, 0.0, 0.4, 20.0, 2000},
    {"Pulse1usAt2mScale2000", 2.0, 1000.0, 12000.0, 10.0, 18.0, 0.0, 0.4, 15.0, 2000},
    {"Pulse1usAt4mShelf1dBScale2000", 4.0, 1000.0, 20000.0, 30.0, 18.0, 0.0, 1.0, 15.0, 2000},
    {"RippledFromTheBackscatter100nsAt1m", 1.0, 100.0, 6000.0, 10.0, 1.0, 0.5, 0.4, 22.0, 1000},
    {"RippledFromTheBackscatter30nsAt50cm", 0.5, 30.0, 3000.0, 30.0, 1.0, 0.5, 0.4, 22.0, 1000},
    {"RippledFromTheBackscatter300nsAt2m", 2.0, 300.0, 12000.0, 10.0, 1.0, 0.5, 0.2, 20.0, 1000},
    {"RippledFromTheBackscatter1usAt4m", 4.0, 1000.0, 20000.0, 30.0, 1.0, 0.5, 1.0, 15.0, 2000},
    {"RippledFromTheBackscatter100nsAt1mScale2000", 1.0, 100.0, 6000.0, 10.0, 1.0, 0.5, 0.4, 22.0, 2000},
    {"RippledFromTheBackscatter30nsAt1m", 1.0, 30.0, 6000.0, 10.0, 1.0, 0.5, 0.4, 22.0, 1000},
    {"RippledFromTheBackscatter100nsAt2m", 2.0, 100.0, 12000.0, 10.0, 1.0, 0.5, 0.4, 22.0, 1000},
    {"RippledFromUnderIt100nsAt1m", 1.0, 100.0, 6000.0, 20.0, 10.0, 1.0, 0.4, 22.0, 1000},
    {"RippledFromTheBackscatter300nsAt4m", 4.0, 300.0, 20000.0, 10.0, 1.0, 0.5, 0.4, 20.0, 1000},
    {"RippledFromTheBackscatter300nsAt4mScale2000", 4.0, 300.0, 20000.0, 10.0, 1.0, 0.5, 0.4, 20.0, 2000},
    {"RipplingTop100nsAt1m", 1.0, 100.0, 6000.0, 10.0, 18.0, 0.0, 0.4, 22.0, 1000, 0.01},
    {"RipplingTop300nsAt2m", 2.0, 300.0, 12000.0, 10.0, 18.0, 0.0, 0.4, 20.0, 1000, 0.05},
    {"RipplingTop1usAt2mScale2000", 2.0, 1000.0, 12000.0, 10.0, 18.0, 0.0, 0.4, 15.0, 2000, 0.03},
    {"RipplingTopRippledTail100nsAt1m", 1.0, 100.0, 6000.0, 10.0, 1.0, 0.5, 0.4, 22.0, 1000, 0.05},
    // The range ends 80-300 m past the end, in the receiver's recovery falling 30-70 dB/km, on
    // samplings whose whole phases give a period a little off the file's.
    {"RangeInTheRecovery30nsAt50cmScale2000", 0.5, 30.0, 7870.0, 70.0, 18.0, 0.0, 0.4, 22.0, 2000},
    {"RangeInTheRecovery30nsAt50cmScale2000Tail30", 0.5, 30.0, 7870.0, 30.0, 18.0, 0.0, 0.4, 22.0, 2000},
    {"RangeInTheRecovery30nsAt50cm", 0.5, 30.0, 7870.0, 70.0, 18.0, 0.0, 0.4, 22.0, 1000},
    {"RangeInTheRecoveryFromTheBackscatter30nsAt50cmScale2000", 0.5, 30.0, 7920.0, 70.0, 1.0, 0.0, 0.4, 22.0, 2000},
    {"RangeInTheRecovery30nsAt50cmEndAt7750m", 0.5, 30.0, 7750.0, 70.0, 18.0, 0.0, 0.4, 22.0, 2000},
    {"RangeInTheRecovery30nsAt45cmScale2000", 0.45, 30.0, 7080.0, 70.0, 18.0, 0.0, 0.4, 22.0, 2000},
    {"RangeInTheRecovery100nsAt1mScale2000", 1.0, 100.0, 15700.0, 30.0, 18.0, 0.0, 0.4, 22.0, 2000},
};

// The end at the clipped reflection's start, marked saturated, its reflectance no more than the
// open end's; nothing after it but echoes; before it only the launch and the reflection, read as a
// reflection with its reflectance and its step as its loss.
TEST_P(RecoveryTailAnalysis, EndsAtTheClippedReflectionWithTheReflectionBeforeIt)
{
    const TailCase& c = GetParam();
    const auto found = analyse(c);
    ASSERT_FALSE(found.empty());
    const auto end = std::ranges::find_if(found, [](const Found& f) { return (f.status & EndOfFiber) != 0; });
    ASSERT_NE(end, found.end()) << describe(found);
    EXPECT_NEAR(end->position, c.endAt, 2.0 * c.spacing) << describe(found);
    EXPECT_EQ(end->type, Reflection) << describe(found);
    EXPECT_TRUE(end->status & Saturated) << describe(found);
    // The peak stands cut at the limit: the value read off it is at most that of an open end.
    EXPECT_LE(end->reflectance, kOpenEnd) << describe(found);
    EXPECT_GE(end->reflectance, reflectanceOf(c.clipHeight, c.pulseNs) - 1.0) << describe(found);
    for (auto after = end + 1; after != found.end(); ++after) {
        if (after->type != ContinuousFiber && after->type != EndOfAnalysis) {
            EXPECT_TRUE(after->status & Echo) << "at " << after->position << " m" << describe(found);
        }
    }

    const auto reflection = std::ranges::min_element(found, {},
        [&](const Found& f) { return std::abs(f.position - reflectionAt(c)); });
    EXPECT_NEAR(reflection->position, reflectionAt(c), 2.0 * c.spacing) << describe(found);
    EXPECT_EQ(reflection->type, Reflection) << describe(found);
    EXPECT_NEAR(reflection->reflectance, reflectanceOf(kReflectionPeak, c.pulseNs), 1.0) << describe(found);
    EXPECT_NEAR(reflection->loss, kStep, 0.02) << describe(found);
    for (auto before = found.begin(); before != end; ++before) {
        if (!(before->status & LaunchLevel) && before != reflection) {
            ADD_FAILURE() << "an event at " << before->position << " m" << describe(found);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(LegacyServer, RecoveryTailAnalysis, ::testing::ValuesIn(kCases),
    [](const ::testing::TestParamInfo<TailCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace recovery_tail
