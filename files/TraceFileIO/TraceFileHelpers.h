#pragma once
// Small routines shared by the readers and writers: default backscatter by wavelength, the
// distance of a sample, thinning a sample array, a byte search and a path splitter.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using TablePoint = std::pair<double, double>;

// The straight line through the first point whose x is at least x (within 1e-9) and the point
// before it; below the first point the first two points extrapolate, above the last the last y.
double InterpolateTable(std::span<const TablePoint> table, double x);

// Backscatter coefficient for a 1 ns pulse in dB; 0 for a fibre code outside 0..5.
double DefaultBackscatter(double wavelengthNm, std::int8_t fiberCode);

// Distance in metres of a sample index; helix in percent.
double SampleDistance(std::int32_t index, double period, double groupIndex, double helix, std::int32_t offset);

struct ThinResult {
    std::size_t count = 0;
    std::size_t step = 1;
};

// Keeps every step-th sample, step = n / largest + 1, when there are more than largest samples.
ThinResult ThinSamples(std::vector<std::uint16_t>& samples, std::size_t largest);

// First position of pattern in buffer, or -1. A match ending on the buffer's last byte is not
// found, as the original search never tried it; the readers' offsets depend on that.
std::int64_t FindBytes(std::span<const std::uint8_t> buffer, std::span<const std::uint8_t> pattern);

struct SplitPathResult {
    std::string drive;
    std::string folder;
    std::string name;
    std::string extension;
};

// Splits a path of either separator into drive, folder (with its trailing separator), name and
// extension (with its point); a network path's drive is the server and share.
SplitPathResult SplitPath(std::string_view path);

// Truncation toward zero into an integer type, saturating at its limits; NaN gives 0. The
// original conversions were undefined outside the type's range.
template <class Integer>
Integer TruncateTo(double value)
{
    if (!(value == value))
        return 0;
    if (value <= static_cast<double>(std::numeric_limits<Integer>::min()))
        return std::numeric_limits<Integer>::min();
    if (value >= static_cast<double>(std::numeric_limits<Integer>::max()))
        return std::numeric_limits<Integer>::max();
    return static_cast<Integer>(value);
}

// Status bits of an event: the span's start and end marks.
inline constexpr std::uint16_t kSpanStartBit = 0x800;
inline constexpr std::uint16_t kSpanEndBit = 0x1000;
