/*
 * Turns a panel's value into the text to show and the C library's clock time into automation
 * dates. FormatValue looks up a strftime pattern for a date and falls back to ValueText when the
 * value is no date or the format has no pattern. DateOf goes the other way, and DayOf and
 * TimeOfDay split its result into whole days and fraction.
 */
#include "controls/XInfoStrip/ValueFormat.h"

#include "platform/com/Bstr.h"

#include <array>
#include <cmath>
#include <utility>

namespace xinfostrip {

namespace {

// Folds A to Z alone, which is enough to match the named formats.
std::u16string lowered(std::u16string_view text)
{
    std::u16string result(text);
    for (char16_t& c : result) {
        if (c >= u'A' && c <= u'Z')
            c = static_cast<char16_t>(c - u'A' + u'a');
    }
    return result;
}

// The strftime pattern of a named format; null for a text that names none.
const char* patternOf(std::u16string_view format, DATE date)
{
    static const std::pair<std::u16string_view, const char*> kNamed[] = {
        {u"long date", "%A, %B %d, %Y"}, {u"medium date", "%d-%b-%y"}, {u"short date", "%x"},
        {u"long time", "%X"}, {u"medium time", "%I:%M %p"}, {u"short time", "%H:%M"}};
    const std::u16string name = lowered(format);
    // The parts present decide the pattern: 45000 shows the date, 0.75 the time, 45000.75 both.
    // Exactly 0 counts as a whole day and shows the date.
    if (name == u"general date") {
        const double day = std::floor(date);
        if (date == day)
            return "%x";
        return day == 0 ? "%X" : "%x %X";
    }
    for (const auto& [named, pattern] : kNamed) {
        if (name == named)
            return pattern;
    }
    return nullptr;
}

std::tm partsOf(DATE date)
{
    SYSTEMTIME time{};
    VariantTimeToSystemTime(date, &time);
    std::tm parts{};
    // tm counts years from 1900 and months from 0, so March 2024 becomes 124 and 2.
    parts.tm_year = time.wYear - 1900;
    parts.tm_mon = time.wMonth - 1;
    parts.tm_mday = time.wDay;
    parts.tm_hour = time.wHour;
    parts.tm_min = time.wMinute;
    parts.tm_sec = time.wSecond;
    parts.tm_wday = time.wDayOfWeek;
    parts.tm_isdst = -1;
    return parts;
}

} // namespace

std::u16string ValueText(const VARIANT& value)
{
    if (value.vt == VT_EMPTY || value.vt == VT_NULL)
        return {};
    VARIANT text;
    VariantInit(&text);
    if (FAILED(VariantChangeType(&text, &value, 0, VT_BSTR)))
        return {};
    // A null BSTR is a valid empty string, and taking the length from SysStringLen keeps embedded
    // null characters. The copy must be made before VariantClear frees the text.
    std::u16string result(text.bstrVal ? text.bstrVal : u"", SysStringLen(text.bstrVal));
    VariantClear(&text);
    return result;
}

std::u16string FormatValue(const VARIANT& value, std::u16string_view format)
{
    // A date held as a string is not parsed; it keeps its own wording whatever the format.
    if (value.vt != VT_DATE)
        return ValueText(value);
    const char* pattern = patternOf(format, value.date);
    if (!pattern)
        return ValueText(value);
    const std::tm parts = partsOf(value.date);
    std::array<char, 128> text{};
    // strftime returns 0 when the result does not fit, which gives an empty text.
    const std::size_t length = std::strftime(text.data(), text.size(), pattern, &parts);
    return utf8ToUtf16(std::string(text.data(), length));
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

DATE DayOf(std::time_t when) { return std::floor(DateOf(when)); }

DATE TimeOfDay(std::time_t when)
{
    const DATE date = DateOf(when);
    return date - std::floor(date);
}

} // namespace xinfostrip
