#pragma once
// SOR files read and written by the library itself, straight from and into a trace: the standard
// blocks (records and codec of files/SorCodec), the maker's key-event block "ReraKeyEvents
// From65" that it writes and reads, and the older "Rera Key Events" block that it reads.

#include "files/TraceFileIO/TraceAccess.h"

#include <cstdint>
#include <span>
#include <vector>

namespace OldSorFile {

enum class Variant {
    Revision200,     // save format 3
    OlderRevision,   // save formats 7 and 8: the revision-100 layout, numbered 64
};

// The tests of the type detection.
bool IsSorFile(std::span<const std::uint8_t> file);
bool HasMakerKeyEventBlock(std::span<const std::uint8_t> file);
bool IsRevision200OrLater(std::span<const std::uint8_t> file);

// The current acquisition and pulse segment of the trace as one SOR file.
std::vector<std::uint8_t> Save(const TraceAccess& trace, Variant variant);

// Reads the file into the trace, which holds a new file of one acquisition; false (system error
// 13) when the map or a block is damaged or cut short.
bool Load(std::span<const std::uint8_t> file, const TraceAccess& trace);

} // namespace OldSorFile
