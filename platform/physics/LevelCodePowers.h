#pragma once
// The linear power of a trace level above a reference level, kept per stored level code: a level
// is a function of its code alone, so each code's power is worked out once, at the first sample
// that has it, the very value a sample-by-sample sum would have used.

#include <cstdint>
#include <vector>

namespace DuveSignalProcessing {

// 10^((level - reference) / 5): a level's linear power above a reference level (dB).
double LevelPowerAbove(double level, double reference);

class CLevelCodePowers {
public:
    // Every power is forgotten: the samples behind the codes changed.
    void Clear() { m_Powers.clear(); }
    // LevelPowerAbove for a level of that code; a new reference starts afresh.
    double Above(std::uint16_t code, double level, double reference);

private:
    // Negative where not worked out yet; grows to the highest code asked.
    std::vector<double> m_Powers;
    double m_Reference = 0.0;
};

} // namespace DuveSignalProcessing
