/*
 * Writes a DATE as text, either through a named format or through a pattern of date letters. Both
 * ways break the date into a std::tm and leave names and locale forms to strftime. For a pattern,
 * DateWriter walks from left to right: each step writes one token to the text and returns the
 * index where the next begins. Two pieces of context steer it: whether the pattern has a
 * morning/afternoon designator, found before writing starts, and whether an hour was the last date
 * part written.
 */
#include "platform/vbrt/DatePattern.h"

#include "platform/vbrt/Dates.h"
#include "platform/vbrt/Strings.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <ctime>
#include <utility>

namespace vb {

namespace {

// std::tm counts years from 1900 and months, weekdays and days of the year from 0, hence the
// shifts. For 1 March 2024 it holds tm_year 124, tm_mon 2 and tm_yday 60.
std::tm calendarOf(DATE date)
{
    SYSTEMTIME time{};
    VariantTimeToSystemTime(date, &time);
    std::tm parts{};
    parts.tm_year = time.wYear - 1900;
    parts.tm_mon = time.wMonth - 1;
    parts.tm_mday = time.wDay;
    parts.tm_hour = time.wHour;
    parts.tm_min = time.wMinute;
    parts.tm_sec = time.wSecond;
    parts.tm_wday = time.wDayOfWeek;
    parts.tm_yday = DayOfYear(date) - 1;
    // Negative means that it is not known whether daylight saving applies; a DATE carries no time
    // zone.
    parts.tm_isdst = -1;
    return parts;
}

std::u16string strftimeText(DATE date, const char* pattern)
{
    const std::tm parts = calendarOf(date);
    std::array<char, 256> text{};
    // strftime returns 0 when the result does not fit the buffer, which gives an empty text here.
    const std::size_t length = std::strftime(text.data(), text.size(), pattern, &parts);
    return utf8ToUtf16(std::string(text.data(), length));
}

// The C library's forms of the named formats; "General Date" leaves out a midnight time and a
// day-0 date.
const char* namedPattern(std::u16string_view name, DATE date)
{
    static const std::pair<std::u16string_view, const char*> kNamed[] = {
        {u"long date", "%A, %B %d, %Y"}, {u"medium date", "%d-%b-%y"}, {u"short date", "%x"},
        {u"long time", "%X"}, {u"medium time", "%I:%M %p"}, {u"short time", "%H:%M"}};
    const std::u16string lowered = LCase(name);
    if (lowered == u"general date") {
        // A whole number has no time part: 45000 gives the date alone, 45000.25 date and time, and
        // 0.25 the time alone. Exactly 0 takes the first branch and is written as a date.
        const double day = std::trunc(date);
        if (date == day)
            return "%x";
        return day == 0 ? "%X" : "%x %X";
    }
    for (const auto& [named, pattern] : kNamed) {
        if (lowered == named)
            return pattern;
    }
    return nullptr;
}

// Pads with zeros on the left and never cuts: 5 at width 2 is "05", 123 at width 2 stays "123".
std::u16string number(int value, size_t width)
{
    std::string text = std::to_string(value);
    if (text.size() < width)
        text.insert(0, width - text.size(), '0');
    return std::u16string(text.begin(), text.end());
}

// Setting bit 0x20 lowers ASCII letters, so `letter` must be lower case and a run may mix cases,
// as in "Mm".
size_t runOf(std::u16string_view pattern, size_t at, char16_t letter)
{
    size_t end = at;
    while (end < pattern.size() && (pattern[end] | 0x20) == letter)
        ++end;
    return end - at;
}

// `prefix` must be lower case and `at` must not exceed the text's size, or the unsigned
// subtraction would wrap.
bool startsWithNoCase(std::u16string_view text, size_t at, std::u16string_view prefix)
{
    return text.size() - at >= prefix.size() && LCase(text.substr(at, prefix.size())) == prefix;
}

// The designator forms and what they write for morning and afternoon.
struct Designator {
    std::u16string_view form;
    bool fromLocale;
};

constexpr Designator kDesignators[] = {{u"am/pm", false}, {u"a/p", false}, {u"ampm", true}};

// The hour usually stands before its designator, as in "h:mm AM/PM", so the pattern is searched
// before anything is written.
bool hasDesignator(std::u16string_view pattern)
{
    for (size_t i = 0; i < pattern.size(); ++i) {
        for (const auto& designator : kDesignators) {
            if (startsWithNoCase(pattern, i, designator.form))
                return true;
        }
    }
    return false;
}

// A month letter run means minutes right after an hour or right before a second.
bool minutesAt(std::u16string_view pattern, size_t at, size_t length, bool afterHour)
{
    if (afterHour)
        return true;
    // Looks past separators to the next date letter. In "mm:ss" the search from the first run
    // skips ":" and meets "s", so the run means minutes; in "mm/dd" it meets "d" and means the
    // month.
    size_t next = at + length;
    while (next < pattern.size() && std::u16string_view(u"dmyhnsw").find(static_cast<char16_t>(pattern[next] | 0x20)) == std::u16string_view::npos)
        ++next;
    return next < pattern.size() && (pattern[next] | 0x20) == u's';
}

// Serves one call of text(), which appends to m_text. The pattern is held as a view, so its
// characters must outlive the writer.
class DateWriter {
public:
    DateWriter(DATE date, std::u16string_view pattern)
        : m_date(date), m_pattern(pattern), m_parts(calendarOf(date)), m_twelveHour(hasDesignator(pattern))
    {
    }

