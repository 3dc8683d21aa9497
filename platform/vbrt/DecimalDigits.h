#pragma once
// A double as the Basic runtime's formatting sees it: its decimal digits to 15 significant places,
// rounded there and laid out by the patterns. value = sign · 0.d1d2d3… · 10^point.

#include <string>

namespace vb {

class DecimalDigits {
public:
    enum class Tie { AwayFromZero, ToEven };

    static DecimalDigits of(double value);

    // Keeps `decimals` places after the decimal point (negative: rounds to tens, hundreds...).
    void roundAt(int decimals, Tie tie);
    // Keeps `count` significant digits (at least 1).
    void roundToSignificant(int count, Tie tie);
    double toDouble() const;

    bool negative() const { return m_negative; }
    bool zero() const { return m_digits.empty(); }
    // Digits without leading or trailing zeros; empty for zero.
    const std::string& digits() const { return m_digits; }
    int point() const { return m_point; }
    // The digits before the decimal point ("" for less than 1) and the first `count` after it.
    std::string integerDigits() const;
    std::string fractionDigits(int count) const;
    void scaleByPowerOfTen(int power) { if (!zero()) m_point += power; }

private:
    void roundToLength(int length, Tie tie);
    void trim();

    bool m_negative = false;
    std::string m_digits;
    int m_point = 0;
};

} // namespace vb
