/*
 * Checks how distances, losses, pulse durations and fibre values turn into report numbers and
 * texts. The unit object carries a measuring system and an instrument model: the system decides
 * factor and suffix, the model the decimals of a loss. The free functions need no such state and
 * are checked mainly at their limits.
 */
#include "print/qvtpr16/CPrintDistanceUnit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace qvtp {
namespace {

struct DistanceCase {
    const char* m_system;
    double m_metres;
    bool m_forceKilo;
    const char* m_plain;
    const char* m_withUnit;
};

TEST(CPrintDistanceUnit, FormatsDistancesOfEachSystem)
{
    // Metres give way to kilometres at exactly 1000 m unless kilometres are forced: forced, 0.005
    // m reads "0.000 km". In feet, 1000 m are about 3281 ft, so "3.281 kf".
    const DistanceCase cases[] = {
        { "Kilometer", 0.005, true, "0.000", "0.000 km" },
        { "Kilometer", 0.005, false, "0.00", "0.00 m" },
        { "Kilometer", 999.99, false, "999.99", "999.99 m" },
        { "Kilometer", 1000.0, false, "1.000", "1.000 km" },
        { "Miles", 1609.344, false, "1.00", "1.00 mi" },
        { "Kilofeet", 1000.0, true, "3.281", "3.281 kf" },
        { "Kilofeet", 100.0, false, "328.08", "328.08 ft" },
    };
    for (const auto& c : cases) {
        const CPrintDistanceUnit unit(c.m_system);
        EXPECT_EQ(unit.FormatDistance(c.m_metres, c.m_forceKilo, true), c.m_plain) << c.m_system << " " << c.m_metres;
        EXPECT_EQ(unit.FormatDistanceWithUnit(c.m_metres, c.m_forceKilo, true), c.m_withUnit) << c.m_system << " " << c.m_metres;
    }
}

TEST(CPrintDistanceUnit, ConvertsPerKilometreValuesToTheDisplayUnit)
{
    EXPECT_NEAR(CPrintDistanceUnit("Miles").PerKmToDisplay(1.0), 1.0 / 0.621371, 1e-4);
    EXPECT_NEAR(CPrintDistanceUnit("Kilometer").MetersToDisplay(2500.0f), 2.5, 1e-9);
    CPrintDistanceUnit family("Kilometer");
    // A family model shows losses with three decimals, others with two. Model 99 stays outside the
    // family whatever its name says.
    family.SetInstrument(130, "");
    EXPECT_EQ(family.FormatLossValue(0.1234), "0.123");
    family.SetInstrument(99, "YQ7");
    EXPECT_EQ(family.FormatLossValue(0.1234), "0.12");
}

TEST(ReportValues, FamilyModelsAndTheirNames)
{
    // Model 75 needs no name, so null is accepted there. Model 100 depends on the first three
    // characters of its name.
    EXPECT_EQ(IsYqFamily(75, nullptr), 1);
    EXPECT_EQ(IsYqFamily(98, "YQ7150"), 0);
    EXPECT_EQ(IsYqFamily(99, "YQ7150"), 0);
    EXPECT_EQ(IsYqFamily(100, "YQ"), 0) << "two characters";
    EXPECT_EQ(IsYqFamily(100, "YQ7"), 1);
}

TEST(ReportValues, TheBackscatterCoefficientTruncatesTheWavelength)
{
    // 1549.9 is cut to 1549, which has no coefficient of its own and gets the default; 1550 gives
    // about -81.9.
    EXPECT_FLOAT_EQ(BackscatterCoefficient(1549.9f, 0), BackscatterCoefficient(1.0f, 0)) << "k = 50";
    EXPECT_NEAR(BackscatterCoefficient(1550.0f, 0), 10 * std::log10(6.45e-9), 1e-4);
    // None of these fits an integer, and converting such a float is undefined in C++, so they must
    // reach the default another way.
    for (float damaged : {std::numeric_limits<float>::infinity(), -3e38f, std::numeric_limits<float>::quiet_NaN()})
        EXPECT_FLOAT_EQ(BackscatterCoefficient(damaged, 0), BackscatterCoefficient(1.0f, 0)) << damaged;
}

TEST(ReportValues, DurationsAndSampleDistances)
{
    EXPECT_EQ(DurationText(59), " 59 s");
    EXPECT_EQ(DurationText(60), " 1 min 0 s");
    EXPECT_EQ(DurationText(125), " 2 min 5 s");
    // The divisor 3.0 is twice the index 1.5, since light travels out and back: about 499.67 m.
    EXPECT_NEAR(SampleToDistance(1000, 5e-9f, 1.5f, 0.0f, 0), 1000 * 5e-9 * 2.998e8 / 3.0, 1e-3);
    EXPECT_EQ(SampleToDistanceOrZero(0, 5e-9f, 1.5f, 0.0f, 100), 0.0);
}

} // namespace
} // namespace qvtp