    std::u16string text()
    {
        for (size_t i = 0; i < m_pattern.size();)
            i = writeAt(i);
        return m_text;
    }

private:
    size_t writeAt(size_t i)
    {
        const char16_t c = m_pattern[i];
        if (c == u'"') {
            const size_t end = m_pattern.find(u'"', i + 1);
            // Without a closing quote the rest of the pattern is literal text. The index returned
            // may then lie past the end, which ends the loop in text().
            const size_t stop = end == std::u16string_view::npos ? m_pattern.size() : end;
            m_text += m_pattern.substr(i + 1, stop - i - 1);
            return stop + 1;
        }
        if (c == u'\\') {
            if (i + 1 < m_pattern.size())
                m_text.push_back(m_pattern[i + 1]);
            return i + 2;
        }
        // Designators are tried before single letters; otherwise the "m" of "AM/PM" would be
        // written as a month or minute.
        for (const auto& designator : kDesignators) {
            if (startsWithNoCase(m_pattern, i, designator.form))
                return writeDesignator(i, designator);
        }
        const char16_t letter = static_cast<char16_t>(c | 0x20);
        if (letter == u'c') {
            std::u16string general;
            NamedDateText(m_date, u"general date", general);
            m_text += general;
            return i + 1;
        }
        const size_t length = runOf(m_pattern, i, letter);
        switch (letter) {
        case u'd': writeDay(length); break;
        case u'w': writeWeek(length); break;
        case u'm': writeMonthOrMinute(i, length); break;
        // Each "q" stands for itself. May has tm_mon 4, and 4 / 3 + 1 gives quarter 2.
        case u'q': m_text += number(m_parts.tm_mon / 3 + 1, 1); return i + 1;
        case u'y': writeYear(length); break;
        // Takes at most two letters, so "hhh" writes the hour twice, first with two digits and
        // then with one. The flag survives literals such as ":", which return before the reset
        // below; that is how the "mm" in "h:mm" becomes minutes.
        case u'h': writeHour(length); m_afterHour = true; return i + std::min<size_t>(length, 2);
        case u'n': m_text += number(m_parts.tm_min, std::min<size_t>(length, 2)); break;
        case u's': m_text += number(m_parts.tm_sec, std::min<size_t>(length, 2)); break;
        case u't':
            // Fewer than five are literal letters, written one per step. Of six, five become the
            // long time and the last is written as "t".
            if (length < 5) {
                m_text.push_back(c);
                return i + 1;
            }
            m_text += strftimeText(m_date, "%X");
            return i + 5;
        default:
            m_text.push_back(c);
            return i + 1;
        }
        // Any other date part ends the hour's influence, so in "h:mm mm" the second run is the
        // month.
        m_afterHour = false;
        return i + length;
    }

