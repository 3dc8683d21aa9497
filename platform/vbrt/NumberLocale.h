#pragma once
// Numbers in the user's regional settings: the separators the C library's numeric locale gives
// (the program's setlocale), and numbers read as CDbl and Val read them.

#include <optional>
#include <string>
#include <string_view>

namespace vb {

struct NumberLocale {
    char16_t m_decimal = u'.';
    // 0: the locale groups no digits.
    char16_t m_thousands = u',';

    // The separators of the current numeric locale ("C": "." and ",").
    static NumberLocale current();
};

// CDbl of a text: spaces around it, a sign before (or after) the digits, digits grouped with the
// thousands separator, one decimal separator, an exponent ("E" or "D", a sign, digits), a number
// in parentheses for a negative one, "&H" and "&O" for hexadecimal and octal whole numbers.
// Null for any other text (the runtime's "Type mismatch").
std::optional<double> ParseNumber(std::u16string_view text, const NumberLocale& locale = NumberLocale::current());
bool IsNumeric(std::u16string_view text, const NumberLocale& locale = NumberLocale::current());

// Val: the number at the start of the text, spaces ignored anywhere, always "." as the decimal
// point; 0 when none.
double Val(std::u16string_view text);

} // namespace vb
