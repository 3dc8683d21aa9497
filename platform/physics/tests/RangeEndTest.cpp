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

struct EndCase {
    const char* why;
    int samples;
    double fallPer10us; // dB
    double ripple;      // dB, alternating sign
    bool inside;
};

std::vector<std::uint16_t> levels(const EndCase& c)
{
    std::vector<std::uint16_t> out(static_cast<size_t>(c.samples));
    for (int i = 0; i < c.samples; ++i) {
        const double level = 50.0 - c.fallPer10us * i / 1000.0 + (i % 2 ? c.ripple : -c.ripple);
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
    };
    for (const EndCase& c : cases)
        EXPECT_EQ(physics::EndsInsideFibre(levels(c), kUnitsPerDb, kPeriod), c.inside) << c.why;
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