    size_t writeDesignator(size_t i, const Designator& designator)
    {
        const bool afternoon = m_parts.tm_hour >= 12;
        if (designator.fromLocale) {
            m_text += strftimeText(m_date, "%p");
        } else {
            // The form's own letters and case: "AM/PM", "am/pm", "A/P", "a/p".
            const std::u16string_view form = m_pattern.substr(i, designator.form.size());
            const size_t slash = form.find(u'/');
            // Splits the form as typed in the pattern, so "am/pm" at 15:00 writes "pm" and "A/P"
            // writes "P".
            m_text += afternoon ? form.substr(slash + 1) : form.substr(0, slash);
        }
        return i + designator.form.size();
    }

    void writeDay(size_t length)
    {
        static const char* const kForms[] = {"", "%e", "%d", "%a", "%A", "%x", "%A, %B %d, %Y"};
        if (length <= 2) {
            m_text += number(m_parts.tm_mday, length);
            return;
        }
        // Runs longer than six letters are written like six.
        m_text += strftimeText(m_date, kForms[std::min<size_t>(length, 6)]);
    }

    void writeWeek(size_t length)
    {
        const int weekday = m_parts.tm_wday + 1;
        if (length == 1) {
            m_text += number(weekday, 1);
            return;
        }
        // Weeks start on Sunday; week 1 holds 1 January.
        const int firstWeekday = ((m_parts.tm_wday - m_parts.tm_yday) % 7 + 7) % 7;
        m_text += number((m_parts.tm_yday + firstWeekday) / 7 + 1, 1);
    }

    void writeMonthOrMinute(size_t at, size_t length)
    {
        // Only runs of one or two letters can be minutes; "mmm" and longer name the month even
        // after an hour.
        if (length <= 2 && minutesAt(m_pattern, at, length, m_afterHour)) {
            m_text += number(m_parts.tm_min, length);
            return;
        }
        if (length <= 2)
            m_text += number(m_parts.tm_mon + 1, length);
        else
            m_text += strftimeText(m_date, length == 3 ? "%b" : "%B");
    }

    void writeYear(size_t length)
    {
        const int year = m_parts.tm_year + 1900;
        // For 1 March 2024 "y" gives "61", "yy" "24", "yyy" "2461" and "yyyy" "2024".
        if (length <= 1 || length == 3) // "y" and "yyy": the day of the year (and for "yyy" the year's two digits before)
            m_text += length == 3 ? number(year % 100, 2) + number(m_parts.tm_yday + 1, 1) : number(m_parts.tm_yday + 1, 1);
        else if (length == 2)
            m_text += number(year % 100, 2);
        else
            m_text += number(year, 4);
    }

    void writeHour(size_t length)
    {
        int hour = m_parts.tm_hour;
        if (m_twelveHour) {
            // Midnight and noon both leave 0 and are shown as 12; 13 becomes 1.
            hour %= 12;
            hour = hour == 0 ? 12 : hour;
        }
        m_text += number(hour, std::min<size_t>(length, 2));
    }

    DATE m_date;
    std::u16string_view m_pattern;
    std::tm m_parts;
    bool m_twelveHour;
    bool m_afterHour = false;
    std::u16string m_text;
};

} // namespace

// `text` is left untouched when the name is unknown, so callers can go on to read it as a pattern.
bool NamedDateText(DATE date, std::u16string_view name, std::u16string& text)
{
    const char* pattern = namedPattern(name, date);
    if (!pattern)
        return false;
    text = strftimeText(date, pattern);
    return true;
}

std::u16string DatePatternText(DATE date, std::u16string_view pattern) { return DateWriter(date, pattern).text(); }

} // namespace vb
