#pragma once
// Conversions of computed sample counts and indexes to integers. A value that is not a number
// or lies far outside any trace (a zero bandwidth, a missing acquisition) must not reach an
// integer conversion, where it would be undefined.

#include <cmath>
#include <limits>

namespace DuveSignalProcessing {

// A result that does not exist.
inline constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

inline constexpr double kIndexLimit = 1e9;

inline int TruncIndex(double value)
{
    if (std::isnan(value))
        return 0;
    return static_cast<int>(std::fmax(-kIndexLimit, std::fmin(kIndexLimit, std::trunc(value))));
}

inline int CeilIndex(double value) { return TruncIndex(std::ceil(value)); }
// The nearest integer, halves away from zero.
inline int RoundIndex(double value) { return TruncIndex(std::round(value)); }

} // namespace DuveSignalProcessing
