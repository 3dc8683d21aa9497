// Whether a trace's last stretch is fibre that goes on past the range: levels written here from
// a line and a noise of known size.

#include "platform/physics/RangeEnd.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

constexpr double kPeriod = 10e-9; // s: 10 µs of round trip hold 1000 samples
constexpr double kUnitsPerDb = 1000.0;

// An event this many samples before the range's end: a reflection's peak a pulse of 6 samples
// long, then a loss's step.
struct EndEvent {
    int beforeEnd = 0; // 0: none
    double peak = 0.0; // dB
    double loss = 0.0; // dB
};

struct EndCase {
    const char* why;
    int samples;
    double fallPer10us; // dB
    double ripple;      // dB, alternating sign
    bool inside;
    EndEvent event = {};
    int roughTail = 0; // last samples rippling 3 dB, as noise after a fibre end does
    int flatFloor = 0; // last samples a floor at 8 dB, rippling a fifth of a dB at random
};

std::vector<std::uint16_t> levels(const EndCase& c)
{
    constexpr int kPulse = 6;
    std::vector<std::uint16_t> out(static_cast<size_t>(c.samples));
    const int at = c.samples - c.event.beforeEnd;
    for (int i = 0; i < c.samples; ++i) {
        const double ripple = i >= c.samples - c.roughTail ? 3.0 : c.ripple;
        double level = 50.0 - c.fallPer10us * i / 1000.0 + (i % 2 ? ripple : -ripple);
        if (c.event.beforeEnd > 0 && i >= at)
            level += (i < at + kPulse ? c.event.peak : 0.0) - c.event.loss;
        if (i >= c.samples - c.flatFloor)
            level = 8.0 + (i * 7919 % 200) / kUnitsPerDb;
        out[static_cast<size_t>(i)] = static_cast<std::uint16_t>(std::lround(level * kUnitsPerDb));
    }
    return out;
}

TEST(RangeEnd, TellsFibreThatGoesOnFromNoiseAndFlatFloors)
{
    const EndCase cases[] = {
        {"smooth fibre at 0.35 dB/km", 8000, 0.35, 0.0, true},
        {"fibre with a little noise", 8000, 0.35, 0.05, true},
        {"the steepest fibre", 8000, 4.8, 0.0, true},
        {"a flat floor written for no signal", 8000, 0.0, 0.0, false},
        {"noise a dB rough", 8000, 0.35, 1.0, false},
        {"a level rising at the end", 8000, -0.35, 0.0, false},
        {"a fall far steeper than fibre", 8000, 20.0, 0.0, false},
        {"too few samples to tell", 800, 0.35, 0.0, false},
        {"a reflection 100 samples before the end", 8000, 0.35, 0.0, true, {100, 3.0, 0.0}},
        {"a reflection and its loss 1000 samples before the end", 8000, 0.35, 0.05, true, {1000, 4.0, 0.3}},
        {"a loss 300 samples before the end", 8000, 0.35, 0.0, true, {300, 0.0, 0.8}},
        {"a reflection 40 samples before the end: too little fibre after it", 8000, 0.35, 0.0, false, {40, 3.0, 0.0}},
        {"a fibre end 300 samples before the range's end, noise after it", 8000, 0.35, 0.0, false, {}, 300},
        {"a reflection, then noise over the last 20 samples", 8000, 0.35, 0.0, false, {500, 3.0, 0.0}, 20},
        {"a floor rippling 0.2 dB after a fibre end, tilted by chance at its end", 8000, 0.35, 0.0, false, {}, 0, 2000},
    };
    for (const EndCase& c : cases)
        EXPECT_EQ(physics::EndsInsideFibre(levels(c), kUnitsPerDb, kPeriod), c.inside) << c.why;
}

// Levels shifted so that the range's end reads `endLevel`, with a peak `top` dB over it near the start.
std::vector<std::uint16_t> shifted(const EndCase& c, double endLevel, double top)
{
    auto out = levels(c);
    const int shift = std::lround(endLevel * kUnitsPerDb) - out.back();
    for (auto& sample : out)
        sample = static_cast<std::uint16_t>(sample + shift);
    out[10] = static_cast<std::uint16_t>(std::lround((endLevel + top) * kUnitsPerDb));
    return out;
}

TEST(RangeEnd, RaisesFibreThatGoesOnToTheFibreEndLevelWithinTheSamplesTop)
{
    const EndCase fibre{"", 8000, 0.35, 0.0, true};
    const EndCase noise{"", 8000, 0.35, 1.0, false};
    const struct {
        const char* why;
        std::vector<std::uint16_t> samples;
        int raise;
    } cases[] = {
        {"fibre read 0 dB at the range's end", shifted(fibre, 0.0, 30.0), 20000},
        {"fibre read 5 dB there", shifted(fibre, 5.0, 30.0), 15000},
        {"fibre already at the level", shifted(fibre, 25.0, 30.0), 0},
        {"a peak that leaves 12 dB of room", shifted(fibre, 0.0, 53.535), 12000},
        {"noise at the range's end", shifted(noise, 5.0, 30.0), 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(physics::FibreEndRaise(c.samples, kUnitsPerDb, kPeriod), c.raise) << c.why;
}

TEST(RangeEnd, RefusesAScaleOrPeriodThatIsNoNumber)
{
    const auto fibre = levels({"", 8000, 0.35, 0.0, true});
    EXPECT_FALSE(physics::EndsInsideFibre(fibre, 0.0, kPeriod));
    EXPECT_FALSE(physics::EndsInsideFibre(fibre, kUnitsPerDb, 0.0));
    EXPECT_FALSE(physics::EndsInsideFibre(fibre, kUnitsPerDb, NAN));
    EXPECT_FALSE(physics::EndsInsideFibre({}, kUnitsPerDb, kPeriod));
}

} // namespace
