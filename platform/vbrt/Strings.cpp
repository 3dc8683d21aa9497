/*
 * Implements Basic's string functions on UTF-16 code units. LCase, UCase and the comparisons
 * without case share one mapping that replaces units one for one, so a folded text keeps its
 * length and positions found in it hold for the original. The searches and Replace rely on this.
 * Positions count from 1 at the interface and from 0 inside, which leaves 0 free to mean "not
 * found".
 */
#include "platform/vbrt/Strings.h"

#include <algorithm>
#include <clocale>
#include <cwctype>
#include <locale.h>

namespace vb {

namespace {

// The C.UTF-8 locale carries the Unicode case tables whatever the program's locale is.
locale_t caseLocale()
{
    // Created once, on first use, and kept for the rest of the run. It is null when the system
    // lacks this locale, and lower and upper then fall back to ASCII.
    static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
    return locale;
}

// Without the locale only ASCII letters change. Surrogates (characters beyond the first plane) are left as they are.
template<typename Map>
std::u16string mapped(std::u16string_view text, Map map)
{
    std::u16string result(text);
    locale_t locale = caseLocale();
    for (char16_t& c : result) {
        if (c >= 0xD800 && c <= 0xDFFF)
            continue;
        c = static_cast<char16_t>(map(static_cast<wint_t>(c), locale));
    }
    return result;
}

wint_t lower(wint_t c, locale_t locale) { return locale ? towlower_l(c, locale) : (c >= u'A' && c <= u'Z' ? c + 32 : c); }
wint_t upper(wint_t c, locale_t locale) { return locale ? towupper_l(c, locale) : (c >= u'a' && c <= u'z' ? c - 32 : c); }

std::u16string folded(std::u16string_view text, Compare compare)
{
    return compare == Compare::Text ? LCase(text) : std::u16string(text);
}

// Trimming removes U+0020 only; tabs and no-break spaces stay.
bool isBlank(char16_t c) { return c == u' '; }

} // namespace

std::u16string LCase(std::u16string_view text) { return mapped(text, lower); }
std::u16string UCase(std::u16string_view text) { return mapped(text, upper); }

std::u16string LTrim(std::u16string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    return std::u16string(text);
}

std::u16string RTrim(std::u16string_view text)
{
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return std::u16string(text);
}

std::u16string Trim(std::u16string_view text) { return LTrim(RTrim(text)); }

std::u16string Left(std::u16string_view text, size_t length) { return std::u16string(text.substr(0, length)); }

std::u16string Right(std::u16string_view text, size_t length)
{
    // The min keeps the subtraction from wrapping when length exceeds the text, which then comes
    // back whole.
    return std::u16string(text.substr(text.size() - std::min(length, text.size())));
}

std::u16string Mid(std::u16string_view text, size_t start, size_t length)
{
    const size_t from = start == 0 ? 0 : start - 1;
    // substr throws when it starts beyond the end, so such a start gives an empty text here. A
    // length reaching past the end is cut by substr itself.
    if (from >= text.size())
        return {};
    return std::u16string(text.substr(from, length));
}

size_t InStr(size_t start, std::u16string_view text, std::u16string_view what, Compare compare)
{
    const size_t from = start == 0 ? 0 : start - 1;
    // A start one past the last character still goes on: an empty `what` in "abc" from 4 gives 4.
    if (from > text.size())
        return 0;
    if (what.empty())
        return from + 1;
    const size_t at = folded(text, compare).find(folded(what, compare), from);
    return at == std::u16string::npos ? 0 : at + 1;
}

size_t InStrRev(std::u16string_view text, std::u16string_view what, Compare compare)
{
    if (what.empty())
        return text.size();
    const size_t at = folded(text, compare).rfind(folded(what, compare));
    return at == std::u16string::npos ? 0 : at + 1;
}

std::u16string Replace(std::u16string_view text, std::u16string_view what, std::u16string_view with, Compare compare)
{
    // An empty needle would be found again and again without moving `from`, and the loop below
    // would not end.
    if (what.empty())
        return std::u16string(text);
    const std::u16string haystack = folded(text, compare);
    const std::u16string needle = folded(what, compare);
    std::u16string result;
    size_t from = 0;
    for (size_t at = haystack.find(needle); at != std::u16string::npos; at = haystack.find(needle, from)) {
        // The stretches between matches are cut from the original text, not the folded one, so
        // they keep their case. The search resumes after the match and does not see inserted text:
        // replacing "aa" by "a" in "aaaa" gives "aa".
        result += text.substr(from, at - from);
        result += with;
        from = at + what.size();
    }
    result += text.substr(from);
    return result;
}

std::vector<std::u16string> Split(std::u16string_view text, std::u16string_view delimiter)
{
    std::vector<std::u16string> parts;
    if (text.empty())
        return parts;
    if (delimiter.empty())
        return {std::u16string(text)};
    size_t from = 0;
    // "a,,b" split at "," gives "a", "" and "b"; a delimiter at the very end leaves an empty last
    // part.
    for (size_t at = text.find(delimiter); at != std::u16string_view::npos; at = text.find(delimiter, from)) {
        parts.emplace_back(text.substr(from, at - from));
        from = at + delimiter.size();
    }
    parts.emplace_back(text.substr(from));
    return parts;
}

std::u16string Join(const std::vector<std::u16string>& parts, std::u16string_view delimiter)
{
    std::u16string result;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i)
            result += delimiter;
        result += parts[i];
    }
    return result;
}

int StrComp(std::u16string_view a, std::u16string_view b, Compare compare)
{
    // The order is by code unit value, not by a language's sorting rules.
    const int order = folded(a, compare).compare(folded(b, compare));
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

} // namespace vb
