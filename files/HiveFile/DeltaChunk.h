#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// The older packed form of a piece of a tree-file body (read only; nothing writes it any more).
// Bytes 0-2: the unpacked size N; then a code map of N / 64 + 1 bytes, two bits per slot; then
// the slots. Output groups of 32 bytes are split into an even-byte and an odd-byte lane, so the
// low and high bytes of 16-bit samples pack separately. A slot is a run (1 byte), raw (16 bytes)
// or a base byte with sixteen 2-bit decrements (5 bytes).
struct DeltaChunkResult {
    std::size_t produced = 0;
    const char* problem = nullptr; // null on success

    bool ok() const { return problem == nullptr; }
};

// Unpacks one chunk into room; a chunk that would unpack past room, or whose code bits or slot
// data run past its stored bytes, is refused and nothing beyond room or chunk is touched.
DeltaChunkResult unpackDeltaChunk(std::span<const std::uint8_t> chunk, std::span<std::uint8_t> room);
