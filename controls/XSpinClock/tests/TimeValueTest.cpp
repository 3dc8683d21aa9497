/*
 * Checks the seconds arithmetic without a window: splitting a value into texts, replacing one
 * part, scaling button steps and reading typed fields. Two suites run from tables whose case names
 * also become the test names. A null expectation means a hidden field in some cases and an
 * overflow or unreadable text in others.
 */
#include "controls/XSpinClock/TimeValue.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace {

using namespace xspinclock;

// The last three members follow the order of FieldTexts, seconds first, which is the reverse of
// the order on screen.
struct TextsCase {
    const char* name;
    double total;
    long showFields;
    std::u16string format;
    std::optional<std::u16string> seconds;
    std::optional<std::u16string> minutes;
    std::optional<std::u16string> hours;
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the
// structure's bytes.
void PrintTo(const TextsCase& c, std::ostream* out) { *out << c.name; }

class FieldTextsOf : public ::testing::TestWithParam<TextsCase> { };

TEST_P(FieldTextsOf, WritesOnlyTheShownFields)
{
    const TextsCase& c = GetParam();
    const FieldTexts texts = TextsOf(c.total, c.showFields, c.format);
    // These compare optionals, so a hidden field has to be null; an empty text would fail.
    EXPECT_EQ(texts[0], c.seconds);
    EXPECT_EQ(texts[1], c.minutes);
    EXPECT_EQ(texts[2], c.hours);
}

// 3725 seconds are 1:02:05, or 62:05 without hours. The names may hold only letters, digits and
// underscores, because GoogleTest builds test names from them.
INSTANTIATE_TEST_SUITE_P(Cases, FieldTextsOf,
    ::testing::Values(TextsCase{"AllThree", 3725, 7, u"00", u"05", u"02", u"01"},
        TextsCase{"MinutesAndSeconds", 3725, 3, u"00", u"05", u"62", std::nullopt},
        TextsCase{"HoursAndMinutes", 3725, 6, u"00", std::nullopt, u"02", u"01"},
        TextsCase{"OtherLayoutsAsAllThree", 3725, 5, u"00", u"05", u"02", u"01"},
        TextsCase{"SecondsKeepTheirFraction", 65.5, 7, u"00.0", u"05.5", u"01", u"00"},
        TextsCase{"HoursBeyondTwoDigits", 125 * 3600.0, 6, u"00", std::nullopt, u"00", u"125"},
        TextsCase{"ValueBeyondWholeSeconds", 3e9, 7, u"00", std::nullopt, std::nullopt, std::nullopt}),
    [](const ::testing::TestParamInfo<TextsCase>& info) { return std::string(info.param.name); });

TEST(TimeParts, MinutesAndSecondsShowAllMinutes)
{
    EXPECT_EQ(MinutesOf(3700, 3), 61);
    EXPECT_EQ(HoursOf(3700), 1);
    // 3700 is 1:01:40. Without an hours field only the 40 seconds survive, so 5 minutes give 300 +
    // 40, and 75 give 4500 + 40.
    EXPECT_EQ(WithMinutes(3700, 3, 5), 340.0);
    EXPECT_EQ(WithMinutes(3700, 3, 75), 4540.0);
}

TEST(TimeParts, HalvesRoundToTheEvenWholeSecond)
{
    // 59.5 rounds to 60, so the seconds show 0 and the minute moves on to 1; 58.5 goes down to the
    // even 58.
    EXPECT_EQ(SecondsOf(59.5, 7), 0.0);
    EXPECT_EQ(MinutesOf(59.5, 7), 1);
    EXPECT_EQ(SecondsOf(58.5, 7), 58.0);
    EXPECT_EQ(SecondsOf(58.5, 1), 58.5) << "the seconds field alone returns the value itself";
}

TEST(TimeParts, HoursPutWithTheHoursHiddenKeepsTheValue)
{
    EXPECT_EQ(WithHours(125, 3, 4), 125.0);
    EXPECT_EQ(WithHours(3725, 7, 2), 7325.0);
}

TEST(TimeParts, SecondsPutKeepsTheWholeMinutesAndTheFraction)
{
    // 62 whole minutes are 3720 seconds, plus 12.5. With the seconds field alone the new number
    // replaces the whole value.
    EXPECT_EQ(WithSeconds(3725, 7, 12.5), 3732.5);
    EXPECT_EQ(WithSeconds(3725, 1, 12.5), 12.5);
}

TEST(TimeParts, OverflowIsNoValue)
{
    EXPECT_FALSE(HoursOf(3e9));
    // 600000 * 3600 is 2160000000 and 40000000 * 60 is 2400000000, both above 2147483647.
    EXPECT_FALSE(WithHours(0, 7, 600000));
    EXPECT_FALSE(WithMinutes(0, 3, 40000000));
}

struct StepCase {
    const char* name;
    double delta;
    long field;
    double seconds;
};

void PrintTo(const StepCase& c, std::ostream* out) { *out << c.name; }

class ButtonStep : public ::testing::TestWithParam<StepCase> { };

TEST_P(ButtonStep, CountsInUnitsOfTheActiveField)
{
    EXPECT_DOUBLE_EQ(StepSeconds(GetParam().delta, GetParam().field), GetParam().seconds);
}

// Fractions up to one half become a whole unit in their direction, while 1.5 minutes stay 90
// seconds. Field 0 behaves like the seconds field.
INSTANTIATE_TEST_SUITE_P(Cases, ButtonStep,
    ::testing::Values(StepCase{"MinuteUp", 1, kMinutesField, 60}, StepCase{"MinuteDown", -1, kMinutesField, -60},
        StepCase{"SmallFractionIsAWholeMinute", 0.3, kMinutesField, 60},
        StepCase{"MinusHalfIsAWholeMinuteDown", -0.5, kMinutesField, -60},
        StepCase{"LargeFractionStays", 1.5, kMinutesField, 90}, StepCase{"ZeroStaysZero", 0, kMinutesField, 0},
        StepCase{"HourUp", 2, kHoursField, 7200}, StepCase{"SecondsAsGiven", 0.3, kSecondsField, 0.3},
        StepCase{"NoFieldAsSeconds", 5, 0, 5}),
    [](const ::testing::TestParamInfo<StepCase>& info) { return std::string(info.param.name); });

TEST(FieldLimits, ByLayoutAndField)
{
    EXPECT_EQ(FieldLimit(7, 1), 60);
    EXPECT_EQ(FieldLimit(7, 2), 60);
    EXPECT_EQ(FieldLimit(7, 3), 596523);
    EXPECT_EQ(FieldLimit(3, 1), 60);
    // In a two-field layout the leading field takes the overflow of the other, so it has no bound.
    EXPECT_FALSE(FieldLimit(3, 2));
    EXPECT_EQ(FieldLimit(6, 2), 60);
    EXPECT_FALSE(FieldLimit(6, 3));
}

TEST(TypedFields, EmptyCountsAsZeroAndSecondsRoundHalfEven)
{
    EXPECT_EQ(FieldWholeNumber(u""), 0);
    // Both halves go to the even neighbour: 12.5 down to 12, 13.5 up to 14.
    EXPECT_EQ(FieldWholeNumber(u"12.5"), 12);
    EXPECT_EQ(FieldWholeNumber(u"13.5"), 14);
}

// A text that is no number, or a product beyond 32 bits, is refused instead of raising.
TEST(TypedFields, NoNumberOrOverflowIsRefused)
{
    EXPECT_FALSE(FieldWholeNumber(u"ab"));
    // This is a valid number, unlike "ab", but it does not fit 32 bits.
    EXPECT_FALSE(FieldWholeNumber(u"99999999999"));
    // The braces list seconds, minutes, hours, so the unreadable text is in the minutes.
    EXPECT_FALSE(TotalOfFields({u"05", u"x", u"01"}));
    EXPECT_FALSE(TotalOfFields({std::nullopt, u"40000000", std::nullopt})) << "minutes times 60 leave 32 bits";
    EXPECT_FALSE(TotalOfFields({std::nullopt, std::nullopt, u"700000"})) << "hours times 3600 leave 32 bits";
}

TEST(TypedFields, TotalOfTheShownFields)
{
    EXPECT_EQ(TotalOfFields({u"05", u"02", u"01"}), 3725.0);
    // 75 * 60 + 12.5; the null hours add nothing.
    EXPECT_EQ(TotalOfFields({u"12.5", u"75", std::nullopt}), 4512.5);
    EXPECT_EQ(TotalOfFields({u"", u"", u""}), 0.0);
}

} // namespace
