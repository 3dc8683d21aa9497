/*
 * Rewrites typed dates and times into zero-padded text, then checks their separators and ranges.
 * The four date functions pass a part order to validateDate, which splits, pads, stores and checks
 * the text; util_ValidateDate picks one of them by number. The three time functions work on a
 * copy, insert missing zeros around the colons they find and store the result before judging it.
 * The caller's text is therefore rewritten even when the answer is that it is invalid.
 */
#include "ruro/Ruro/UtilDateTime.h"

#include <array>
#include <string>

namespace {

enum class Part { Year, Month, Day };

// The order decides three things in validateDate: the padding width of each part, the places of
// the separators and which number is the year, month or day.
struct DateLayout {
    std::array<Part, 3> order;
};

constexpr std::array<int, 12> kDaysPerMonth = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// The decimal number at the start of the text (0 when there is none), as the C library reads it.
int leadingNumber(const std::string& text)
{
    int value = 0;
    for (char c : text) {
        // Reading ends at the first other character, so "07" gives 7 and "x7" gives 0. Callers
        // pass four characters at most, which keeps the value within int.
        if (c < '0' || c > '9')
            break;
        value = value * 10 + (c - '0');
    }
    return value;
}

std::string padLeft(const std::string& text, std::size_t width)
{
    return text.size() >= width ? text : std::string(width - text.size(), '0') + text;
}

std::size_t widthOf(Part part) { return part == Part::Year ? 4 : 2; }

// At the first two "/": a missing separator leaves an empty part before it and the rest after it.
std::array<std::string, 3> splitDate(const std::string& text)
{
    std::array<std::string, 3> parts;
    std::string rest = text;
    for (int i = 0; i < 2; ++i) {
        auto slash = rest.find('/');
        if (slash == std::string::npos)
            continue;
        parts[static_cast<std::size_t>(i)] = rest.substr(0, slash);
        rest = rest.substr(slash + 1);
    }
    parts[2] = rest;
    return parts;
}

int validateDate(CString& text, const DateLayout& layout)
{
    auto parts = splitDate(text.str());
    std::string normalised;
    std::array<std::size_t, 3> offsets{};
    for (std::size_t i = 0; i < 3; ++i) {
        if (i != 0)
            normalised += '/';
        offsets[i] = normalised.size();
        // Missing parts turn into zeros: with the year first, "2024/3/5" becomes "2024/03/05",
        // while "5" becomes "0000/00/05" and then fails on month 0.
        normalised += padLeft(parts[i], widthOf(layout.order[i]));
    }
    text = CString(normalised);
    if (normalised.size() < 10)
        return kDateMalformed;
    // The separators of a normalised date stand at fixed places: 4 and 7, or 2 and 5.
    std::size_t first = widthOf(layout.order[0]);
    std::size_t second = first + 1 + widthOf(layout.order[1]);
    for (std::size_t i = 0; i < 10; ++i) {
        // A separator must stand at both places and nowhere else in these ten characters. An
        // overlong part shifts it: "2024/123/5" has "3" at index 7 and is malformed.
        if ((normalised[i] == '/') != (i == first || i == second))
            return kDateMalformed;
    }
    int year = 0;
    int month = 0;
    int day = 0;
    std::size_t at = 0;
    for (auto part : layout.order) {
        int value = leadingNumber(normalised.substr(at, widthOf(part)));
        (part == Part::Year ? year : part == Part::Month ? month : day) = value;
        at += widthOf(part) + 1;
    }
    if (month < 1 || month > 12)
        return kDateBadMonth;
    // The month was checked first because it indexes the table. 2024/02/29 passes, 2023/02/29
    // gives kDateBadDay.
    int days = kDaysPerMonth[static_cast<std::size_t>(month - 1)] + (month == 2 && util_IsLeapYear(year) ? 1 : 0);
    if (day < 1 || day > days)
        return kDateBadDay;
    return kDateValid;
}

// The indexes are not checked against the length, so callers test the size first.
bool hasColonAt(const std::string& text, std::initializer_list<std::size_t> indexes)
{
    for (auto i : indexes) {
        if (text[i] == ':')
            return true;
    }
    return false;
}

int twoDigits(const std::string& text, std::size_t at) { return leadingNumber(text.substr(at, 2)); }

} // namespace

