/*
 * Turns a variant and a format text into display text. Format copies the value, then decides from
 * the format text, not the value's type, whether to write a date or a number; what cannot be read
 * that way falls back to ValueText. Numbers go through named formats, which expand to ordinary
 * patterns, then through a choice of section by sign. Dates go to the named date formats and then
 * to the date pattern writer.
 */
#include "platform/vbrt/Format.h"

#include "platform/vbrt/DatePattern.h"
#include "platform/vbrt/DecimalDigits.h"
#include "platform/vbrt/NumberPattern.h"
#include "platform/vbrt/Strings.h"

#include <clocale>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

namespace vb {

namespace {

// Yields at least one section, and a trailing ";" adds an empty last one. The views point into
// `pattern`, which must outlive them. A ";" that is quoted or follows a backslash does not split,
// and inside quotes a backslash is an ordinary character.
std::vector<std::u16string_view> sectionsOf(std::u16string_view pattern)
{
    std::vector<std::u16string_view> sections;
    size_t from = 0;
    bool quoted = false;
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == u'"')
            quoted = !quoted;
        else if (pattern[i] == u'\\' && !quoted)
            ++i;
        else if (pattern[i] == u';' && !quoted) {
            sections.push_back(pattern.substr(from, i - from));
            from = i + 1;
        }
    }
    sections.push_back(pattern.substr(std::min(from, pattern.size())));
    return sections;
}

std::u16string currencyPattern(bool negative)
{
    const char* symbol = std::localeconv()->currency_symbol;
    // Quoted so that letters or points in the locale's symbol are not read as pattern characters.
    const std::u16string quoted = u"\"" + utf8ToUtf16(symbol ? symbol : "") + u"\"";
    return negative ? u"(" + quoted + u"#,##0.00)" : quoted + u"#,##0.00";
}

// The number form of a named format, or null.
std::optional<std::u16string> namedNumberPattern(std::u16string_view lowered)
{
    static const std::pair<std::u16string_view, std::u16string_view> kNamed[] = {
        {u"fixed", u"0.00"}, {u"standard", u"#,##0.00"}, {u"percent", u"0.00%"}, {u"scientific", u"0.00E+00"}};
    // The negative section carries parentheses in place of a minus sign, as FormatNumber hands
    // that section the absolute value.
    if (lowered == u"currency")
        return currencyPattern(false) + u";" + currencyPattern(true);
    for (const auto& [name, pattern] : kNamed) {
        if (lowered == name)
            return std::u16string(pattern);
    }
    return std::nullopt;
}

std::optional<std::u16string> namedTruthText(std::u16string_view lowered, double value)
{
    static const std::pair<std::u16string_view, std::pair<std::u16string_view, std::u16string_view>> kNamed[] = {
        {u"yes/no", {u"Yes", u"No"}}, {u"true/false", {u"True", u"False"}}, {u"on/off", {u"On", u"Off"}}};
    for (const auto& [name, texts] : kNamed) {
        if (lowered == name)
            return std::u16string(value != 0 ? texts.first : texts.second);
    }
    return std::nullopt;
}

// A pattern with a digit placeholder, a decimal point or a percent sign outside quotes is a
// number pattern; otherwise letters of dates make it a date pattern.
bool isDatePattern(std::u16string_view pattern)
{
    bool dateLetter = false;
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char16_t c = pattern[i];
        if (c == u'"') {
            const size_t end = pattern.find(u'"', i + 1);
            // An unclosed quote hides the rest of the pattern.
            i = end == std::u16string_view::npos ? pattern.size() : end;
        } else if (c == u'\\') {
            ++i;
        } else if (c == u'0' || c == u'#' || c == u'%' || c == u'.') {
            // One such character settles it, even after date letters: "yyyy 0" is a number
            // pattern, "yyyy-mm" a date pattern. A pattern with neither kind also counts as a
            // number pattern.
            return false;
        } else if (std::u16string_view(u"dmyhnswqct").find(static_cast<char16_t>(c | 0x20)) != std::u16string_view::npos) {
            dateLetter = true;
        }
    }
    return dateLetter;
}

} // namespace

std::u16string ValueText(const VARIANT& value)
{
    if (value.vt == VT_EMPTY || value.vt == VT_NULL)
        return {};
    VARIANT text;
    VariantInit(&text);
    if (FAILED(VariantChangeType(&text, &value, 0, VT_BSTR)))
        return {};
    // The length comes from the BSTR itself, and a null BSTR has length 0. The text is copied
    // before VariantClear frees it.
    std::u16string result(text.bstrVal ? text.bstrVal : u"", SysStringLen(text.bstrVal));
    VariantClear(&text);
    return result;
}

