#include "platform/physics/LevelCodePowers.h"

#include <bit>
#include <cmath>

namespace DuveSignalProcessing {

double LevelPowerAbove(double level, double reference) { return std::pow(10.0, 0.2 * (level - reference)); }

double CLevelCodePowers::WorkOut(std::uint16_t code, double level, double reference)
{
    // Compared by bits, so that a reference that is not a number keeps its table as well.
    if (std::bit_cast<std::uint64_t>(reference) != std::bit_cast<std::uint64_t>(m_Reference)) {
        m_Powers.clear();
        m_Reference = reference;
    }
    if (code >= m_Powers.size())
        m_Powers.resize(std::size_t {code} + 1, -1.0);
    double& power = m_Powers[code];
    if (power < 0.0)
        power = LevelPowerAbove(level, reference);
    return power;
}

} // namespace DuveSignalProcessing
