/*
 * Shifts dates between local time and UTC, and turns manufacturing dates into text and back.
 * Parsing tries the fixed English form first, then the platform's parser, then a fixed date, so
 * the caller always gets a date and cannot tell a fallback from a real one.
 */
#include "files/TraceTranscoder/FileModel/LocalTime.h"

#include "platform/com/Bstr.h"
#include "platform/com/Variant.h"

#include <array>
#include <cstdio>
#include <ctime>

namespace transcoder {

namespace {

constexpr std::array<const char*, 12> kMonths = { "January", "February", "March", "April", "May", "June", "July",
    "August", "September", "October", "November", "December" };

// Days to add to local time to give UTC.
double offsetDays()
{
    const std::time_t now = std::time(nullptr);
    std::tm fields {};
    localtime_r(&now, &fields);
    // Two hours east of UTC, tm_gmtoff is 7200 and the result is -7200 / 86400, about -0.083 days,
    // so 12:00 local becomes 10:00 UTC.
    return -static_cast<double>(fields.tm_gmtoff) / 86400.0;
}

bool parseEnglish(std::string_view text, DATE& date)
{
    for (std::size_t m = 0; m < kMonths.size(); ++m) {
        const std::string_view month = kMonths[m];
        if (text.substr(0, month.size()) != month)
            continue;
        int day = 0, year = 0;
        const std::string rest(text.substr(month.size()));
        // For "January 05, 2001" the rest is " 05, 2001", giving day 5 and year 2001. No month
        // name begins another, so a failure here can end the search.
        if (std::sscanf(rest.c_str(), " %d, %d", &day, &year) != 2)
            return false;
        SYSTEMTIME time { static_cast<WORD>(year), static_cast<WORD>(m + 1), 0, static_cast<WORD>(day), 0, 0, 0, 0 };
        return year > 0 && day > 0 && SystemTimeToVariantTime(&time, &date);
    }
    return false;
}

} // namespace

DATE UtcFromLocal(DATE local)
{
    return local + offsetDays();
}

DATE LocalFromUtc(DATE utc)
{
    return utc - offsetDays();
}

DATE ParseManufacturingDate(std::string_view text)
{
    DATE date = 0.0;
    if (parseEnglish(text, date))
        return date;
    const Bstr wide = Bstr::fromUtf8(text);
    if (!text.empty() && SUCCEEDED(VarDateFromStr(wide, 1033, LOCALE_NOUSEROVERRIDE, &date)))
        return date;
    SYSTEMTIME fallback { 2001, 1, 0, 1, 0, 0, 0, 0 };
    SystemTimeToVariantTime(&fallback, &date);
    return date;
}

std::string FormatManufacturingDate(DATE date)
{
    SYSTEMTIME time {};
    // The month is checked before it indexes kMonths; a date that cannot be converted gives an
    // empty text.
    if (!VariantTimeToSystemTime(date, &time) || time.wMonth < 1 || time.wMonth > 12)
        return {};
    char text[64];
    std::snprintf(text, sizeof text, "%s %02d, %04d", kMonths[time.wMonth - 1u], time.wDay, time.wYear);
    return text;
}

} // namespace transcoder
