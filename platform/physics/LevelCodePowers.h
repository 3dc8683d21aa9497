#pragma once
// The linear power of a trace level above a reference level, kept per stored level code: a level
// is a function of its code alone, so each code's power is worked out once, at the first sample
// that has it, the very value a sample-by-sample sum would have used.

#include <bit>
#include <cstdint>
#include <vector>

namespace DuveSignalProcessing {

// 10^((level - reference) / 5): a level's linear power above a reference level (dB).
double LevelPowerAbove(double level, double reference);

class CLevelCodePowers {
public:
    // Every power is forgotten: the samples behind the codes changed.
    void Clear() { m_Powers.clear(); }
    // LevelPowerAbove for a level of that code; a new reference starts afresh. A code already
    // worked out is read here, inline: a long trace asks once per sample.
    double Above(std::uint16_t code, double level, double reference)
    {
        if (std::bit_cast<std::uint64_t>(reference) == std::bit_cast<std::uint64_t>(m_Reference) && code < m_Powers.size()
            && m_Powers[code] >= 0.0)
            return m_Powers[code];
        return WorkOut(code, level, reference);
    }

private:
    double WorkOut(std::uint16_t code, double level, double reference);

    // Negative where not worked out yet; grows to the highest code asked.
    std::vector<double> m_Powers;
    double m_Reference = 0.0;
};

} // namespace DuveSignalProcessing
