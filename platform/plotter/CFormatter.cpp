#include "platform/plotter/CFormatter.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

namespace qpg {
namespace {

// One conversion of a double and nothing else, so that a caller's format cannot read arguments
// that were never passed.
bool formatOfOneDouble(std::string_view format)
{
    int conversions = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%')
            continue;
        if (i + 1 < format.size() && format[i + 1] == '%') {
            ++i;
            continue;
        }
        const auto end = format.find_first_not_of("-+ #0123456789.", i + 1);
        if (end == std::string_view::npos || std::string_view("fFeEgG").find(format[end]) == std::string_view::npos)
            return false;
        ++conversions;
        i = end;
    }
    return conversions == 1;
}

// A time of day's fields and nothing else: %H hours, %M minutes, %S seconds, of a value in
// seconds.
bool timeFormat(std::string_view format)
{
    bool any = false;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%')
            continue;
        if (i + 1 >= format.size() || std::string_view("HMS%").find(format[i + 1]) == std::string_view::npos)
            return false;
        any = any || format[i + 1] != '%';
        ++i;
    }
    return any;
}

// Hours run on past a day: a test of two days ends at 48:00.
std::string formatTime(std::string_view format, double seconds)
{
    const long long whole = std::llround(seconds < 0.0 ? 0.0 : seconds);
    std::string out;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%' || i + 1 >= format.size()) {
            out += format[i];
            continue;
        }
        char field[32] = "";
        switch (format[++i]) {
        case 'H': std::snprintf(field, sizeof field, "%02lld", whole / 3600); break;
        case 'M': std::snprintf(field, sizeof field, "%02lld", (whole / 60) % 60); break;
        case 'S': std::snprintf(field, sizeof field, "%02lld", whole % 60); break;
        default: field[0] = '%'; break;
        }
        out += field;
    }
    return out;
}

} // namespace

// The width is a hint for the space labels take; a wider label is never cut, which would change
// the number it shows.
HRESULT CFormatter::SetFormat(const char* format, long)
{
    if (!format || !(formatOfOneDouble(format) || timeFormat(format)))
        return E_INVALIDARG;
    m_format = format;
    m_time = !formatOfOneDouble(format);
    return S_OK;
}

HRESULT CFormatter::Format(double value, char* buffer, long size)
{
    if (!buffer || size <= 0)
        return E_POINTER;
    if (m_time)
        std::snprintf(buffer, std::size_t(size), "%s", formatTime(m_format, value).c_str());
    else
        std::snprintf(buffer, std::size_t(size), m_format.c_str(), value);
    return S_OK;
}

} // namespace qpg
