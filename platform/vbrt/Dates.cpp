/*
 * Converts between calendar parts and the automation DATE. Reading goes through systemTimeOf,
 * which gives zeros for a date that cannot be converted. DateSerial and DayOfYear instead count
 * days with daysFromCivil, which needs no system call and takes months from 1 to 12 only.
 */
#include "platform/vbrt/Dates.h"

#include <cmath>

namespace vb {

namespace {

SYSTEMTIME systemTimeOf(DATE date)
{
    SYSTEMTIME time{};
    if (!VariantTimeToSystemTime(date, &time))
        return SYSTEMTIME{};
    return time;
}

// Days from 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
long long daysFromCivil(long long year, long long month, long long day)
{
    // Years are counted from March, which puts the leap day last. For 1970-01-01 the year becomes
    // 1969: era 4, year of era 369, day of year 306, day of era 135080; 584388 + 135080 - 719468
    // is 0.
    year -= month <= 2;
    const long long era = (year >= 0 ? year : year - 399) / 400;
    const long long yearOfEra = year - era * 400;
    const long long dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const long long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

constexpr long long kDaysFrom1899To1970 = 25569;

} // namespace

bool DateSerial(int year, int month, int day, DATE& date)
{
    // Months carry into years first, then the day counts from the first of the month.
    const long long months = static_cast<long long>(year) * 12 + (month - 1);
    // Division rounds toward zero, so negative counts are shifted to round down and keep the month
    // between 1 and 12. DateSerial(2024, 0, 1) has 24287 months, which gives year 2023 and month
    // 12.
    const long long y = months >= 0 ? months / 12 : (months - 11) / 12;
    const long long m = months - y * 12 + 1;
    const long long days = daysFromCivil(y, m, 1) + (day - 1) + kDaysFrom1899To1970;
    // The limits are 0100-01-01 and 9999-12-31. Outside them `date` keeps its old value. Two-digit
    // years are taken literally, so year 24 fails.
    if (days < -657434 || days > 2958465)
        return false;
    date = static_cast<DATE>(days);
    return true;
}

DATE TimeSerial(int hours, int minutes, int seconds)
{
    // Computed in double so that large hours or minutes cannot overflow an int; 6 hours give 21600
    // / 86400 = 0.25.
    return (static_cast<double>(hours) * 3600 + static_cast<double>(minutes) * 60 + seconds) / 86400.0;
}

int Year(DATE date) { return systemTimeOf(date).wYear; }
int Month(DATE date) { return systemTimeOf(date).wMonth; }
int Day(DATE date) { return systemTimeOf(date).wDay; }
int Hour(DATE date) { return systemTimeOf(date).wHour; }
int Minute(DATE date) { return systemTimeOf(date).wMinute; }
int Second(DATE date) { return systemTimeOf(date).wSecond; }
int Weekday(DATE date) { return systemTimeOf(date).wDayOfWeek + 1; }

int DayOfYear(DATE date)
{
    const SYSTEMTIME parts = systemTimeOf(date);
    // Year 0 marks a date that could not be converted.
    if (!parts.wYear)
        return 0;
    return static_cast<int>(daysFromCivil(parts.wYear, parts.wMonth, parts.wDay) - daysFromCivil(parts.wYear, 1, 1) + 1);
}

DATE DateOf(std::time_t when)
{
    std::tm parts{};
    localtime_r(&when, &parts);
    SYSTEMTIME time{};
    time.wYear = static_cast<WORD>(parts.tm_year + 1900);
    time.wMonth = static_cast<WORD>(parts.tm_mon + 1);
    time.wDay = static_cast<WORD>(parts.tm_mday);
    time.wHour = static_cast<WORD>(parts.tm_hour);
    time.wMinute = static_cast<WORD>(parts.tm_min);
    time.wSecond = static_cast<WORD>(parts.tm_sec);
    DATE date = 0;
    SystemTimeToVariantTime(&time, &date);
    return date;
}

DATE Now() { return DateOf(std::time(nullptr)); }

// Before 1899-12-30 the fraction counts forward from a negative day, so trunc, not floor.
DATE DateValueOf(DATE date) { return std::trunc(date); }
// The fraction of a negative date is negative too, hence fabs: -1.25 is 06:00 on 1899-12-29 and
// gives 0.25.
DATE TimeValueOf(DATE date) { return std::fabs(date - std::trunc(date)); }

} // namespace vb
