// Typed dates and times: the normalised text each check leaves and its result.

#include "ruro/Ruro/UtilDateTime.h"

#include <gtest/gtest.h>

namespace {

// One typed date and what the check makes of it. The check rewrites the text in place, so the
// normalised form is expected for rejected dates too.
struct CheckCase {
    const char* typed;
    // The order of the parts: 0 is year/month/day, 1 year/day/month, 2 month/day/year, 3
    // day/month/year. With any other number, such as 9, the text is left alone and passes.
    int format;
    const char* normalised;
    int result;
    const char* reason;
};

TEST(DateCheck, NormalisesAndChecksEachFormat)
{
    // Parts are padded first, the year to four digits and the others to two, and then judged.
    // "20060205" becomes "0000/00/20060205" and fails on month 0 before its day is looked at.
    // "2006/1/2/3" becomes "2006/01/2/3", whose third separator is the tenth character.
    // "12006/1/2" is malformed because its separators no longer stand after four and seven
    // characters.
    const CheckCase cases[] = {
        {"2006/2/5", 0, "2006/02/05", kDateValid, "parts padded"},
        {"2004/02/29", 0, "2004/02/29", kDateValid, "leap year"},
        {"2006/02/29", 0, "2006/02/29", kDateBadDay, "not a leap year"},
        {"1900/02/29", 0, "1900/02/29", kDateBadDay, "a century is a leap year only every 400 years"},
        {"2000/02/29", 0, "2000/02/29", kDateValid, "divisible by 400"},
        {"2006/13/01", 0, "2006/13/01", kDateBadMonth, "month 13"},
        {"2006/04/31", 0, "2006/04/31", kDateBadDay, "April has 30 days"},
        {"20060205", 0, "0000/00/20060205", kDateBadMonth, "no separators: all of it is the day"},
        {"2006/1/2/3", 0, "2006/01/2/3", kDateMalformed, "a third separator within the first 10"},
        {"12006/1/2", 0, "12006/01/02", kDateMalformed, "a five-digit year moves the separators"},
        {"2006/31/12", 1, "2006/31/12", kDateValid, "year/day/month"},
        {"2/29/2004", 2, "02/29/2004", kDateValid, "month/day/year"},
        {"31/12/1999", 3, "31/12/1999", kDateValid, "day/month/year"},
        {"31/12/1999", 2, "31/12/1999", kDateBadMonth, "read as month/day/year"},
        {"anything", 9, "anything", kDateValid, "unknown format"},
    };
    for (const auto& c : cases) {
        // A fresh copy for each case, because the check changes the string it is given.
        CString text(c.typed);
        EXPECT_EQ(util_ValidateDate(text, c.format), c.result) << c.reason;
        EXPECT_EQ(text, c.normalised) << c.reason;
    }
}

// These checks answer just 1 or 0, unlike the date check with its separate codes. Rejected text is
// still padded: "1:00:60" fails but comes back as "0001:00:60".
TEST(TimeCheck, NormalisesAndChecksTimesRunningTimesAndShortTimes)
{
    struct TimeCase {
        // All three checks have the same signature, so one table can drive them.
        int (*check)(CString&);
        const char* typed;
        const char* normalised;
        int result;
        const char* reason;
    };
    // A time of day stops at hour 23, while a running time takes up to 9999 hours. Hours that are
    // already too long are left uncut and refused, as in "12345:00:00". The short form has no
    // seconds, and empty text stays empty instead of turning into zeros.
    const TimeCase cases[] = {
        {util_ValidateTime, "9:5:7", "09:05:07", 1, "each part padded"},
        {util_ValidateTime, "24:00:00", "24:00:00", 0, "hour 24"},
        {util_ValidateTime, "23:59:59", "23:59:59", 1, "last second of a day"},
        {util_ValidateTime, "12:60:00", "12:60:00", 0, "minute 60"},
        {util_ValidateTime, "", "", 0, "empty"},
        {util_ValidateTimer, "12:5:00", "0012:05:00", 1, "hours padded to four digits"},
        {util_ValidateTimer, "12345:00:00", "12345:00:00", 0, "five-digit hours"},
        {util_ValidateTimer, "9999:59:59", "9999:59:59", 1, "largest running time"},
        {util_ValidateTimer, "1:00:60", "0001:00:60", 0, "second 60"},
        {util_ValidateTime2, "9:30", "09:30", 1, "hour padded"},
        {util_ValidateTime2, "23:5", "23:05", 1, "minute padded"},
        {util_ValidateTime2, "24:00", "24:00", 0, "hour 24"},
    };
    for (const auto& c : cases) {
        CString text(c.typed);
        EXPECT_EQ(c.check(text), c.result) << c.reason;
        EXPECT_EQ(text, c.normalised) << c.reason;
    }
}

} // namespace
