#pragma once
// The native binary trace file ".qvt270": a text header, a 40-byte header record, then one
// imploded section per record of the trace, each closed by the section marker.

#include "files/TraceFileIO/TraceFileData.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

inline constexpr std::size_t kQvt270TextSize = 21;
inline constexpr std::size_t kQvt270HeaderSize = 40;
inline constexpr std::uint16_t kQvt270Version = 32;
inline constexpr std::uint16_t kQvt270PairVersion = 31;

// "RERA-JDX TRACE FILE", a line feed and 0x1A.
std::span<const std::uint8_t, kQvt270TextSize> Qvt270TextHeader();
std::span<const std::uint8_t, 8> Qvt270SectionMarker();

struct Qvt270Header {
    std::uint16_t version = 0;
    std::uint16_t firstEventCount = 0;
    std::uint16_t savedVersion = 0; // the saving software's version × 1000
    std::uint16_t fileType = 0;     // as stored
};

// The header record after the text header; false when the file is too short to hold it.
bool ReadQvt270Header(std::span<const std::uint8_t> file, Qvt270Header& header);
// The type field mapped as the readers take it: 1, 2 → 6; 4, 5 → 7.
std::uint32_t MappedQvt270Type(std::uint32_t type);

// Reads a file of version 10 to 32 (ReadQvt270) or 2 to 9 (ReadQvt270Old) into the trace.
// 0 on success; 3 or 4 when a section fails. A file that ends inside a section is refused.
std::uint32_t ReadQvt270(std::span<const std::uint8_t> file, const Qvt270Header& header, TraceFileData& trace);
std::uint32_t ReadQvt270Old(std::span<const std::uint8_t> file, const Qvt270Header& header, TraceFileData& trace);

// The whole file of the trace; 0, or 112 when a section cannot be written. writeSecondPulseInfo
// false (save format 4) writes each pulse record once.
std::uint32_t WriteQvt270(const TraceFileData& trace, bool writeSecondPulseInfo, std::vector<std::uint8_t>& file);

// A file of version 31 holding acquisitions 2p and 2p + 1 of a multi-acquisition trace (or the
// current acquisition of any other), without events, each segment thinned to at most 32700
// samples. The trace itself is left as it is.
std::uint32_t WriteQvt270Pair(const TraceFileData& trace, std::int32_t pairIndex, std::int32_t currentAcquisition,
    std::vector<std::uint8_t>& file);
