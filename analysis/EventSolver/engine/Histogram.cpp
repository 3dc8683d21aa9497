/*
 * Sorts a copy of the values once, then counts them into bins and measures the dominant peak from
 * both. Build must run before the peak methods, which read its bins, minimum and bin width; it can
 * be repeated with other limits, since the sorted values stay untouched. FindPeakRange bounds the
 * peak, PeakMean averages the raw values inside those bounds, and PeakSpread weighs the bin
 * centres around that mean.
 */
#include "analysis/EventSolver/engine/Histogram.h"

#include "analysis/EventSolver/engine/SampleScans.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <numeric>

namespace DuveSignalProcessing {

namespace {

constexpr std::uint64_t kSignBit = std::uint64_t{1} << 63;

// A double's bits as an unsigned integer in the double's order: negative ones reversed, below the
// positive ones. The two zeros get neighbouring keys, -0 first.
std::uint64_t OrderKey(double value)
{
    const auto bits = std::bit_cast<std::uint64_t>(value);
    return (bits & kSignBit) != 0 ? ~bits : bits | kSignBit;
}

double FromOrderKey(std::uint64_t key)
{
    return std::bit_cast<double>((key & kSignBit) != 0 ? key & ~kSignBit : ~key);
}

} // namespace

void SortAscending(std::vector<double>& values)
{
    std::vector<std::uint64_t> keys(values.size());
    std::transform(values.begin(), values.end(), keys.begin(), OrderKey);
    // A byte at a time from the lowest, each pass stable. Every byte's counts in one reading; a
    // byte all keys share moves nothing.
    constexpr int kBytes = 8;
    constexpr std::size_t kBuckets = 256;
    std::array<std::array<std::size_t, kBuckets>, kBytes> starts{};
    for (const std::uint64_t key : keys)
        for (int b = 0; b < kBytes; ++b)
            ++starts[static_cast<std::size_t>(b)][(key >> (8 * b)) % kBuckets];
    std::vector<std::uint64_t> sorted(keys.size());
    for (int b = 0; b < kBytes; ++b) {
        auto& start = starts[static_cast<std::size_t>(b)];
        // A count equal to the number of keys means one bucket holds them all. The counts taken at
        // the start stay right for later bytes, since a pass only reorders the keys.
        if (std::find(start.begin(), start.end(), keys.size()) != start.end())
            continue;
        // Turns counts into each bucket's first output index: counts 3, 0, 2 become 0, 3, 3.
        std::exclusive_scan(start.begin(), start.end(), start.begin(), std::size_t{0});
        for (const std::uint64_t key : keys)
            sorted[start[(key >> (8 * b)) % kBuckets]++] = key;
        keys.swap(sorted);
    }
    std::transform(keys.begin(), keys.end(), values.begin(), FromOrderKey);
}

CHistogram::CHistogram(const double* values, int count)
    : m_Values(values, values + std::max(count, 0))
{
    // Only the peak's mean reads them in order, as a sum: the zeros' signs do not change it.
    SortAscending(m_Values);
}

void CHistogram::Build(double minimum, double maximum, int bins)
{
    m_Min = minimum;
    m_Max = maximum;
    m_Bins.assign(static_cast<std::size_t>(std::max(bins, 0)), 0);
    if (bins <= 0)
        return;
    m_BinWidth = (maximum - minimum) / bins;
    if (!(m_BinWidth > 0.0))
        return;
    for (double value : m_Values) {
        // A value equal to the minimum is left out. With limits 0 to 10 and 5 bins the width is 2:
        // 3.0 falls in bin 1, while 10.0 gives bin 5 and is dropped.
        if (!(value > minimum))
            continue;
        const double bin = std::floor((value - minimum) / m_BinWidth);
        // Compared as a double, before the cast, so a value far above the maximum cannot overflow
        // the index.
        if (bin < bins)
            ++m_Bins[static_cast<std::size_t>(bin)];
    }
}

// Walks outwards from the peak to the first bin on each side below a tenth of its count. Counts 0,
// 5, 100, 40, 9, 0 with the peak at 2 give a threshold of 10, low 1 and high 4. A side that never
// drops below it ends at 0 or at the bin count, so high may be one past the last bin.
void CHistogram::FindPeakRange(int& low, int& high, int& peak) const
{
    const int bins = static_cast<int>(m_Bins.size());
    peak = 0;
    MaxCount(m_Bins.data(), bins, peak);
    const double threshold = bins > 0 ? 0.1 * m_Bins[static_cast<std::size_t>(peak)] : 0.0;
    high = bins;
    for (int b = peak; b < bins; ++b)
        if (m_Bins[static_cast<std::size_t>(b)] < threshold) {
            high = b;
            break;
        }
    low = 0;
    for (int b = peak; b > 0; --b)
        if (m_Bins[static_cast<std::size_t>(b)] < threshold) {
            low = b;
            break;
        }
}

double CHistogram::PeakMean() const
{
    int low = 0, high = 0, peak = 0;
    FindPeakRange(low, high, peak);
    // The bounds are bin centres: with minimum 0, width 2, low 1 and high 4, values from 3 to 9
    // count.
    const double from = m_Min + (low + 0.5) * m_BinWidth;
    const double to = m_Min + (high + 0.5) * m_BinWidth;
    double sum = 0.0;
    int count = 0;
    for (double v : m_Values)
        if (from <= v && v <= to) {
            sum += v;
            ++count;
        }
    return count > 0 ? sum / count : BinCentre(peak);
}

double CHistogram::PeakSpread() const
{
    int low = 0, high = 0, peak = 0;
    FindPeakRange(low, high, peak);
    // Holds only without bins: the peak bin is never below a tenth of itself, so high otherwise
    // lies above low.
    if (low >= high)
        return 0.0;
    const double mean = PeakMean();
    double weighted = 0.0;
    double total = 0.0;
    const int last = std::min(high, static_cast<int>(m_Bins.size()));
    for (int b = low; b < last; ++b) {
        const double count = m_Bins[static_cast<std::size_t>(b)];
        const double d = BinCentre(b) - mean;
        weighted += count * d * d;
        total += count;
    }
    return total > 0.0 ? std::sqrt(weighted / total) : 0.0;
}

} // namespace DuveSignalProcessing
