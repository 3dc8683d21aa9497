#pragma once
// The setters of the older formats' records: a number is stored, and its bit marked, only when
// it differs from the held one (so a NaN is never stored over a number); a text is always stored
// and marked.

#include <cstdint>
#include <string>

namespace transcoder {

template <class T, class Bits, class V>
bool SetMarked(T& field, V value, Bits& bits, std::uint32_t bit)
{
    const auto converted = static_cast<T>(value);
    if (!(field < converted || converted < field))
        return false;
    field = converted;
    bits = static_cast<Bits>(bits | bit);
    return true;
}

template <class Bits>
void SetMarkedText(std::string& field, std::string value, Bits& bits, std::uint32_t bit)
{
    field = std::move(value);
    bits = static_cast<Bits>(bits | bit);
}

// A text the file-access library answers; none reads as empty.
inline std::string LibraryText(const char* text)
{
    return text ? text : "";
}

} // namespace transcoder

#include <cmath>
#include <limits>

namespace transcoder {

// A double for the library's single-precision values; values beyond its range become its
// largest finite value of that sign, so that "unknown" (the largest double) stays recognisable.
inline float LibraryFloat(double value)
{
    constexpr double kLargest = std::numeric_limits<float>::max();
    if (std::isnan(value))
        return std::numeric_limits<float>::quiet_NaN();
    if (value > kLargest)
        return static_cast<float>(kLargest);
    if (value < -kLargest)
        return static_cast<float>(-kLargest);
    return static_cast<float>(value);
}

} // namespace transcoder
