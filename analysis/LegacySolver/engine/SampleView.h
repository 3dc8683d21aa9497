#pragma once
// A trace's samples (1/1024 dB) as the engine reads them. An index outside the trace reads the
// nearest sample: the engine's windows often reach past either end of short traces, and the
// original read whatever lay beyond the buffer there.
//
// A view of samples that stay as they are may carry their running sums (RunningSums), so that
// the sum of any stretch costs the same whatever its length.

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <vector>

namespace legacy_solver {

// sums[k] = samples[0] + … + samples[k − 1], for k = 0 … count.
inline std::vector<std::int64_t> RunningSums(const std::uint16_t* data, int count)
{
    std::vector<std::int64_t> sums(static_cast<std::size_t>(std::max(count, 0)) + 1, 0);
    for (int k = 0; k < count; ++k)
        sums[static_cast<std::size_t>(k) + 1] = sums[static_cast<std::size_t>(k)] + data[k];
    return sums;
}

class SampleView {
public:
    SampleView() = default;
    SampleView(const std::uint16_t* data, int count, const std::int64_t* sums = nullptr)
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
        if (first >= 0 && length > 0 && first + length <= m_count) {
            if (m_sums)
                return m_sums[first + length] - m_sums[first];
            return std::accumulate(m_data + first, m_data + first + length, std::int64_t {0});
        }
        std::int64_t sum = 0;
        for (int k = 0; k < length; ++k)
            sum += (*this)[first + k];
        return sum;
    }

private:
    const std::uint16_t* m_data = nullptr;
    int m_count = 0;
    const std::int64_t* m_sums = nullptr;
};

} // namespace legacy_solver
