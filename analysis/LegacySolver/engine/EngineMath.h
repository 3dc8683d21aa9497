#pragma once
// The engine's conversions of real values to integers, defined for every input: the values come
// from trace files and may be anything.

#include <cmath>
#include <cstdint>
#include <limits>

namespace legacy_solver {

// Truncation toward zero; NaN gives 0 and values beyond the int range saturate.
inline int Truncate(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (value <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

// A truncated value kept to 16 bits, as the engine's 16-bit fields keep it.
inline std::uint16_t Low16(double value)
{
    return static_cast<std::uint16_t>(static_cast<unsigned>(Truncate(value)));
}

// ⌈x⌉ of the sample counters: truncate(x + 0.99999).
inline int CeilingOf(double threshold)
{
    return Truncate(threshold + 0.99999);
}

// ⌊2x⌉ of the sample counters: truncate(2x + 0.5).
inline int TwiceRounded(double threshold)
{
    return Truncate(2.0 * threshold + 0.5);
}

// 1/5120: a level difference in 1/1024 dB as a power of ten of the 5·log10 levels.
inline constexpr double kLevelToDecade = 0.0001953125;

// Strictly between the bounds.
inline bool Within(double value, double low, double high)
{
    return value > low && value < high;
}

// 10^(x / 5): a level difference of x in 1/1024 dB units divided by 1024 gives x dB.
inline double PowerOfLevel(double decibels)
{
    return std::pow(10.0, decibels * 0.2);
}

} // namespace legacy_solver
