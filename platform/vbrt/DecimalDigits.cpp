/*
 * Holds a number as a string of decimal digits and a decimal exponent, so that rounding works on
 * the digits a reader sees rather than on the binary value. Both public roundings reduce to a
 * count of digits to keep and end in trim(), which restores the one form the other methods expect:
 * no outer zeros, and an empty string for zero.
 */
#include "platform/vbrt/DecimalDigits.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace vb {

DecimalDigits DecimalDigits::of(double value)
{
    DecimalDigits result;
    // Infinities and NaN have no digits and give the same result as zero.
    if (value == 0 || !std::isfinite(value))
        return result;
    result.m_negative = value < 0;
    char text[40];
    std::snprintf(text, sizeof text, "%.14e", std::fabs(value));
    // "d.dddddddddddddde±XX"
    result.m_digits.push_back(text[0]);
    // Index 1 is the decimal point and index 17 the exponent's sign. 1234.5 prints as
    // 1.23450000000000e+03, which becomes digits "12345" and point 4.
    result.m_digits.append(text + 2, 14);
    result.m_point = std::atoi(text + 17) + 1;
    result.trim();
    return result;
}

void DecimalDigits::trim()
{
    while (!m_digits.empty() && m_digits.back() == '0')
        m_digits.pop_back();
    size_t leading = 0;
    while (leading < m_digits.size() && m_digits[leading] == '0')
        ++leading;
    m_digits.erase(0, leading);
    // Each zero dropped in front moves the point: "05" with point 2 becomes "5" with point 1.
    m_point -= static_cast<int>(leading);
    if (m_digits.empty()) {
        m_point = 0;
        m_negative = false;
    }
}

void DecimalDigits::roundToLength(int length, Tie tie)
{
    if (zero() || length >= static_cast<int>(m_digits.size()))
        return;
    // The first digit lies below the place next to the last one kept, so the value is under half a
    // unit: 0.004 to one decimal has length -1 and gives zero.
    if (length < 0) {
        *this = DecimalDigits();
        return;
    }
    const auto at = static_cast<size_t>(length);
    const char first = m_digits[at];
    // 1.005 is slightly less in binary, but its 15 digits end in an exact 5, so two decimals away
    // from zero give 1.01. With length 0, ToEven counts the missing digit before it as even.
    const bool exactHalf = first == '5' && m_digits.find_first_not_of('0', at + 1) == std::string::npos;
    bool up = first > '5' || (first == '5' && !exactHalf);
    if (exactHalf)
        up = tie == Tie::AwayFromZero || (length > 0 && (m_digits[at - 1] - '0') % 2 == 1);
    m_digits.resize(at);
    if (up) {
        int i = length - 1;
        while (i >= 0 && m_digits[static_cast<size_t>(i)] == '9')
            m_digits[static_cast<size_t>(i--)] = '0';
        // All kept digits were 9: 9.99 to one decimal turns "99" into "00", then "100" with point
        // 2, which is 10.
        if (i < 0) {
            m_digits.insert(m_digits.begin(), '1');
            ++m_point;
        } else {
            ++m_digits[static_cast<size_t>(i)];
        }
    }
    const bool negative = m_negative;
    trim();
    if (!zero())
        m_negative = negative;
}

void DecimalDigits::roundAt(int decimals, Tie tie) { roundToLength(m_point + decimals, tie); }

void DecimalDigits::roundToSignificant(int count, Tie tie) { roundToLength(count < 1 ? 1 : count, tie); }

double DecimalDigits::toDouble() const
{
    if (zero())
        return 0;
    // from_chars: the C library's strtod would read the decimal point of the locale.
    const std::string text = (m_negative ? "-0." : "0.") + m_digits + "e" + std::to_string(m_point);
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

std::string DecimalDigits::integerDigits() const
{
    if (m_point <= 0)
        return {};
    std::string result = m_digits.substr(0, static_cast<size_t>(m_point));
    // Trimmed zeros are put back: "12" with point 4 gives "1200".
    result.append(static_cast<size_t>(m_point) - result.size(), '0');
    return result;
}

std::string DecimalDigits::fractionDigits(int count) const
{
    std::string result;
    for (int i = 0; i < count; ++i) {
        // Negative for zeros right after the decimal point: 0.05 has digits "5" and point -1, so
        // two places read "05".
        const int index = m_point + i;
        result.push_back(index >= 0 && index < static_cast<int>(m_digits.size()) ? m_digits[static_cast<size_t>(index)] : '0');
    }
    return result;
}

} // namespace vb
