// The default fibre values and the detection-threshold limits.

#include "platform/physics/DuveDefaults.h"

#include <gtest/gtest.h>

namespace DuveSignalProcessing {
namespace {

// FiberA's code 5 lies apart from the other three, yet it reads the same single-mode table as
// FiberB; codes 1 to 4 are the multimode ones.
constexpr int kFiberB = 0;
constexpr int kFiberC = 1;
constexpr int kFiberD = 2;
constexpr int kFiberA = 5;

using Lookup = double (*)(double, int);

// One lookup and its expected answer. Wavelengths are in metres, so 1310 nm is written 1.31e-6.
struct DefaultCase {
    const char* what;
    Lookup lookup;
    double wavelength;
    int fiberCode;
    double expected;
};

// The two ends of a table behave differently. Below the first entry the group index follows the
// first line on: 50 nm under 1250 nm at -0.000051 per 60 nm gives 1.467751 + 0.0000425 =
// 1.4677935. Above the last entry the value stays at that entry. Between entries the nearer one
// weighs more: 1500 nm is 10 of the 60 nm from 1490 to 1550, hence 5/6 and 1/6.
const DefaultCase kDefaults[] = {
    {"group index of FiberB at 1310 nm", GetDefaultIor, 1.31e-6, kFiberB, 1.4677},
    {"FiberA shares the single-mode table", GetDefaultIor, 1.31e-6, kFiberA, 1.4677},
    {"FiberC above its last entry takes the 1300 nm value", GetDefaultIor, 1.31e-6, kFiberC, 1.486},
    {"FiberD at 850 nm", GetDefaultIor, 8.5e-7, kFiberD, 1.49},
    {"backscatter between 1490 and 1550 nm weighs 5/6 on 1490", GetNormalizedRbs, 1.5e-6, kFiberB,
     -81.28 * 5.0 / 6.0 + -81.866 / 6.0},
    {"group index below the table extends the first line", GetDefaultIor, 1.2e-6, kFiberB,
     1.467751 + (1.2e-6 - 1.25e-6) * (1.4677 - 1.467751) / (1.31e-6 - 1.25e-6)},
    {"attenuation beyond the table is the last entry", GetDefaultFiberAttenuation, 1.7e-6, kFiberB, 0.00025},
    {"single-mode attenuation table includes 1370 nm", GetMaximumFiberAttenuation, 1.37e-6, kFiberB, 0.001},
    {"FiberC minimum attenuation at 850 nm", GetMinimumFiberAttenuation, 8.5e-7, kFiberC, 0.0015},
    {"an unknown fibre code has no table", GetDefaultIor, 1.31e-6, 6, 0.0},
    {"code -1 has no table either", GetDefaultIor, 1.31e-6, -1, 0.0},
    {"backscatter range of an unknown code is centred on 0 (low)", GetMinimumNormalizedRbs, 1.31e-6, 6, -10.0},
    {"backscatter range of an unknown code is centred on 0 (high)", GetMaximumNormalizedRbs, 1.31e-6, 6, 10.0},
};

class DuveDefaultValue : public ::testing::TestWithParam<DefaultCase> {};

TEST_P(DuveDefaultValue, MatchesTheTable)
{
    const DefaultCase& c = GetParam();
    // The tolerance absorbs the rounding of interpolated values; the row's text names the case
    // that failed.
    EXPECT_NEAR(c.lookup(c.wavelength, c.fiberCode), c.expected, 1e-9) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Tables, DuveDefaultValue, ::testing::ValuesIn(kDefaults));

TEST(DuveDefaults, MinimumInjectionLevelIsExpectedLessTwoAndAHalfAtTheTableBackscatter)
{
    // The wavelength is given as 1310.0 here, in nanometres, not in metres as for the table
    // lookups. At the table's backscatter the result is 20 - 2.5 = 17.5; a backscatter 2 dB higher
    // raises it by half of that, to 18.5.
    EXPECT_NEAR(ComputeMinimumInjectionLevel(-79.445, 1310.0, kFiberB, 20.0), 17.5, 1e-9);
    EXPECT_NEAR(ComputeMinimumInjectionLevel(-77.445, 1310.0, kFiberB, 20.0), 18.5, 1e-9);
}

TEST(DuveDefaults, ThresholdLimitsAndDefaults)
{
    struct Limit {
        double minimum, maximum, fallback;
        double expectedMinimum, expectedMaximum, expectedDefault;
    };
    const Limit limits[] = {
        {kMinimumSpliceLoss, kMaximumSpliceLoss, kDefaultSpliceLoss, 0.01, 5.0, 0.02},
        {kMinimumReflectance, kMaximumReflectance, kDefaultReflectance, -78.0, -14.0, -72.0},
        {kMinimumEndOfFiber, kMaximumEndOfFiber, kDefaultEndOfFiber, 1.0, 25.0, 5.0},
    };
    // Exact comparison works because these are plain constants with no arithmetic behind them.
    for (const auto& l : limits) {
        EXPECT_EQ(l.minimum, l.expectedMinimum);
        EXPECT_EQ(l.maximum, l.expectedMaximum);
        EXPECT_EQ(l.fallback, l.expectedDefault);
    }
    EXPECT_EQ(GetMinimumIor(), 1.0);
    EXPECT_EQ(GetMaximumIor(), 2.0);
    EXPECT_EQ(GetDefaultHelixFactor(), 0.0);
    EXPECT_EQ(GetMaximumHelixFactor(), 10.0);
}

TEST(DuveDefaults, MultimodeCodesAreOneToFour)
{
    // The loop runs past both ends of the range, so that 0 and 5, the single-mode neighbours, are
    // checked as well as -1 and 6.
    for (int code = -1; code <= 6; ++code)
        EXPECT_EQ(IsMultimodeFiberCode(code), code >= 1 && code <= 4) << "code " << code;
}

TEST(DuveDefaults, SingleEntryTableGivesItsValueEverywhere)
{
    // One entry has no neighbour to draw a line to, so its value holds on both sides. With a count
    // of 0 the result is 0.0 although the array has an entry at that very wavelength: the count
    // decides, not the array.
    const WavelengthValue table[] = {{1.31e-6, 7.0}};
    EXPECT_EQ(InterpolateOnWavelength(table, 1, 1.0e-6), 7.0);
    EXPECT_EQ(InterpolateOnWavelength(table, 1, 1.6e-6), 7.0);
    EXPECT_EQ(InterpolateOnWavelength(table, 0, 1.31e-6), 0.0);
}

} // namespace
} // namespace DuveSignalProcessing
