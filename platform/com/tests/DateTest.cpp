/*
 * Pins down how a DATE, a double counting days from 30 December 1899, converts to and from
 * calendar fields, Unix seconds and text. The tables give expected pairs, and most are run in both
 * directions so that the two conversions must agree. The awkward region is before the epoch, where
 * the whole part counts days backwards but the fraction still runs forwards through the day. Input
 * that is no date has to be refused.
 */
#include "platform/com/Variant.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>
#include <string>

namespace {

// SYSTEMTIME stores the weekday between month and day, so the arguments are reordered here.
// Weekdays count from 0 for Sunday.
SYSTEMTIME systemTime(WORD year, WORD month, WORD day, WORD hour = 0, WORD minute = 0, WORD second = 0, WORD weekday = 0)
{
    return SYSTEMTIME{year, month, weekday, day, hour, minute, second, 0};
}

// Comparing this text instead of the fields makes a failure show both dates in full. Milliseconds
// are left out and need a check of their own.
std::string describe(const SYSTEMTIME& t)
{
    char text[64];
    std::snprintf(text, sizeof text, "%04u-%02u-%02u %02u:%02u:%02u weekday %u", t.wYear, t.wMonth, t.wDay, t.wHour,
        t.wMinute, t.wSecond, t.wDayOfWeek);
    return text;
}

struct KnownDate {
    const char* why;
    SYSTEMTIME time;
    DATE date;
};

// Day 2 is 1 January 1900, and the 59 days of January and February bring 1 March to 61; counting a
// 29 February that 1900 did not have would give 62. For -1.25, the -1 selects 29 December and the
// .25 adds six hours to it, giving 06:00.
const KnownDate kKnownDates[] = {
    {"the epoch", systemTime(1899, 12, 30, 0, 0, 0, 6), 0.0},
    {"two days on", systemTime(1900, 1, 1, 0, 0, 0, 1), 2.0},
    {"no 1900 leap day", systemTime(1900, 3, 1, 0, 0, 0, 4), 61.0},
    {"the day before, counted back", systemTime(1899, 12, 29, 0, 0, 0, 5), -1.0},
    {"negative dates run the time forwards", systemTime(1899, 12, 29, 6, 0, 0, 5), -1.25},
    {"afternoon of the epoch", systemTime(1899, 12, 30, 18, 0, 0, 6), 0.75},
    {"noon, year 2000", systemTime(2000, 1, 1, 12, 0, 0, 6), 36526.5},
    {"Unix epoch", systemTime(1970, 1, 1, 0, 0, 0, 4), 25569.0},
    {"leap day", systemTime(2024, 2, 29, 18, 0, 0, 4), 45351.75},
    {"long before the epoch", systemTime(1800, 1, 1, 12, 0, 0, 3), -36522.5},
    {"first date", systemTime(100, 1, 1, 0, 0, 0, 5), -657434.0},
    {"last date", systemTime(9999, 12, 31, 0, 0, 0, 5), 2958465.0},
};

TEST(DateConversion, KnownValuesBothWays)
{
    for (const auto& c : kKnownDates) {
        SCOPED_TRACE(c.why);
        DATE date = 0;
        ASSERT_TRUE(SystemTimeToVariantTime(&c.time, &date));
        EXPECT_DOUBLE_EQ(date, c.date);
        SYSTEMTIME back{};
        ASSERT_TRUE(VariantTimeToSystemTime(c.date, &back));
        EXPECT_EQ(describe(back), describe(c.time));
        EXPECT_EQ(back.wMilliseconds, 0);
    }
}

TEST(DateConversion, VariantTimeRoundsToTheNearestSecond)
{
    // Rounding can carry into the date. -1.9999999 is 29 December plus 0.9999999 of a day, about
    // 86399.99 seconds, which rounds to 86400 and so becomes midnight of the 30th. For -0.5 the
    // whole part is 0, so the day is the epoch itself.
    const struct {
        const char* why;
        DATE date;
        SYSTEMTIME expected;
    } cases[] = {
        {"0.4 s down", 36526.5 + 0.4 / 86400, systemTime(2000, 1, 1, 12, 0, 0, 6)},
        {"0.6 s up", 36526.5 + 0.6 / 86400, systemTime(2000, 1, 1, 12, 0, 1, 6)},
        {"into the next day", 36526 + 86399.7 / 86400, systemTime(2000, 1, 2, 0, 0, 0, 0)},
        {"a negative date rounds onto the epoch", -1.9999999, systemTime(1899, 12, 30, 0, 0, 0, 6)},
        {"minus a half is noon of the epoch", -0.5, systemTime(1899, 12, 30, 12, 0, 0, 6)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        SYSTEMTIME time{};
        ASSERT_TRUE(VariantTimeToSystemTime(c.date, &time));
        EXPECT_EQ(describe(time), describe(c.expected));
    }
}

TEST(DateConversion, RefusesWhatIsNoDate)
{
    const SYSTEMTIME invalid[] = {
        systemTime(2000, 13, 1),
        systemTime(2000, 0, 1),
        systemTime(1900, 2, 29),
        systemTime(2000, 4, 31),
        systemTime(2000, 1, 0),
        systemTime(2000, 1, 1, 24),
        systemTime(2000, 1, 1, 0, 60),
        systemTime(2000, 1, 1, 0, 0, 60),
        systemTime(99, 1, 1),
        systemTime(10000, 1, 1),
    };
    for (const auto& t : invalid) {
        SCOPED_TRACE(describe(t));
        // The odd start value shows that a refused conversion leaves the output as it was.
        DATE date = 123;
        EXPECT_FALSE(SystemTimeToVariantTime(&t, &date));
        EXPECT_EQ(date, 123);
    }
    // The two finite values lie one day outside the range, whose ends are -657434 for 1 January
    // 100 and 2958465 for 31 December 9999.
    for (DATE date : {-657435.0, 2958466.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        SCOPED_TRACE(date);
        SYSTEMTIME time{};
        EXPECT_FALSE(VariantTimeToSystemTime(date, &time));
    }
    DATE date = 0;
    EXPECT_FALSE(SystemTimeToVariantTime(nullptr, &date));
}

TEST(DateConversion, MillisecondsAreIgnoredOnTheWayIn)
{
    // The weekday stays 0 here although the day was a Saturday, and the conversion succeeds: it
    // goes by the date alone.
    SYSTEMTIME time = systemTime(2000, 1, 1, 12);
    time.wMilliseconds = 999;
    DATE date = 0;
    ASSERT_TRUE(SystemTimeToVariantTime(&time, &date));
    EXPECT_EQ(date, 36526.5);
}

TEST(UnixTime, ConvertsBothWaysInUtc)
{
    // A DATE before the epoch cannot be turned into seconds by plain multiplication. -2209183200
    // is six hours before the epoch, 18:00 on 29 December, and that is -1.75 rather than -0.25.
    const struct {
        const char* why;
        double seconds;
        DATE date;
    } cases[] = {
        {"Unix epoch", 0, 25569.0},
        {"noon, year 2000", 946728000, 36526.5},
        {"the OLE epoch", -2209161600, 0.0},
        {"before the OLE epoch", -2209226400, -1.25},
        {"evening before the OLE epoch", -2209183200, -1.75},
        {"half a second", 0.5, 25569.0 + 0.5 / 86400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // The two tolerances match in size: 1e-9 of a day is about 0.00009 seconds.
        EXPECT_NEAR(dateFromUnixTime(c.seconds), c.date, 1e-9);
        EXPECT_NEAR(unixTimeFromDate(c.date), c.seconds, 1e-4);
    }
}

TEST(CurrentLocalDate, FollowsTheLocalClock)
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from 0. The seconds are capped at 59 because a leap
    // second's 60 would be refused by the conversion.
    const SYSTEMTIME time = systemTime(static_cast<WORD>(local.tm_year + 1900), static_cast<WORD>(local.tm_mon + 1),
        static_cast<WORD>(local.tm_mday), static_cast<WORD>(local.tm_hour), static_cast<WORD>(local.tm_min),
        static_cast<WORD>(std::min(local.tm_sec, 59)));
    DATE expected = 0;
    ASSERT_TRUE(SystemTimeToVariantTime(&time, &expected));
    // Only the clock's reading is compared, so a minute's slack costs nothing.
    EXPECT_NEAR(unixTimeFromDate(currentLocalDate()), unixTimeFromDate(expected), 60.0);
}

TEST(DateText, IsWrittenInOneFixedForm)
{
    // The time is written only when it is not midnight, and the year is padded to four digits.
    // Each text is read back and must give exactly the same double.
    const struct {
        DATE date;
        const char16_t* text;
    } cases[] = {
        {36526.5, u"2000-01-01 12:00:00"},
        {0.0, u"1899-12-30"},
        {-1.25, u"1899-12-29 06:00:00"},
        {0.75, u"1899-12-30 18:00:00"},
        {2958465.0, u"9999-12-31"},
        {-657434.0, u"0100-01-01"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date);
        Bstr text;
        ASSERT_EQ(VarBstrFromDate(c.date, 0, 0, text.put()), S_OK);
        EXPECT_EQ(text.view(), c.text);
        DATE back = 0;
        ASSERT_EQ(VarDateFromStr(text.get(), 0, 0, &back), S_OK);
        EXPECT_EQ(back, c.date);
    }
    Bstr text;
    // 1e7 lies past the last date, so the call fails and the string stays null rather than empty.
    EXPECT_EQ(VarBstrFromDate(1e7, 0, 0, text.put()), E_INVALIDARG);
    EXPECT_TRUE(text.isNull());
}

TEST(DateText, ReadsTheCommonForms)
{
    // Slashed dates put the month first unless they start with a four-digit year: 1/2/2000 is 2
    // January, 36527. Two-digit years fall in either century, 99 as 1999 and 29 as 2029. A time
    // alone is a fraction of day 0. Separators may not be mixed, minutes need two digits, and a
    // trailing no-break space is not trimmed as a plain space is.
    const struct {
        const char16_t* text;
        HRESULT hr;
        DATE date;
    } cases[] = {
        {u"2000-01-01", S_OK, 36526.0},
        {u"  2000-01-01T12:00:00  ", S_OK, 36526.5},
        {u"2000/1/1 12:00", S_OK, 36526.5},
        {u"1/2/2000", S_OK, 36527.0},
        {u"12/31/99", S_OK, 36525.0},
        {u"1/1/29", S_OK, 47119.0},
        {u"1/1/2000 6:00 PM", S_OK, 36526.75},
        {u"1/1/2000 12:00 am", S_OK, 36526.0},
        {u"12:00 PM", S_OK, 0.5},
        {u"18:00:00", S_OK, 0.75},
        {u"1899-12-29 06:00", S_OK, -1.25},
        {u"2000-13-01", DISP_E_TYPEMISMATCH, 0},
        {u"2000-02-30", DISP_E_TYPEMISMATCH, 0},
        {u"2000-01-01 25:00", DISP_E_TYPEMISMATCH, 0},
        {u"13:00 PM", DISP_E_TYPEMISMATCH, 0},
        {u"2000-01-01 12:0", DISP_E_TYPEMISMATCH, 0},
        {u"2000-01/01", DISP_E_TYPEMISMATCH, 0},
        {u"01/01/200", DISP_E_TYPEMISMATCH, 0},
        {u"2000-01-01 noon", DISP_E_TYPEMISMATCH, 0},
        {u"", DISP_E_TYPEMISMATCH, 0},
        {u"soon", DISP_E_TYPEMISMATCH, 0},
        {u"2000-01-01\u00a0", DISP_E_TYPEMISMATCH, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(utf16ToUtf8(c.text));
        DATE date = 0;
        EXPECT_EQ(VarDateFromStr(c.text, 0, 0, &date), c.hr);
        if (SUCCEEDED(c.hr)) {
            EXPECT_EQ(date, c.date);
        }
    }
    DATE date = 0;
    EXPECT_EQ(VarDateFromStr(nullptr, 0, 0, &date), E_INVALIDARG);
}

} // namespace
