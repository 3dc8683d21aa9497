#pragma once
// Tektronix binary trace files (read only): a chain of length-prefixed blocks, a parameter block
// and a sample block among them, closed by a trailer. Numbers are big-endian.

#include "files/TraceFileIO/OlderTrace.h"

#include <cstdint>
#include <span>

class TektronixFile {
public:
    // Tries the block layouts of the file's form code; true when one's trailer holds.
    bool IsTektronixFile(std::span<const std::uint8_t> file);
    // 0, or 2 when the wavelength code is unknown.
    std::uint32_t ReadTektronixTrace(std::span<const std::uint8_t> file, OlderTraceRecord& record) const;

    std::uint32_t ParamsPosition = 0;
    std::uint32_t SamplesPosition = 0;
};

// W(x): the big-endian 16-bit number at offset, 0 where the file has none.
std::uint16_t ReadWordBE(std::span<const std::uint8_t> file, std::uint64_t offset);
// The single stored as two big-endian halves, the low half first.
float ReadFloatBE(std::span<const std::uint8_t> file, std::uint64_t offset);
