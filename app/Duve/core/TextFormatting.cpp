#include "app/Duve/core/TextFormatting.h"

#include "app/Duve/core/ProgramStrings.h"
#include "platform/com/Bstr.h"
#include "platform/com/Variant.h"
#include "platform/gdi/GdiApi.h"
#include "platform/win/WinApi.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr double kMetresPerNanosecond = 0.1020408163265306; // 1 / 9.8
// The time factor is the single-precision 0.001.
constexpr double kMicrosecondsPerNanosecond = static_cast<double>(0.001F);

int widthOf(const TextMeasure& measure, const std::string& text) { return measure(text); }

} // namespace

TextMeasure WindowTextMeasure(HWND window)
{
    return [window](const std::string& text) {
        const HDC dc = ::GetDC(window);
        if (!dc)
            return 0;
        const auto font = reinterpret_cast<HGDIOBJ>(::SendMessageW(window, WM_GETFONT, 0, 0));
        const HGDIOBJ previous = font ? ::SelectObject(dc, font) : nullptr;
        const std::u16string wide = utf8ToUtf16(text);
        SIZE size{};
        ::GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &size);
        if (previous)
            ::SelectObject(dc, previous);
        ::ReleaseDC(window, dc);
        return static_cast<int>(size.cx);
    };
}

void FormatScaledValue(char* buffer, std::size_t size, double ns, int mode)
{
    if (!buffer || size == 0)
        return;
    const std::string m = ProgramString(5068, "m");
    const std::string km = ProgramString(5069, "km");
    const std::string nsText = ProgramString(5070, "ns");
    const std::string us = ProgramString(5071, "\xC2\xB5s");
    if (mode == 1) {
        const double metres = ns * kMetresPerNanosecond;
        if (ns <= 5.0001)
            std::snprintf(buffer, size, "%.1f %s", metres, m.c_str());
        else if (ns < 1000.0)
            std::snprintf(buffer, size, "%.0f %s", metres, m.c_str());
        else if (ns < 5000.0)
            std::snprintf(buffer, size, "%.1f %s", metres * 0.001, km.c_str());
        else
            std::snprintf(buffer, size, "%.0f %s", metres * 0.001, km.c_str());
        return;
    }
    if (ns < 1000.0)
        std::snprintf(buffer, size, "%.0f %s", ns, nsText.c_str());
    else if (ns < 5000.0)
        std::snprintf(buffer, size, "%.1f %s", ns * kMicrosecondsPerNanosecond, us.c_str());
    else
        std::snprintf(buffer, size, "%.0f %s", ns * kMicrosecondsPerNanosecond, us.c_str());
}

std::string FormatScaledValue(double ns, int mode)
{
    char text[512];
    FormatScaledValue(text, sizeof text, ns, mode);
    return text;
}

std::string FormatDuration(unsigned seconds)
{
    char text[64];
    std::string out;
    if (seconds >= 60) {
        std::snprintf(text, sizeof text, " %d min", static_cast<int>(seconds / 60));
        out = text;
    }
    std::snprintf(text, sizeof text, " %d s", static_cast<int>(seconds % 60));
    return out + text;
}

void DropNegativeZero(std::string& text)
{
    const auto minus = text.find('-');
    if (minus == std::string::npos || text.find('0') == std::string::npos
        || text.find_first_of("123456789") != std::string::npos)
        return;
    text.erase(minus, 1);
}

std::string CompactPath(const std::string& path, const TextMeasure& measure, int width)
{
    if (widthOf(measure, path) <= width)
        return path;
    const std::size_t colon = path.find(':');
    const std::string drive = colon == std::string::npos ? std::string() : path.substr(0, colon + 1);
    // Folders are split by either slash: the instrument's own paths and this system's.
    std::size_t slash = path.find_last_of("\\/");
    if (slash != std::string::npos && slash + 1 == path.size())
        slash = slash == 0 ? std::string::npos : path.find_last_of("\\/", slash - 1);
    const std::string name = slash == std::string::npos ? path : path.substr(slash);
    const char separator = slash == std::string::npos ? '\\' : path[slash];

    std::string candidate = "..." + name;
    if (widthOf(measure, candidate) < width) {
        std::string result = candidate;
        candidate = drive + separator + "..." + name;
        if (widthOf(measure, candidate) < width) {
            std::size_t position = colon == std::string::npos ? 0 : colon + 1;
            std::string prefix;
            while (widthOf(measure, candidate) < width && position + 1 < path.size()) {
                result = candidate;
                prefix += path[position];
                candidate = drive + prefix + "..." + name;
                ++position;
            }
        }
        return result;
    }
    // Not even the name fits: as much of its start as does, between points.
    std::string result = "...";
    std::string prefix;
    candidate = result;
    while (widthOf(measure, candidate) < width && prefix.size() + 1 < name.size()) {
        result = candidate;
        prefix += name[prefix.size()];
        candidate = prefix[0] == '\\' ? "..." + prefix + "..." : prefix + "...";
    }
    return result;
}

void EllipsizeLeft(std::string& text, const TextMeasure& measure, int width)
{
    if (widthOf(measure, text) <= width)
        return;
    for (std::size_t cut = 3; cut < text.size(); cut += 2) {
        const std::string candidate = "..." + text.substr(cut);
        if (widthOf(measure, candidate) < width) {
            text = candidate;
            return;
        }
    }
    // Nothing of the text fits beside the points.
    text = "...";
}
