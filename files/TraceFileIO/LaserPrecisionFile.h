#pragma once
// Laser Precision trace files (read only): binary fields at fixed distances from a tag "<T4>",
// "<T3>" or "<T1>" in the first 10000 bytes, and samples in a compact byte code.

#include "files/TraceFileIO/OlderTrace.h"

#include <cstdint>
#include <ctime>
#include <span>

class LaserPrecisionFile {
public:
    // Finds the tag; true when the file is of this format.
    bool IsLaserPrecisionFile(std::span<const std::uint8_t> file);
    // Fills the record from the file; fileTime stands for the file's creation time (UTC).
    void ReadLaserPrecisionTrace(std::span<const std::uint8_t> file, std::time_t fileTime, OlderTraceRecord& record) const;

    std::int32_t TagPosition = -1;
    std::uint32_t Variant = 0; // 0 "<T4>", 3 "<T3>", 2 "<T1>"
};

// The byte at offset, 0 where the file has none (before its start or at or after its end).
std::uint8_t ReadByteAt(std::span<const std::uint8_t> file, std::int64_t offset);
