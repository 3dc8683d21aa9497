/*
 * Checks the string functions and the date functions against fixed examples. Positions in strings
 * count from 1, and 0 means not found. Dates are day numbers with the time as a fraction, so the
 * tests build a date from its parts and read the parts back.
 */
#include "platform/vbrt/Dates.h"
#include "platform/vbrt/Strings.h"

#include <gtest/gtest.h>

using namespace vb;

namespace {

TEST(Strings, CaseAndTrim)
{
    EXPECT_EQ(LCase(u"ÄbC"), u"äbc");
    EXPECT_EQ(UCase(u"straße"), u"STRAßE") << "one character for one: ß has no simple capital";
    EXPECT_EQ(Trim(u"  a b  "), u"a b");
    EXPECT_EQ(LTrim(u"  a "), u"a ");
    EXPECT_EQ(RTrim(u" a  "), u" a");
}

// Asking for more characters than there are gives what is there, and a start past the end gives an
// empty text instead of an error.
TEST(Strings, PiecesClampAsTheRuntimeDoes)
{
    EXPECT_EQ(Left(u"abc", 2), u"ab");
    EXPECT_EQ(Left(u"abc", 9), u"abc");
    EXPECT_EQ(Right(u"abc", 2), u"bc");
    EXPECT_EQ(Right(u"abc", 9), u"abc");
    EXPECT_EQ(Mid(u"abcdef", 2, 3), u"bcd");
    EXPECT_EQ(Mid(u"abcdef", 5), u"ef");
    EXPECT_EQ(Mid(u"abc", 9), u"");
}

TEST(Strings, SearchAndReplace)
{
    EXPECT_EQ(InStr(u"abcabc", u"c"), 3u);
    // The result counts from the beginning of the text, not from the start position: the second c
    // is at 6.
    EXPECT_EQ(InStr(4, u"abcabc", u"c"), 6u);
    EXPECT_EQ(InStr(u"abc", u"C"), 0u);
    EXPECT_EQ(InStr(u"abc", u"C", Compare::Text), 3u);
    // An empty search text is found at once, at the start position.
    EXPECT_EQ(InStr(2, u"abc", u""), 2u);
    EXPECT_EQ(InStr(9, u"abc", u"a"), 0u);
    EXPECT_EQ(InStrRev(u"a\\b\\c", u"\\"), 4u);
    EXPECT_EQ(InStrRev(u"abc", u"x"), 0u);
    EXPECT_EQ(Replace(u"a.b.c", u".", u","), u"a,b,c");
    EXPECT_EQ(Replace(u"aXbxc", u"x", u"-", Compare::Text), u"a-b-c");
    EXPECT_EQ(Replace(u"abc", u"", u"-"), u"abc");
    // The default comparison goes by character code, and a (0x61) comes after A (0x41).
    EXPECT_EQ(StrComp(u"abc", u"ABC"), 1);
    EXPECT_EQ(StrComp(u"abc", u"ABC", Compare::Text), 0);
    EXPECT_EQ(StrComp(u"a", u"b"), -1);
}

TEST(Strings, SplitAndJoin)
{
    EXPECT_EQ(Split(u"a;;b", u";"), (std::vector<std::u16string>{u"a", u"", u"b"}));
    // An empty text gives no pieces at all, not one empty piece.
    EXPECT_TRUE(Split(u"", u";").empty());
    EXPECT_EQ(Split(u"a;b", u""), (std::vector<std::u16string>{u"a;b"}));
    EXPECT_EQ(Split(u"a b"), (std::vector<std::u16string>{u"a", u"b"}));
    EXPECT_EQ(Join({u"a", u"b", u"c"}, u";"), u"a;b;c");
    EXPECT_EQ(Join({}, u";"), u"");
}

TEST(Dates, SerialsCarryOverflowingParts)
{
    DATE date = 0;
    // 30 December 1899 is day 0 of the scale.
    ASSERT_TRUE(DateSerial(1899, 12, 30, date));
    EXPECT_EQ(date, 0);
    ASSERT_TRUE(DateSerial(2024, 13, 1, date));
    EXPECT_EQ(Year(date), 2025);
    EXPECT_EQ(Month(date), 1);
    ASSERT_TRUE(DateSerial(2024, 3, 0, date));
    EXPECT_EQ(Day(date), 29) << "day 0 is the last of February in a leap year";
    // Month 0 is the month before January, so this is 15 December 2023.
    ASSERT_TRUE(DateSerial(2024, 0, 15, date));
    EXPECT_EQ(Month(date), 12);
    EXPECT_EQ(Year(date), 2023);
    EXPECT_FALSE(DateSerial(10000, 1, 1, date));
    EXPECT_DOUBLE_EQ(TimeSerial(12, 0, 0), 0.5);
    // Hours past a day carry into the whole part and do not wrap round to 1:00.
    EXPECT_DOUBLE_EQ(TimeSerial(25, 0, 0), 25.0 / 24);
}

TEST(Dates, PartsOfADate)
{
    DATE date = 0;
    ASSERT_TRUE(DateSerial(2024, 3, 5, date));
    date += TimeSerial(14, 7, 9);
    EXPECT_EQ(Year(date), 2024);
    EXPECT_EQ(Month(date), 3);
    EXPECT_EQ(Day(date), 5);
    EXPECT_EQ(Hour(date), 14);
    EXPECT_EQ(Minute(date), 7);
    EXPECT_EQ(Second(date), 9);
    // Sunday is day 1, so Tuesday is 3.
    EXPECT_EQ(Weekday(date), 3) << "a Tuesday";
    // 31 days of January, 29 of February in a leap year, and 5.
    EXPECT_EQ(DayOfYear(date), 65);
    EXPECT_EQ(DateValueOf(date), 45356);
    // Adding the time to a large day number costs the fraction some of its low bits, so equality
    // would be too strict.
    EXPECT_NEAR(TimeValueOf(date), TimeSerial(14, 7, 9), 1e-9);
    // 59.6 seconds rounds to 60, which shows as second 0 of the next minute.
    EXPECT_EQ(Second(TimeSerial(0, 0, 59) + 0.6 / 86400), 0) << "to the nearest second";
}

TEST(Dates, ALocalMomentKeepsItsClockTime)
{
    std::tm parts{};
    // tm_year counts from 1900 and tm_mon from 0, so these mean March 2024.
    parts.tm_year = 124;
    parts.tm_mon = 2;
    parts.tm_mday = 5;
    parts.tm_hour = 8;
    parts.tm_min = 30;
    // A negative value lets mktime work out whether summer time applies; a fixed 0 or 1 could
    // shift the hour.
    parts.tm_isdst = -1;
    const DATE date = DateOf(std::mktime(&parts));
    EXPECT_EQ(Hour(date), 8);
    EXPECT_EQ(Minute(date), 30);
    EXPECT_EQ(Day(date), 5);
}

} // namespace
