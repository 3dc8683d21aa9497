#pragma once

#include <string>
#include <string_view>

// Texts of the XML bag's values. Numbers always use a period, whatever the locale.

struct MarkupDate {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// "%.14G", with "NaN", "INF" and "-INF" for the values that have no digits.
std::string formatMarkupReal(double value);
// "INF", "-INF", "NaN" (a quiet NaN with its sign bit set, as the original read it), no text 0,
// otherwise the number at the start of the text (0 when there is none).
double parseMarkupReal(std::string_view text);

// To the second, "%d-%02d-%02dT%02d:%02d:%02d".
std::string formatMarkupDate(const MarkupDate& date);
// Fields that are not found stay 0.
MarkupDate parseMarkupDate(std::string_view text);
