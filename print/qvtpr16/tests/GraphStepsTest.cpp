/*
 * Checks the free step functions, which need no graph object, against ranges worked out by hand,
 * and the text a CSheetPress makes of a length in the unit it was constructed with.
 */
#include "print/qvtpr16/CSheetPress.h"
#include "print/qvtpr16/GraphSteps.h"

#include <gtest/gtest.h>

namespace qvtp {
namespace {

struct StepCase {
    double m_range;
    double m_step;
};

TEST(NiceStep, ChoosesOneTwoFiveOrTenTimesAPowerOfTen)
{
    const StepCase cases[] = { { 7.3, 1 }, { 0.73, 0.1 }, { 730, 100 }, { 250, 50 }, { 31, 5 }, { 15, 2 }, { 10, 1 }, { -31, 5 } };
    for (const auto& c : cases)
        EXPECT_NEAR(NiceStep(c.m_range), c.m_step, 1e-12) << c.m_range;
}

TEST(NiceStep, ScaledStepsAreInLevelUnitsWithTheScaleOf1024)
{
    // The scale of 1024 turns a step of 5 into 5 * 1024 / 1000 = 5.12.
    EXPECT_NEAR(NiceStepScaled(31, 1024), 5.12, 1e-12);
    EXPECT_NEAR(NiceStepScaled(31, 1), 5.0, 1e-12);
}

// The original scaled a range of 0 up for ever.
TEST(NiceStep, ARangeOfZeroEndsWithAUnitStep)
{
    EXPECT_EQ(NiceStep(0.0), 1.0);
    EXPECT_EQ(NiceStepScaled(0.0, 1024), 1.024);
}

TEST(CSheetPress, ALinkLengthOfZeroPrintsNotAvailable)
{
    CSheetPress kilometres(nullptr, "Kilometer");
    EXPECT_EQ(kilometres.FormatLength(0.0), "N/A");
    EXPECT_EQ(kilometres.FormatLength(1234.0), "1.234 km");
    CSheetPress miles(nullptr, "Miles");
    // Lengths go in as metres, and 1609.344 of them make one mile.
    EXPECT_EQ(miles.FormatLength(1609.344), "1.00 mi");
}

} // namespace
} // namespace qvtp
