#pragma once
// A trace's samples (1/1024 dB) as the engine reads them. An index outside the trace reads the
// nearest sample: the engine's windows often reach past either end of short traces, and the
// original read whatever lay beyond the buffer there.
//
// A view of samples may carry their running sums (RunningSums), so that the sum of any stretch,
// and its sum weighted by the offset of each sample, cost the same whatever its length.

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <vector>

namespace legacy_solver {

struct SampleSums {
    std::vector<std::int64_t> plain;    // plain[k] = samples[0] + … + samples[k − 1]
    std::vector<std::int64_t> weighted; // weighted[k] = 0·samples[0] + … + (k − 1)·samples[k − 1]
};

// Sums again from index first on, after samples first … count − 1 have changed.
inline void UpdateSums(SampleSums& sums, const std::uint16_t* data, int first, int count)
{
    const auto size = static_cast<std::size_t>(std::max(count, 0)) + 1;
    sums.plain.resize(size, 0);
    sums.weighted.resize(size, 0);
    for (int k = std::max(first, 0); k < count; ++k) {
        const auto at = static_cast<std::size_t>(k);
        sums.plain[at + 1] = sums.plain[at] + data[k];
        sums.weighted[at + 1] = sums.weighted[at] + std::int64_t{k} * data[k];
    }
}

inline SampleSums RunningSums(const std::uint16_t* data, int count)
{
    SampleSums sums;
    UpdateSums(sums, data, 0, count);
    return sums;
}

class SampleView {
public:
    SampleView() = default;
    SampleView(const std::uint16_t* data, int count, const SampleSums* sums = nullptr)
        : m_data(data), m_count(data ? count : 0), m_sums(data ? sums : nullptr)
    {
    }

    int operator[](int index) const
    {
        if (m_count <= 0)
            return 0;
        return m_data[std::clamp(index, 0, m_count - 1)];
    }
    int size() const { return m_count; }

    // The sum of the length samples from first, each read as operator[] reads it; from the running
    // sums when the view has them and the stretch lies inside the trace.
    std::int64_t Sum(int first, int length) const
    {
        if (Summed(first, length))
            return Difference(m_sums->plain, first, length);
        if (first >= 0 && length > 0 && first + length <= m_count)
            return std::accumulate(m_data + first, m_data + first + length, std::int64_t {0});
        std::int64_t sum = 0;
        for (int k = 0; k < length; ++k)
            sum += (*this)[first + k];
        return sum;
    }

    // The mean of the length samples from first (length above 0).
    double Mean(int first, int length) const { return static_cast<double>(Sum(first, length)) / length; }

    // The sum of k · sample[first + k] for k = 0 … length − 1, each read as operator[] reads it.
    std::int64_t WeightedSum(int first, int length) const
    {
        if (Summed(first, length))
            return Difference(m_sums->weighted, first, length) - std::int64_t{first} * Sum(first, length);
        std::int64_t sum = 0;
        for (int k = 0; k < length; ++k)
            sum += std::int64_t{k} * (*this)[first + k];
        return sum;
    }

private:
    bool Summed(int first, int length) const { return m_sums && first >= 0 && length > 0 && first + length <= m_count; }
    static std::int64_t Difference(const std::vector<std::int64_t>& sums, int first, int length)
    {
        return sums[static_cast<std::size_t>(first + length)] - sums[static_cast<std::size_t>(first)];
    }

    const std::uint16_t* m_data = nullptr;
    int m_count = 0;
    const SampleSums* m_sums = nullptr;
};

} // namespace legacy_solver
