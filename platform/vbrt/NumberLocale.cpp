/*
 * Turns UTF-16 text into doubles in two ways, one strict and one lenient. The strict way trims the
 * text, takes off an "&" prefix, parentheses and a sign, and hands the rest to a reader that must
 * use up every character. The lenient way ignores the locale and keeps whatever number the text
 * starts with. Both rebuild a decimal number as plain ASCII with "." and "e" for std::from_chars,
 * which pays no heed to the C locale.
 */
#include "platform/vbrt/NumberLocale.h"

#include <charconv>
#include <clocale>
#include <cmath>
#include <string>

namespace vb {

namespace {

char16_t separatorOf(const char* text)
{
    // Multi-byte separators (a narrow no-break space) fall back to an ordinary space.
    if (!text || !*text)
        return 0;
    return static_cast<unsigned char>(text[0]) < 0x80 ? static_cast<char16_t>(text[0]) : u' ';
}

bool isSpaceOrNoBreak(char16_t c) { return c == u' ' || c == u'\t' || c == 0x00A0; }

std::u16string_view withoutSpaces(std::u16string_view text)
{
    while (!text.empty() && isSpaceOrNoBreak(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpaceOrNoBreak(text.back()))
        text.remove_suffix(1);
    return text;
}

std::optional<double> radixNumber(std::u16string_view digits, int radix)
{
    // Sixteen hex digits can still exceed a signed 64-bit value: "7FFFFFFFFFFFFFFF" is read, while
    // "8000000000000000" makes from_chars report an overflow and gives null.
    if (digits.empty() || digits.size() > 16)
        return std::nullopt;
    std::string narrow(digits.begin(), digits.end());
    long long value = 0;
    const auto [end, error] = std::from_chars(narrow.data(), narrow.data() + narrow.size(), value, radix);
    if (error != std::errc() || end != narrow.data() + narrow.size())
        return std::nullopt;
    return static_cast<double>(value);
}

// The unsigned decimal part: digits, grouping, one decimal separator, an exponent.
std::optional<double> decimalNumber(std::u16string_view text, const NumberLocale& locale)
{
    std::string plain;
    bool digits = false;
    bool point = false;
    size_t i = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c >= u'0' && c <= u'9') {
            plain.push_back(static_cast<char>(c));
            digits = true;
        } else if (c == locale.m_decimal && !point) {
            plain.push_back('.');
            // Grouping is dropped, not checked for groups of three: "1,234.5" becomes "1234.5" and
            // "1,2,3" becomes "123". A separator before the first digit or after the point ends
            // the loop instead. The decimal test comes first, so it wins when both separators are
            // the same character.
            point = true;
        } else if (c == locale.m_thousands && locale.m_thousands && !point && digits) {
            continue;
        } else {
            break;
        }
    }
    if (!digits)
        return std::nullopt;
    if (i < text.size()) {
        const char16_t e = text[i];
        if (e != u'e' && e != u'E' && e != u'd' && e != u'D')
            return std::nullopt;
        // from_chars knows no "D" exponent, so "1D3" is passed on as "1e3" and gives 1000.
        plain.push_back('e');
        ++i;
        if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
            plain.push_back(static_cast<char>(text[i++]));
        if (i == text.size())
            return std::nullopt;
        for (; i < text.size(); ++i) {
            if (text[i] < u'0' || text[i] > u'9')
                return std::nullopt;
            plain.push_back(static_cast<char>(text[i]));
        }
    }
    double value = 0;
    const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    // "1E999" ends here: from_chars reports it as out of range, so an overflow is null rather than
    // infinity.
    if (error != std::errc() || end != plain.data() + plain.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace

NumberLocale NumberLocale::current()
{
    const lconv* conventions = std::localeconv();
    NumberLocale locale;
    locale.m_decimal = separatorOf(conventions->decimal_point);
    if (!locale.m_decimal)
        locale.m_decimal = u'.';
    // This replaces the member's default comma, so a locale with a decimal comma and no grouping
    // ends with 0.
    locale.m_thousands = separatorOf(conventions->thousands_sep);
    // The "C" locale groups nothing, but the runtime still takes the comma as its separator.
    if (!locale.m_thousands && locale.m_decimal != u',')
        locale.m_thousands = u',';
    return locale;
}

std::optional<double> ParseNumber(std::u16string_view text, const NumberLocale& locale)
{
    text = withoutSpaces(text);
    // "&H1F" gives 31. A bare "&H" is too short for this branch and fails later, in decimalNumber,
    // for want of a digit.
    if (text.size() > 2 && text[0] == u'&') {
        const char16_t kind = text[1];
        if (kind == u'H' || kind == u'h')
            return radixNumber(text.substr(2), 16);
        if (kind == u'O' || kind == u'o')
            return radixNumber(text.substr(2), 8);
        return std::nullopt;
    }
    bool negative = false;
    if (text.size() > 2 && text.front() == u'(' && text.back() == u')') {
        negative = true;
        text = withoutSpaces(text.substr(1, text.size() - 2));
    }
    if (!text.empty() && (text.front() == u'+' || text.front() == u'-')) {
        // A minus toggles the flag instead of setting it, so "(-5)" gives 5. Only one sign is
        // taken off: "-5-" leaves "5-", which decimalNumber refuses.
        negative = negative != (text.front() == u'-');
        text = withoutSpaces(text.substr(1));
    } else if (!text.empty() && (text.back() == u'+' || text.back() == u'-')) {
        negative = negative != (text.back() == u'-');
        text = withoutSpaces(text.substr(0, text.size() - 1));
    }
    const auto value = decimalNumber(text, locale);
    if (!value)
        return std::nullopt;
    return negative ? -*value : *value;
}

bool IsNumeric(std::u16string_view text, const NumberLocale& locale) { return ParseNumber(text, locale).has_value(); }

double Val(std::u16string_view text)
{
    std::string plain;
    bool point = false;
    bool exponent = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        // Blanks are skipped even between digits, so "1 2" reads as 12.
        if (isSpaceOrNoBreak(c))
            continue;
        const bool digit = c >= u'0' && c <= u'9';
        // A sign counts only at the start or right after the exponent letter, so "12-3" stops at
        // the minus and gives 12.
        const bool sign = (c == u'+' || c == u'-') && (plain.empty() || plain.back() == 'e');
        if (digit || sign) {
            plain.push_back(static_cast<char>(c));
        } else if (c == u'.' && !point && !exponent) {
            plain.push_back('.');
            point = true;
        } else if ((c == u'e' || c == u'E' || c == u'd' || c == u'D') && !exponent && !plain.empty()) {
            plain.push_back('e');
            exponent = true;
        } else {
            break;
        }
    }
    const char* first = plain.data();
    // from_chars accepts a leading minus but no leading plus.
    if (!plain.empty() && plain.front() == '+')
        ++first;
    // Stays 0 when from_chars finds no number or one out of range, since it then leaves the
    // variable untouched.
    double value = 0;
    // from_chars takes the longest number it can read; what follows is ignored as Val ignores it.
    std::from_chars(first, plain.data() + plain.size(), value);
    return std::isfinite(value) ? value : 0;
}

} // namespace vb