namespace {

std::optional<double> numberOf(const VARIANT& value)
{
    // Text is read by ParseNumber, not by the variant conversion used for the other types.
    if (value.vt == VT_BSTR)
        return ParseNumber(std::u16string_view(value.bstrVal ? value.bstrVal : u"", SysStringLen(value.bstrVal)));
    VARIANT number;
    VariantInit(&number);
    if (FAILED(VariantChangeType(&number, &value, 0, VT_R8)))
        return std::nullopt;
    return number.dblVal;
}

// A number (a date's days), else a text the runtime reads as a date.
std::optional<DATE> dateOf(const VARIANT& value)
{
    if (value.vt == VT_DATE)
        return value.date;
    // Numbers come first, so the text "45000" is a count of days and is not tried as a date text.
    if (const auto number = numberOf(value))
        return *number;
    VARIANT date;
    VariantInit(&date);
    if (FAILED(VariantChangeType(&date, &value, 0, VT_DATE)))
        return std::nullopt;
    return date.date;
}

bool isDateFormat(std::u16string_view pattern)
{
    const std::u16string lowered = LCase(pattern);
    // Names of number formats are ruled out first, because their letters would pass for date
    // letters: "Standard" has "d" and "Yes/No" has "y". Only whether a name matches counts here,
    // so the values of 0 are placeholders.
    if (lowered == u"general number" || namedTruthText(lowered, 0) || namedNumberPattern(lowered))
        return false;
    std::u16string ignored;
    return NamedDateText(0, pattern, ignored) || isDatePattern(pattern);
}

std::u16string generalText(const VARIANT& value)
{
    // Booleans and dates also convert to numbers, so they must be handled before numberOf. Text is
    // returned as it is, so "007" keeps its zeros.
    if (value.vt == VT_BOOL)
        return value.boolVal ? u"True" : u"False";
    if (value.vt == VT_DATE) {
        std::u16string text;
        NamedDateText(value.date, u"general date", text);
        return text;
    }
    if (value.vt == VT_BSTR)
        return ValueText(value);
    if (const auto number = numberOf(value))
        return GeneralNumber(*number);
    return ValueText(value);
}

} // namespace

std::u16string GeneralNumber(double value, const NumberLocale& locale)
{
    const DecimalDigits digits = DecimalDigits::of(value);
    if (digits.zero())
        return u"0";
    const std::string& d = digits.digits();
    std::u16string text = digits.negative() ? u"-" : u"";
    // The digits stand for 0.d1d2..., so the exponent with one digit in front is one less than the
    // point. 0.0001 has point -3 and exponent -4 and is still written out in full.
    const int exponent = digits.point() - 1;
    if (exponent >= 15 || exponent < -4) {
        text.push_back(static_cast<char16_t>(d[0]));
        if (d.size() > 1) {
            text.push_back(locale.m_decimal);
            text.append(d.begin() + 1, d.end());
        }
        const std::string power = std::to_string(exponent < 0 ? -exponent : exponent);
        text += exponent < 0 ? u"E-" : u"E+";
        // The exponent has at least two digits.
        if (power.size() < 2)
            text.push_back(u'0');
        text.append(power.begin(), power.end());
        return text;
    }
    const std::string whole = digits.integerDigits();
    text += whole.empty() ? u"0" : std::u16string(whole.begin(), whole.end());
    // Digits left after the decimal point: 1234.5 has 5 digits and point 4, so 1. A whole number
    // gives 0 or less and gets no separator. The 15-digit limit makes 0.1 + 0.2 read "0.3".
    const int decimals = static_cast<int>(d.size()) - digits.point();
    if (decimals > 0) {
        const std::string fraction = digits.fractionDigits(decimals);
        text.push_back(locale.m_decimal);
        text.append(fraction.begin(), fraction.end());
    }
    return text;
}

std::u16string FormatNumber(double value, std::u16string_view pattern, const NumberLocale& locale)
{
    const std::u16string lowered = LCase(pattern);
    if (pattern.empty() || lowered == u"general number")
        return GeneralNumber(value, locale);
    if (auto text = namedTruthText(lowered, value))
        return *text;
    // Must stay alive as long as `sections`, whose views point into its string.
    const std::optional<std::u16string> named = namedNumberPattern(lowered);
    const auto sections = sectionsOf(named ? std::u16string_view(*named) : pattern);
    const bool negative = value < 0;
    bool zero = false;
    // The section supplies its own sign, so it gets the positive value: -1 with "0.00;(0.00)"
    // gives "(1.00)". An empty section, as in "0.00;", falls through to the first one with a minus
    // sign.
    if (negative && sections.size() > 1 && !sections[1].empty())
        return NumberPattern(sections[1]).apply(-value, locale, zero);
    // Tests the value before rounding, so 0.001 uses the first section even if it shows as 0.00.
    if (value == 0 && sections.size() > 2 && !sections[2].empty())
        return NumberPattern(sections[2]).apply(0, locale, zero);
    if (sections[0].empty())
        return GeneralNumber(value, locale);
    const std::u16string text = NumberPattern(sections[0]).apply(std::fabs(value), locale, zero);
    // The minus sign is added last and dropped when apply reports a zero, so -0.001 with "0.00"
    // gives "0.00".
    return negative && !zero ? u"-" + text : text;
}

std::u16string FormatDate(DATE date, std::u16string_view pattern)
{
    std::u16string text;
    if (pattern.empty())
        pattern = u"General Date";
    // Names are tried first, since "Long Date" read as a pattern would have its letters replaced
    // one by one.
    if (NamedDateText(date, pattern, text))
        return text;
    return DatePatternText(date, pattern);
}

std::u16string Format(const VARIANT& original, std::u16string_view pattern)
{
    VARIANT value;
    VariantInit(&value);
    // Follows a by-reference variant and makes a copy owned here, so each path below must reach
    // VariantClear.
    if (FAILED(VariantCopyInd(&value, &original)))
        return {};
    std::u16string text;
    if (value.vt == VT_EMPTY || value.vt == VT_NULL) {
        text = {};
    } else if (pattern.empty()) {
        text = generalText(value);
    } else if (isDateFormat(pattern)) {
        const auto date = dateOf(value);
        text = date ? FormatDate(*date, pattern) : ValueText(value);
    } else if (const auto number = numberOf(value)) {
        text = FormatNumber(*number, pattern);
    } else {
        text = ValueText(value);
    }
    VariantClear(&value);
    return text;
}

} // namespace vb
