#include "modules/ModuleOrcaD/CalibrationExchange.h"

#include "platform/com/AnsiCodePage.h"

#include <chrono>
#include <cmath>
#include <limits>

namespace module_orcad {

namespace {

// Day 0 of a DATE.
constexpr std::chrono::sys_days kDateEpoch{std::chrono::year{1899} / std::chrono::December / 30};
constexpr int kFirstYear = 100;
constexpr int kLastYear = 9999;

} // namespace

CCalibrationDate calendarDateOf(DATE date)
{
    if (date == 0.0)
        return {};
    // The day is the whole part: a negative DATE counts its time of day forward from it too.
    const double day = std::trunc(date);
    if (!(std::abs(day) < 4000000.0))
        ThrowError(E_INVALIDARG);
    const std::chrono::year_month_day calendar{kDateEpoch + std::chrono::days{static_cast<long>(day)}};
    const int year = static_cast<int>(calendar.year());
    if (year < kFirstYear || year > kLastYear)
        ThrowError(E_INVALIDARG);
    return {static_cast<USHORT>(year), static_cast<BYTE>(static_cast<unsigned>(calendar.month())),
        static_cast<BYTE>(static_cast<unsigned>(calendar.day()))};
}

DATE dateOf(const CCalibrationDate& date)
{
    const std::chrono::year_month_day calendar{
        std::chrono::year{date.Year}, std::chrono::month{date.Month}, std::chrono::day{date.Day}};
    if (!calendar.ok())
        return 0.0;
    return static_cast<DATE>((std::chrono::sys_days{calendar} - kDateEpoch).count());
}

float singleOf(double value)
{
    if (std::isfinite(value) && std::abs(value) > std::numeric_limits<float>::max())
        ThrowError(E_INVALIDARG);
    return static_cast<float>(value);
}

std::int8_t wholeNumberOf(double value)
{
    const double whole = std::trunc(value);
    if (!(whole >= std::numeric_limits<std::int8_t>::min() && whole <= std::numeric_limits<std::int8_t>::max()))
        ThrowError(E_INVALIDARG);
    return static_cast<std::int8_t>(whole);
}

std::string ansiTextOf(BSTR text)
{
    if (!text)
        return {};
    return toAnsiCodePage(std::u16string_view(text, SysStringLen(text)));
}

Bstr stringOf(const std::string& text)
{
    const std::u16string units = fromAnsiCodePage(text);
    return Bstr(std::u16string_view(units));
}

} // namespace module_orcad
