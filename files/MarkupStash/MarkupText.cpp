/*
 * Turns doubles and dates into the bag's texts and back, keeping no state. The real pair settles
 * the three special texts first and leaves digits to to_chars and from_chars, which ignore the
 * locale. Neither parser reports a failure: unreadable input yields zeros.
 */
#include "files/MarkupStash/MarkupText.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

std::string formatMarkupReal(double value)
{
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "INF" : "-INF";
    char text[40];
    // The longest result, such as "-1.2345678901235E-308", has 21 characters, so 40 are enough and
    // the error code is not looked at.
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 14).ptr;
    std::string formatted(text, end);
    for (auto& c : formatted)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return formatted;
}

double parseMarkupReal(std::string_view text)
{
    if (text == "INF")
        return std::numeric_limits<double>::infinity();
    if (text == "-INF")
        return -std::numeric_limits<double>::infinity();
    if (text == "NaN")
        return -std::numeric_limits<double>::quiet_NaN();
    // from_chars takes neither leading blanks nor a plus sign, so " +42" is cut to "42" first.
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    double value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // Trailing text is ignored, so "12abc" gives 12. A number outside the range of double gives 0.
    return result.ec == std::errc() ? value : 0;
}

std::string formatMarkupDate(const MarkupDate& date)
{
    char text[80];
    std::snprintf(text, sizeof text, "%d-%02d-%02dT%02d:%02d:%02d", date.year, date.month, date.day, date.hour,
        date.minute, date.second);
    return text;
}

MarkupDate parseMarkupDate(std::string_view text)
{
    // sscanf needs a terminating null, which a string_view does not promise.
    const std::string terminated(text);
    short fields[6] = {};
    std::sscanf(terminated.c_str(), "%hd-%2hd-%2hdT%2hd:%2hd:%2hd", &fields[0], &fields[1], &fields[2], &fields[3],
        &fields[4], &fields[5]);
    return { fields[0], fields[1], fields[2], fields[3], fields[4], fields[5] };
}
