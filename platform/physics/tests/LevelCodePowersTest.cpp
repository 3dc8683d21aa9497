// A level code's power kept for its later samples: the same bits as worked out at each sample.

#include "platform/physics/LevelCodePowers.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace DuveSignalProcessing {
namespace {

// 1024 codes make one unit of level, so code 2048 is 2.0 and code 65535 just under 64.
double LevelOf(std::uint16_t code) { return code / 1024.0; }

// Comparing bits is stricter than ==, which takes 0.0 and -0.0 as equal.
std::uint64_t Bits(double value) { return std::bit_cast<std::uint64_t>(value); }

TEST(LevelCodePowers, EachCodesPowerIsTheOneWorkedOutAtItsSampleForEveryReference)
{
    CLevelCodePowers powers;
    // Codes repeat so that kept powers get used, and 0 and 65535 are the ends of the range.
    // Reference 30.0 returns after -3.5, when powers kept for another reference must not be
    // served.
    const std::uint16_t codes[] = {0, 65535, 1, 30000, 1, 65535, 12345, 0, 30000};
    for (const double reference : {0.0, 30.0, -3.5, 30.0, 64.0}) {
        for (const std::uint16_t code : codes) {
            const double expected = std::pow(10.0, 0.2 * (LevelOf(code) - reference));
            EXPECT_EQ(Bits(powers.Above(code, LevelOf(code), reference)), Bits(expected))
                << "code " << code << " above " << reference;
        }
    }
}

TEST(LevelCodePowers, AKeptPowerServesItsCodeUntilTheReferenceChangesOrTheSamplesAreCleared)
{
    CLevelCodePowers powers;
    EXPECT_EQ(powers.Above(2048, 2.0, 0.0), std::pow(10.0, 0.4));
    // The level no longer fits the code on purpose: working it out again would give 10, so 10^0.4
    // proves the kept power was used.
    EXPECT_EQ(powers.Above(2048, 5.0, 0.0), std::pow(10.0, 0.4)) << "the code's kept power";
    EXPECT_EQ(powers.Above(2048, 7.0, 2.0), 10.0) << "a new reference";
    powers.Clear();
    EXPECT_EQ(powers.Above(2048, 12.0, 2.0), 100.0) << "other samples";
}

TEST(LevelCodePowers, AReferenceThatIsNotANumberGivesNotANumber)
{
    CLevelCodePowers powers;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_TRUE(std::isnan(powers.Above(100, 1.0, nan)));
    // NaN is unequal even to itself, so the repeated call must not mistake an unfilled entry for a
    // kept one.
    EXPECT_TRUE(std::isnan(powers.Above(100, 1.0, nan)));
    EXPECT_EQ(Bits(powers.Above(100, 1.0, 1.0)), Bits(1.0));
}

} // namespace
} // namespace DuveSignalProcessing
