#pragma once
// A trace's samples (1/1024 dB) as the engine reads them. An index outside the trace reads the
// nearest sample: the engine's windows often reach past either end of short traces, and the
// original read whatever lay beyond the buffer there.

#include <algorithm>
#include <cstdint>

namespace legacy_solver {

class SampleView {
public:
    SampleView() = default;
    SampleView(const std::uint16_t* data, int count) : m_data(data), m_count(data ? count : 0) { }

    int operator[](int index) const
    {
        if (m_count <= 0)
            return 0;
        return m_data[std::clamp(index, 0, m_count - 1)];
    }
    int size() const { return m_count; }

private:
    const std::uint16_t* m_data = nullptr;
    int m_count = 0;
};

} // namespace legacy_solver
