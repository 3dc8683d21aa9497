/*
 * Rounds doubles to whole numbers in binary arithmetic and to decimal places through
 * DecimalDigits, with ties going to the even neighbour in both.
 */
#include "platform/vbrt/Rounding.h"

#include "platform/vbrt/DecimalDigits.h"

#include <climits>
#include <cmath>

namespace vb {

long RoundHalfEven(double value)
{
    const double below = std::floor(value);
    const double rest = value - below;
    double rounded = below;
    // 2.5 stays at 2 and 3.5 becomes 4; for -2.5 the floor is the odd -3, so the result is -2.
    if (rest > 0.5 || (rest == 0.5 && std::fmod(below, 2.0) != 0))
        rounded = below + 1;
    // Out of range (or not a number) saturates rather than being undefined.
    if (!(rounded >= static_cast<double>(LONG_MIN)))
        return std::isnan(rounded) ? 0 : LONG_MIN;
    // LONG_MAX may round up when converted to double, so >= keeps the cast below in range.
    if (rounded >= static_cast<double>(LONG_MAX))
        return LONG_MAX;
    return static_cast<long>(rounded);
}

double Round(double value, int decimals)
{
    if (!std::isfinite(value) || decimals < 0 || decimals > 22)
        return value;
    DecimalDigits digits = DecimalDigits::of(value);
    digits.roundAt(decimals, DecimalDigits::Tie::ToEven);
    return digits.toDouble();
}

} // namespace vb
