#pragma once
// One event of the engine's result as the analysis class reads it: the engine appends one fault
// per record of its event table, in table order.

#include <cstdint>

namespace legacy_solver {

struct ft_CL_FAULT {
    std::uint16_t type = 0;          // the engine's type code
    std::uint16_t flags = 0;         // 0x0002, 0x0400 and 0x2000 are read by the conversion
    std::uint16_t subCursorA = 0;    // sample index
    std::uint16_t subEventIndex = 0; // position and peak position of a sub-event
    std::uint16_t position = 0;      // cursor A
    std::uint16_t markerR1 = 0;
    std::uint16_t subCursorB = 0;
    std::uint16_t length = 0;        // samples from the position to cursor B
    float loss = 1000.0f;            // dB
    float secondValue = 1000.0f;
    float reflectance = 1000.0f;     // dB
    float level = 1000.0f;           // dB; for launch faults the launch level
};

} // namespace legacy_solver
