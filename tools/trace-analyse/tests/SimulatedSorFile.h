#pragma once
// Independently generated SOR files of known links: the simulator's trace written as another
// maker's instrument writes it (no maker's block, so the converter gives it model -1), at 1310 nm.

#include "platform/simulation/Simulator.h"

#include <cstdint>
#include <vector>

namespace tool_test {

struct SimulatedSor {
    std::vector<std::uint8_t> bytes;
    simulation::SimulatedTrace trace;
};

// The acquisition's wavelength becomes 1310 nm, as the file says.
SimulatedSor simulatedSorFile(const simulation::Link& link, simulation::Acquisition acquisition);

} // namespace tool_test
