#include "platform/plotter/CFormatter.h"

#include <cstdio>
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

} // namespace

// The width is a hint for the space labels take; a wider label is never cut, which would change
// the number it shows.
HRESULT CFormatter::SetFormat(const char* format, long)
{
    if (!format || !formatOfOneDouble(format))
        return E_INVALIDARG;
    m_format = format;
    return S_OK;
}

HRESULT CFormatter::Format(double value, char* buffer, long size)
{
    if (!buffer || size <= 0)
        return E_POINTER;
    std::snprintf(buffer, std::size_t(size), m_format.c_str(), value);
    return S_OK;
}

} // namespace qpg
