/*
 * Checks rounding and the reading of numbers from text. The rounding tables hold ties in both
 * directions together with overflow, NaN and infinity. The parsing tables set the strict
 * ParseNumber, which rejects a text it cannot read whole, against the lenient Val, which takes the
 * leading number and gives 0 when there is none. Results are compared exactly, so a rounded value
 * must be the same double as the literal in its row.
 */
#include "platform/vbrt/NumberLocale.h"
#include "platform/vbrt/Rounding.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <optional>

using namespace vb;

namespace {

struct RoundCase {
    double value;
    long expected;
};

// Ties go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4. Values beyond the range of long
// stop at its ends, and NaN gives 0.
const RoundCase kWholeCases[] = {
    {0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {-0.5, 0}, {-1.5, -2}, {-2.5, -2}, {2.4999, 2}, {2.5001, 3}, {-2.6, -3},
    {1e300, LONG_MAX}, {-1e300, LONG_MIN}, {NAN, 0},
};

class RoundWhole : public testing::TestWithParam<RoundCase> { };

TEST_P(RoundWhole, HalvesGoToTheEvenNeighbour)
{
    EXPECT_EQ(RoundHalfEven(GetParam().value), GetParam().expected) << GetParam().value;
}

INSTANTIATE_TEST_SUITE_P(Table, RoundWhole, testing::ValuesIn(kWholeCases));

struct DecimalCase {
    double value;
    int decimals;
    double expected;
    const char* why;
};

const DecimalCase kDecimalCases[] = {
    {2.675, 2, 2.68, "a tie in decimal goes to the even 8"},
    {2.665, 2, 2.66, "a tie goes to the even 6"},
    {1.005, 2, 1.0, "1.005 is a tie: to the even 0"},
    {-1.235, 2, -1.24, "negative tie to the even 4"},
    {1.2349, 2, 1.23, "below the half"},
    {0.125, 2, 0.12, "0.125 to the even 2"},
    {12.5, 0, 12, "whole places"},
    {13.5, 0, 14, "whole places, odd"},
    {9.995, 2, 10.0, "a carry through the nines"},
    {123.456, 5, 123.456, "more places than digits"},
    {0.0004, 3, 0.0, "rounds to zero"},
};

class RoundDecimals : public testing::TestWithParam<DecimalCase> { };

TEST_P(RoundDecimals, HalvesGoToTheEvenNeighbour)
{
    const auto& c = GetParam();
    EXPECT_EQ(Round(c.value, c.decimals), c.expected) << c.why;
}

INSTANTIATE_TEST_SUITE_P(Table, RoundDecimals, testing::ValuesIn(kDecimalCases));

// A negative number of places is no error: the value comes back as it was, and infinity stays
// infinite.
TEST(RoundDecimals, OutOfRangePlacesLeaveTheValue)
{
    EXPECT_EQ(Round(1.25, -1), 1.25);
    EXPECT_TRUE(std::isinf(Round(INFINITY, 2)));
}

struct ParseCase {
    const char16_t* text;
    // An empty optional means the text is not a number, which keeps failure apart from a valid 0.
    std::optional<double> expected;
    const char* why;
};

const NumberLocale kPoint{u'.', u','};
const NumberLocale kComma{u',', u'.'};

// The exponent letter may be D as well as E, so "2D-1" is 2 times 0.1. A number too large for a
// double is a failure, not infinity.
const ParseCase kPointCases[] = {
    {u"12.5", 12.5, "decimal"},
    {u"  -12.5 ", -12.5, "spaces and sign"},
    {u"+3", 3.0, "plus sign"},
    {u"3-", -3.0, "trailing sign"},
    {u"(4.5)", -4.5, "parentheses are negative"},
    {u"1,234.5", 1234.5, "grouped"},
    {u"1.5E3", 1500.0, "exponent"},
    {u"2D-1", 0.2, "exponent letter D"},
    {u".5", 0.5, "no leading digit"},
    {u"5.", 5.0, "no digit after the point"},
    {u"&HFF", 255.0, "hexadecimal"},
    {u"&O17", 15.0, "octal"},
    {u"", std::nullopt, "empty"},
    {u"abc", std::nullopt, "letters"},
    {u"1.2.3", std::nullopt, "two points"},
    {u"1e", std::nullopt, "exponent without digits"},
    {u".", std::nullopt, "a point alone"},
    {u"-", std::nullopt, "a sign alone"},
    {u",5", std::nullopt, "a group separator before any digit"},
    {u"1e999", std::nullopt, "overflow"},
};

class ParsePoint : public testing::TestWithParam<ParseCase> { };

TEST_P(ParsePoint, ReadsAsCDbl)
{
    const auto& c = GetParam();
    EXPECT_EQ(ParseNumber(c.text, kPoint), c.expected) << c.why;
}

INSTANTIATE_TEST_SUITE_P(Table, ParsePoint, testing::ValuesIn(kPointCases));

TEST(ParseNumberLocale, TheLocalesSeparatorsDecide)
{
    EXPECT_EQ(ParseNumber(u"12,5", kComma), 12.5);
    EXPECT_EQ(ParseNumber(u"1.234,5", kComma), 1234.5);
    // Groups need not be three digits long, so the comma is skipped and the digits join to 125.
    EXPECT_EQ(ParseNumber(u"12,5", kPoint), 125.0) << "the comma groups where the point is decimal";
    // Here the comma is the decimal separator, and a second one makes the text invalid.
    EXPECT_EQ(ParseNumber(u"1,2,5", kComma), std::nullopt);
    EXPECT_TRUE(IsNumeric(u" 7 ", kPoint));
    EXPECT_FALSE(IsNumeric(u"7 x", kPoint));
}

TEST(ParseNumberLocale, CLocaleHasThePointAndTheComma)
{
    const NumberLocale locale = NumberLocale::current();
    EXPECT_EQ(locale.m_decimal, u'.');
    EXPECT_EQ(locale.m_thousands, u',');
}

struct ValCase {
    const char16_t* text;
    double expected;
};

// Spaces between digits are skipped, so " 1 2 3" reads as 123. Reading stops at the first
// character that does not fit: "3.4.5" ends at the second point, and "1,5" gives 1 because a comma
// is not accepted.
const ValCase kValCases[] = {
    {u"12.5abc", 12.5}, {u" 1 2 3", 123}, {u"-4e2x", -400}, {u"abc", 0}, {u"", 0}, {u"3.4.5", 3.4}, {u"+7", 7},
    {u"1,5", 1},
};

class ValOf : public testing::TestWithParam<ValCase> { };

TEST_P(ValOf, ReadsTheLeadingNumber)
{
    EXPECT_EQ(Val(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Table, ValOf, testing::ValuesIn(kValCases));

} // namespace
