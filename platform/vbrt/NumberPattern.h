#pragma once
// One section of a number pattern, read once and applied to magnitudes (see Format.h).

#include "platform/vbrt/DecimalDigits.h"
#include "platform/vbrt/NumberLocale.h"

#include <string>
#include <string_view>
#include <vector>

namespace vb {

class NumberPattern {
public:
    explicit NumberPattern(std::u16string_view section);

    // The magnitude written by the section (no sign of its own); `zero` tells whether it
    // rounded to zero.
    std::u16string apply(double magnitude, const NumberLocale& locale, bool& zero) const;

private:
    enum class Kind { Digit, Zero, Point, Exponent, Literal };
    struct Token {
        Kind kind;
        std::u16string text;
    };

    void read(std::u16string_view section);
    void interpretCommas(std::vector<size_t>& commas);
    std::u16string integerText(const DecimalDigits& digits, const NumberLocale& locale, size_t end) const;
    std::u16string fractionText(const DecimalDigits& digits, const NumberLocale& locale, size_t begin, size_t end) const;
    std::u16string exponentText(int exponent, const Token& token) const;

    std::vector<Token> m_tokens;
    bool m_grouping = false;
    int m_scale = 0;   // powers of a thousand divided out
    int m_percent = 0; // powers of a hundred multiplied in
    size_t m_point = 0;    // token index of the decimal point or the end of the integer part
    size_t m_exponent = 0; // token index of the exponent, or the token count
    int m_integerPlaces = 0;
    int m_fractionPlaces = 0;
};

} // namespace vb
