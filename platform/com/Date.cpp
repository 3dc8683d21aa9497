/*
 * Converts between OLE DATE values, calendar fields, text and Unix time. Text is read through
 * Cursor into DateFields, checked by isValid and turned into a DATE by dateFromFields; the way
 * back runs through fieldsFromDate and formatDate. Calendar arithmetic counts days from
 * 1970-01-01, and kDaysTo1899 shifts that count to and from the DATE day number. Unix times pass
 * through a linear scale instead, because a DATE before 1899-12-30 cannot be added to or
 * subtracted from directly.
 */
#include "platform/com/Variant.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <string>
#include <string_view>

namespace {

constexpr long long kSecondsPerDay = 86400;
// 0100-01-01 and 9999-12-31, the range OLE Automation accepts.
constexpr long long kFirstDay = -657434;
constexpr long long kLastDay = 2958465;
// 1970-01-01 as a DATE.
constexpr double kUnixEpoch = 25569.0;

// The defaults are day 0 of a DATE, so a text holding only a time gives a bare fraction: "6:00"
// becomes 0.25.
struct DateFields {
    int year = 1899;
    unsigned month = 12;
    unsigned day = 30;
    unsigned hour = 0;
    unsigned minute = 0;
    unsigned second = 0;
};

// Days from 1970-01-01 in the proleptic Gregorian calendar (H. Hinnant's algorithm).
constexpr long long daysFromCivil(long long y, unsigned m, unsigned d)
{
    // Years are counted from March, which puts the leap day at the end; January and February
    // belong to the year before.
    y -= m <= 2;
    // Division truncates toward zero, so negative years are shifted first to round down.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // With March as month 0, (153 * month + 2) / 5 is the number of days before the month: 31 for
    // April, 61 for May.
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

void civilFromDays(long long z, DateFields* f)
{
    z += 719468;
    // Rounds down for negative day counts too, so that doe stays within 0 to 146096.
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes the leap days out before dividing by 365. The last day of an era shows why each term
    // is there: 146096 - 100 + 4 - 1 = 145999, which gives year 399 and not 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    f->day = doy - (153 * mp + 2) / 5 + 1;
    f->month = mp < 10 ? mp + 3 : mp - 9;
    f->year = static_cast<int>(static_cast<long long>(yoe) + era * 400 + (f->month <= 2));
}

// This is -25569, so subtracting it from a 1970-based count gives the DATE day.
constexpr long long kDaysTo1899 = daysFromCivil(1899, 12, 30);

bool isLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

unsigned daysInMonth(int year, unsigned month)
{
    static constexpr unsigned days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month must already be 1 to 12, as it indexes the table; isValid tests it before calling.
    return month == 2 && isLeapYear(year) ? 29 : days[month - 1];
}

bool isValid(const DateFields& f)
{
    return f.year >= 100 && f.year <= 9999 && f.month >= 1 && f.month <= 12 && f.day >= 1
        && f.day <= daysInMonth(f.year, f.month) && f.hour < 24 && f.minute < 60 && f.second < 60;
}

// Negative dates count the day backwards and the time forwards: -1.25 is 1899-12-29 06:00.
DATE dateFromDayAndTime(long long day, double fraction)
{
    return day >= 0 ? static_cast<double>(day) + fraction : static_cast<double>(day) - fraction;
}

DATE dateFromFields(const DateFields& f)
{
    // The fields must be valid. 1970-01-02 12:00 is day 1 + 25569 with 43200 seconds, giving
    // 25570.5.
    const long long day = daysFromCivil(f.year, f.month, f.day) - kDaysTo1899;
    const long long seconds = f.hour * 3600 + f.minute * 60 + f.second;
    return dateFromDayAndTime(day, static_cast<double>(seconds) / kSecondsPerDay);
}

// Rounds to the nearest second, as VariantTimeToSystemTime does on Windows.
bool fieldsFromDate(DATE date, DateFields* f)
{
    // Written as a negation so that NaN, which fails both comparisons, is refused. The lower bound
    // lies a day below kFirstDay because times on that first day are more negative than the day
    // itself.
    if (!(date > kFirstDay - 1 && date < kLastDay + 1))
        return false;
    const double whole = std::trunc(date);
    long long day = static_cast<long long>(whole);
    // The fraction's size is the time of day on either side of zero: -1.25 gives day -1 and 21600
    // seconds.
    long long seconds = std::llround(std::fabs(date - whole) * kSecondsPerDay);
    // Rounding can reach a full day: 1.999999 gives 86400 seconds, which becomes midnight of day
    // 2. Time runs forwards on negative days as well, so the carry is +1 there too.
    if (seconds >= kSecondsPerDay) {
        seconds -= kSecondsPerDay;
        ++day;
    }
    // The carry may have moved the last accepted day into year 10000.
    if (day > kLastDay)
        return false;
    civilFromDays(day + kDaysTo1899, f);
    f->hour = static_cast<unsigned>(seconds / 3600);
    f->minute = static_cast<unsigned>(seconds / 60 % 60);
    f->second = static_cast<unsigned>(seconds % 60);
    return true;
}

// Days and fraction on one continuous scale, which the OLE form is not before 1899-12-30.
double linearFromDate(DATE date)
{
    if (date >= 0)
        return date;
    // -1.25 becomes -1 + 0.25 = -0.75, a quarter of a day after the start of day -1.
    const double day = std::trunc(date);
    return day + (day - date);
}

DATE dateFromLinear(double linear)
{
    // floor, not trunc, finds the start of the day below zero: -0.75 splits into day -1 and 0.25,
    // giving back -1.25.
    const double day = std::floor(linear);
    return dateFromDayAndTime(static_cast<long long>(day), linear - day);
}

// A small reader over ASCII text.
class Cursor {
public:
    // Only a view is kept, so the text must outlive the cursor.
    explicit Cursor(std::string_view text) : m_text(text) { }

    bool atEnd() const { return m_pos == m_text.size(); }
    std::size_t position() const { return m_pos; }
    void rewind(std::size_t position) { m_pos = position; }
    void skipSpaces()
    {
        while (!atEnd() && (m_text[m_pos] == ' ' || m_text[m_pos] == '\t'))
            ++m_pos;
    }
    // The position moves only on a match, which lets callers probe for optional parts.
    bool literal(char c)
    {
        if (atEnd() || m_text[m_pos] != c)
            return false;
        ++m_pos;
        return true;
    }
    bool literalOf(std::string_view choices, char* found)
    {
        if (atEnd() || choices.find(m_text[m_pos]) == std::string_view::npos)
            return false;
        *found = m_text[m_pos++];
        return true;
    }
    // Up to maxDigits digits; the count read goes to *digits.
    bool number(unsigned maxDigits, unsigned* value, unsigned* digits = nullptr)
    {
        unsigned n = 0;
        unsigned result = 0;
        // Digits past maxDigits stay unread and make the caller's next step fail. Callers ask for
        // four at most, so the result cannot overflow.
        while (n < maxDigits && !atEnd() && m_text[m_pos] >= '0' && m_text[m_pos] <= '9') {
            result = result * 10 + static_cast<unsigned>(m_text[m_pos++] - '0');
            ++n;
        }
        if (digits)
            *digits = n;
        *value = result;
        return n > 0;
    }
    bool word(std::string_view w)
    {
        if (m_text.size() - m_pos < w.size())
            return false;
        for (std::size_t i = 0; i < w.size(); ++i) {
            // Setting bit 0x20 lowers ASCII letters, so w must be given in lower case.
            if ((m_text[m_pos + i] | 0x20) != w[i])
                return false;
        }
        m_pos += w.size();
        return true;
    }

private:
    std::string_view m_text;
    std::size_t m_pos = 0;
};

int widenYear(unsigned year, unsigned digits)
{
    // Two-digit years fall in 1930 to 2029: 29 gives 2029, 30 gives 1930.
    if (digits > 2)
        return static_cast<int>(year);
    return static_cast<int>(year + (year < 30 ? 2000 : 1900));
}

// "YYYY-MM-DD", "YYYY/MM/DD" or "M/D/YYYY" (also with "-").
bool readDate(Cursor& c, DateFields* f)
{
    unsigned first = 0;
    unsigned firstDigits = 0;
    char separator = 0;
    unsigned second = 0;
    // The second separator must equal the first, so "2024-01/02" is refused.
    if (!c.number(4, &first, &firstDigits) || !c.literalOf("-/", &separator) || !c.number(2, &second)
        || !c.literal(separator))
        return false;
    unsigned third = 0;
    unsigned thirdDigits = 0;
    if (!c.number(4, &third, &thirdDigits))
        return false;
    // Four leading digits mean the year comes first; otherwise the month does, so "3/4/24" is 4
    // March 2024. The fields are written before the last digit counts are checked, so they may be
    // changed even when the answer is false.
    if (firstDigits == 4) {
        *f = DateFields{static_cast<int>(first), second, third};
        return thirdDigits <= 2;
    }
    *f = DateFields{widenYear(third, thirdDigits), first, second};
    return firstDigits <= 2 && (thirdDigits == 2 || thirdDigits == 4);
}

// "H:MM[:SS]" with an optional "AM"/"PM".
bool readTime(Cursor& c, DateFields* f)
{
    unsigned digits = 0;
    if (!c.number(2, &f->hour) || !c.literal(':') || !c.number(2, &f->minute, &digits) || digits != 2)
        return false;
    // Seconds may be missing, but a colon after the minutes demands exactly two digits.
    if (c.literal(':') && (!c.number(2, &f->second, &digits) || digits != 2))
        return false;
    c.skipSpaces();
    const bool am = c.word("am");
    const bool pm = !am && c.word("pm");
    if (!am && !pm)
        return true;
    if (f->hour < 1 || f->hour > 12)
        return false;
    // 12 AM becomes 0, 12 PM stays 12 and 1 PM becomes 13. Without a marker the hour's range is
    // left to isValid.
    f->hour = f->hour % 12 + (pm ? 12 : 0);
    return true;
}

bool parseDate(std::string_view text, DATE* date)
{
    Cursor c(text);
    DateFields f;
    c.skipSpaces();
    const std::size_t start = c.position();
    const bool haveDate = readDate(c, &f);
    if (!haveDate) {
        // A failed date attempt may have consumed digits, as with the "10" of "10:30", and set
        // fields; both are undone before the text is tried as a time.
        f = DateFields{};
        c.rewind(start);
    }
    c.skipSpaces();
    if (haveDate)
        c.literal('T');
    const bool haveTime = !c.atEnd();
    if (haveTime && !readTime(c, &f))
        return false;
    c.skipSpaces();
    // Refuses trailing characters and blank text. The range check must come before dateFromFields,
    // which does none.
    if (!c.atEnd() || (!haveDate && !haveTime) || !isValid(f))
        return false;
    *date = dateFromFields(f);
    return true;
}

std::string formatDate(const DateFields& f)
{
    char text[32];
    // Midnight is written as the date alone.
    if (f.hour == 0 && f.minute == 0 && f.second == 0)
        std::snprintf(text, sizeof text, "%04d-%02u-%02u", f.year, f.month, f.day);
    else
        std::snprintf(text, sizeof text, "%04d-%02u-%02u %02u:%02u:%02u", f.year, f.month, f.day, f.hour, f.minute, f.second);
    return text;
}

} // namespace

INT SystemTimeToVariantTime(const SYSTEMTIME* time, DATE* date)
{
    if (!time || !date)
        return FALSE;
    // The day of the week and the milliseconds are ignored, as on Windows.
    const DateFields f{time->wYear, time->wMonth, time->wDay, time->wHour, time->wMinute, time->wSecond};
    if (!isValid(f))
        return FALSE;
    *date = dateFromFields(f);
    return TRUE;
}

INT VariantTimeToSystemTime(DATE date, SYSTEMTIME* time)
{
    DateFields f;
    if (!time || !fieldsFromDate(date, &f))
        return FALSE;
    // The count is negative before 1970 and % keeps the sign, hence the added 7: 1969-12-31 is -1,
    // giving (-1 + 7 + 4) % 7 = 3, a Wednesday.
    const long long day = daysFromCivil(f.year, f.month, f.day);
    // 1970-01-01 was a Thursday.
    const auto weekday = static_cast<WORD>(((day % 7) + 7 + 4) % 7);
    *time = SYSTEMTIME{static_cast<WORD>(f.year), static_cast<WORD>(f.month), weekday, static_cast<WORD>(f.day),
        static_cast<WORD>(f.hour), static_cast<WORD>(f.minute), static_cast<WORD>(f.second), 0};
    return TRUE;
}

// The locale and flags are ignored; only the fixed forms of parseDate are understood.
HRESULT VarDateFromStr(LPCOLESTR text, LCID, ULONG, DATE* date)
{
    if (!text || !date)
        return E_INVALIDARG;
    std::string ascii;
    for (const OLECHAR* p = text; *p; ++p) {
        // Beyond ASCII the narrowing cast below would lose bits and could turn a foreign character
        // into a digit.
        if (*p > 0x7F)
            return DISP_E_TYPEMISMATCH;
        ascii.push_back(static_cast<char>(*p));
    }
    return parseDate(ascii, date) ? S_OK : DISP_E_TYPEMISMATCH;
}

HRESULT VarBstrFromDate(DATE date, LCID, ULONG, BSTR* text)
{
    if (!text)
        return E_INVALIDARG;
    *text = nullptr;
    DateFields f;
    if (!fieldsFromDate(date, &f))
        return E_INVALIDARG;
    const std::string formatted = formatDate(f);
    const std::u16string wide(formatted.begin(), formatted.end());
    *text = SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
    return *text ? S_OK : E_OUTOFMEMORY;
}

DATE dateFromUnixTime(double seconds)
{
    return dateFromLinear(kUnixEpoch + seconds / kSecondsPerDay);
}

double unixTimeFromDate(DATE date)
{
    // 25570.5 gives 1.5 days, or 129600 seconds.
    return (linearFromDate(date) - kUnixEpoch) * kSecondsPerDay;
}

DATE currentLocalDate()
{
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const double seconds = std::chrono::duration<double>(now).count();
    const std::time_t whole = static_cast<std::time_t>(seconds);
    std::tm local{};
    localtime_r(&whole, &local);
    // tm_gmtoff is the offset east of UTC in seconds; adding it makes the DATE show local clock
    // time, with the fraction of a second kept.
    return dateFromUnixTime(seconds + static_cast<double>(local.tm_gmtoff));
}
