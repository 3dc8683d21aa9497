// TabbedTextOut and GetTabbedTextExtent: text in segments between tabs, each segment starting at
// the next tab stop after the end of the one before.

#include "platform/gdi/GdiApi.h"

#include <QString>

#include <algorithm>
#include <string>
#include <vector>

namespace {

struct Segment {
    int m_x = 0;
    std::u16string m_text;
};

// Where each segment goes, relative to x, and the width of the whole. With no stops, a stop
// every eight average characters; with one, a stop every that many units; with more, the stops
// given (relative to the origin; a negative one right-aligns the segment that follows on its
// absolute value), and a tab past the last stop moves nothing.
std::vector<Segment> layOut(HDC hdc, std::u16string_view text, int stopCount, const INT* stops, int x, int origin,
                            int& width)
{
    TEXTMETRICW metrics{};
    GetTextMetricsW(hdc, &metrics);
    int every = 0;
    if (stopCount <= 0 || !stops)
        every = 8 * std::max<LONG>(1, metrics.tmAveCharWidth);
    else if (stopCount == 1)
        every = std::abs(stops[0]);
    std::vector<Segment> segments;
    int at = x;
    int next = 0;
    std::size_t start = 0;
    while (true) {
        auto end = text.find(u'\t', start);
        auto part = text.substr(start, end == std::u16string_view::npos ? text.size() - start : end - start);
        SIZE size{};
        GetTextExtentPoint32W(hdc, part.data(), static_cast<int>(part.size()), &size);
        segments.push_back({at, std::u16string(part)});
        at += size.cx;
        if (end == std::u16string_view::npos)
            break;
        start = end + 1;
        if (every > 0) {
            at = origin + ((at - origin) / every + 1) * every;
            continue;
        }
        while (next < stopCount && origin + std::abs(stops[next]) <= at)
            ++next;
        if (next >= stopCount)
            continue;
        int stop = origin + std::abs(stops[next]);
        if (stops[next] < 0) {
            // The segment after the tab ends at the stop.
            auto rest = text.substr(start);
            auto tab = rest.find(u'\t');
            auto following = rest.substr(0, tab == std::u16string_view::npos ? rest.size() : tab);
            SIZE after{};
            GetTextExtentPoint32W(hdc, following.data(), static_cast<int>(following.size()), &after);
            at = std::max(at, stop - static_cast<int>(after.cx));
        } else {
            at = stop;
        }
        ++next;
    }
    width = at - x;
    return segments;
}

LONG packed(int width, int height)
{
    return static_cast<LONG>(MAKELONG(static_cast<WORD>(width), static_cast<WORD>(height)));
}

int cellHeight(HDC hdc)
{
    TEXTMETRICW metrics{};
    GetTextMetricsW(hdc, &metrics);
    return metrics.tmHeight;
}

} // namespace

LONG TabbedTextOutW(HDC hdc, int x, int y, LPCWSTR text, int length, int stopCount, const INT* stops, int origin)
{
    if (!text)
        return 0;
    std::u16string_view view(text, length < 0 ? std::char_traits<char16_t>::length(text) : static_cast<std::size_t>(length));
    int width = 0;
    auto segments = layOut(hdc, view, stopCount, stops, x, origin, width);
    auto align = SetTextAlign(hdc, (GetTextAlign(hdc) & ~(TA_UPDATECP | TA_CENTER)) | TA_LEFT);
    for (const auto& segment : segments) {
        if (!segment.m_text.empty())
            TextOutW(hdc, segment.m_x, y, segment.m_text.c_str(), static_cast<int>(segment.m_text.size()));
    }
    SetTextAlign(hdc, align);
    return packed(width, cellHeight(hdc));
}

LONG TabbedTextOutA(HDC hdc, int x, int y, LPCSTR text, int length, int stopCount, const INT* stops, int origin)
{
    if (!text)
        return 0;
    auto wide = QString::fromUtf8(text, length < 0 ? -1 : length).toStdU16String();
    return TabbedTextOutW(hdc, x, y, wide.c_str(), static_cast<int>(wide.size()), stopCount, stops, origin);
}

DWORD GetTabbedTextExtentW(HDC hdc, LPCWSTR text, int length, int stopCount, const INT* stops)
{
    if (!text)
        return 0;
    std::u16string_view view(text, length < 0 ? std::char_traits<char16_t>::length(text) : static_cast<std::size_t>(length));
    int width = 0;
    layOut(hdc, view, stopCount, stops, 0, 0, width);
    return static_cast<DWORD>(packed(width, cellHeight(hdc)));
}

DWORD GetTabbedTextExtentA(HDC hdc, LPCSTR text, int length, int stopCount, const INT* stops)
{
    if (!text)
        return 0;
    auto wide = QString::fromUtf8(text, length < 0 ? -1 : length).toStdU16String();
    return GetTabbedTextExtentW(hdc, wide.c_str(), static_cast<int>(wide.size()), stopCount, stops);
}