bool util_IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int util_ValidateDate(CString& text, int format)
{
    switch (format) {
    case 0: return util_ValidateDateYYYYMMDD(text);
    case 1: return util_ValidateDateYYYYDDMM(text);
    case 2: return util_ValidateDateMMDDYYYY(text);
    case 3: return util_ValidateDateDDMMYYYY(text);
    default: return kDateValid;
    }
}

int util_ValidateDateYYYYMMDD(CString& text) { return validateDate(text, {{Part::Year, Part::Month, Part::Day}}); }
int util_ValidateDateYYYYDDMM(CString& text) { return validateDate(text, {{Part::Year, Part::Day, Part::Month}}); }
int util_ValidateDateMMDDYYYY(CString& text) { return validateDate(text, {{Part::Month, Part::Day, Part::Year}}); }
int util_ValidateDateDDMMYYYY(CString& text) { return validateDate(text, {{Part::Day, Part::Month, Part::Year}}); }

int util_ValidateTime(CString& text)
{
    std::string time = text.str();
    int colons = 0;
    for (std::size_t i = 0; i < time.size(); ++i) {
        if (time[i] != ':')
            continue;
        ++colons;
        if (colons == 1 && i == 1) {
            // The insertion pushes the colon one place right; the extra step passes it, or it
            // would be counted twice. "9:5:3" becomes "09:5:3" here and "09:05:3" at the second
            // colon.
            time.insert(0, 1, '0');
            ++i;
        } else if (colons == 2 && i == 4) {
            time.insert(3, 1, '0');
            ++i;
        }
    }
    // A text still short gets one zero before its last character: "09:05:3" becomes "09:05:03".
    if (!time.empty() && time.size() < 8)
        time.insert(time.size() - 1, 1, '0');
    text = CString(time);
    if (time.size() < 8 || hasColonAt(time, {0, 1, 3, 4, 6, 7}))
        return 0;
    return twoDigits(time, 0) < 24 && twoDigits(time, 3) < 60 && twoDigits(time, time.size() - 2) < 60 ? 1 : 0;
}

int util_ValidateTimer(CString& text)
{
    std::string timer = text.str();
    auto colon = timer.find(':');
    // Without a colon the whole text counts as hours; an empty text ends as "00000" and is
    // refused.
    if (colon == std::string::npos)
        colon = timer.size();
    if (colon < 4)
        timer.insert(0, 4 - colon, '0');
    colon = timer.find(':');
    if (colon != std::string::npos) {
        auto next = timer.find(':', colon + 1);
        if (next != std::string::npos && next - (colon + 1) < 2)
            timer.insert(colon + 1, 1, '0');
    }
    if (!timer.empty() && timer.size() < 10)
        timer.insert(timer.size() - 1, 1, '0');
    text = CString(timer);
    if (timer.size() < 10 || hasColonAt(timer, {0, 1, 2, 3, 5, 6, 8, 9}))
        return 0;
    // Hours have no range check; "5:3:7" has become "0005:03:07" by now.
    return twoDigits(timer, 5) < 60 && twoDigits(timer, timer.size() - 2) < 60 ? 1 : 0;
}

int util_ValidateTime2(CString& text)
{
    std::string time = text.str();
    if (time.find(':') == 1)
        time.insert(0, 1, '0');
    // "7:5" is "07:5" at this point and becomes "07:05".
    if (!time.empty() && time.size() < 5)
        time.insert(time.size() - 1, 1, '0');
    text = CString(time);
    if (time.size() < 5 || hasColonAt(time, {0, 1, 3, 4}))
        return 0;
    return twoDigits(time, 0) < 24 && twoDigits(time, time.size() - 2) < 60 ? 1 : 0;
}
