/*
 * Turns a UTC date into texts for the local time, the local date and the zone offset. The three
 * functions go through localAndUniversal, which breaks one instant down both as local time and as
 * UTC, and return an empty string when it fails. Only the offset text uses the UTC half.
 */
#include "app/Duve/core/LocalTimeTexts.h"

#include "platform/com/Variant.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

// A trace never given a date holds 0 (30 December 1899): it has no date to show.
bool localAndUniversal(DATE utc, std::tm& local, std::tm& universal)
{
    SYSTEMTIME check{};
    if (utc == 0.0 || !VariantTimeToSystemTime(utc, &check))
        return false;
    // A DATE counts days, so a second is a fraction that is seldom exact. Rounding keeps
    // 11:59:59.9999 from showing as 11:59:59.
    const auto seconds = static_cast<std::time_t>(std::llround(unixTimeFromDate(utc)));
    return localtime_r(&seconds, &local) && gmtime_r(&seconds, &universal);
}

std::string formatted(const char* pattern, const std::tm& time)
{
    char text[64];
    const std::size_t length = std::strftime(text, sizeof text, pattern, &time);
    return std::string(text, length);
}

} // namespace

std::string FormatLocalTime(DATE utc)
{
    std::tm local{};
    std::tm universal{};
    return localAndUniversal(utc, local, universal) ? formatted("%H:%M:%S", local) : std::string();
}

std::string FormatLocalDate(DATE utc)
{
    std::tm local{};
    std::tm universal{};
    return localAndUniversal(utc, local, universal) ? formatted("%Y-%m-%d", local) : std::string();
}

std::string FormatTimeZoneOffset(DATE utc)
{
    std::tm l{};
    std::tm u{};
    if (!localAndUniversal(utc, l, u))
        return std::string();
    tzset();
    // The standard-time offset east of UTC, in whole hours toward zero.
    const int h = static_cast<int>(-timezone / 3600);
    // The weekdays show whether the two dates differ. Local Sunday (0) against UTC Saturday (6)
    // gives -6, which the wrap turns into +1 day.
    int d = l.tm_wday - u.tm_wday;
    if (d > 1)
        d -= 7;
    if (d < -1)
        d += 7;
    const int D = d * 24 + l.tm_hour - u.tm_hour;
    int m = l.tm_min - u.tm_min;
    // At UTC-3:30, 12:00 UTC is 8:30 local: D is -4 and m is 30, and 60 - 30 gives the minutes
    // that go with an h of -3.
    if (D < 0 && m > 0)
        m = 60 - m;
    // At UTC+5:30, 12:45 UTC is 18:15 local: D is 6 and m is -30, which becomes 30.
    if (D > 0 && m < 0)
        m += 60;
    char text[64];
    if (h < 0)
        std::snprintf(text, sizeof text, m == 0 ? "GMT%d:00" : "GMT%d:%d", h, std::abs(m));
    else
        std::snprintf(text, sizeof text, m == 0 ? "GMT+%d:00" : "GMT+%d:%d", h, std::abs(m));
    return text;
}
