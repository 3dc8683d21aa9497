#pragma once
// The ".qvt250" trace file: a plain tree container with the file header under "DUVE\HEADER" and
// one key tree per acquisition under "DUVE\ACQ"n.

#include "files/TraceFileIO/TraceAccess.h"

#include <cstdint>
#include <span>
#include <vector>

// True when the file is a tree container whose first top-level node is "DUVE".
bool IsQvt250File(std::span<const std::uint8_t> file);

// Reads the file into the trace (which holds a new file of one acquisition): 0, 4 when the
// container cannot be read or holds more than it can, 12 when it is not of this layout.
std::uint32_t LoadQvt250(std::span<const std::uint8_t> file, const TraceAccess& trace);

// The file of the trace: 0, or 29 when the container cannot be written.
std::uint32_t SaveQvt250(const TraceAccess& trace, std::vector<std::uint8_t>& file);
