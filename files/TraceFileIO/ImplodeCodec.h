#pragma once
// The PKWARE Data Compression Library's implode format, through Debian's StormLib (its pklib
// implode and explode): binary literals, dictionary of 4096 bytes when compressing.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// Compresses bytes into one complete stream; false when the library refuses.
bool ImplodeBytes(std::span<const std::uint8_t> input, std::vector<std::uint8_t>& output);

enum class ExplodeStatus {
    Complete,  // the stream ended with its end code
    Damaged,   // the stream is cut short or holds codes that cannot be decoded
    Overflow,  // the stream expands to more than the capacity
};

struct ExplodeResult {
    ExplodeStatus status = ExplodeStatus::Damaged;
    std::vector<std::uint8_t> bytes; // at most capacity bytes, as far as the stream decoded
};

// Expands one stream into at most capacity bytes.
ExplodeResult ExplodeBytes(std::span<const std::uint8_t> input, std::size_t capacity);
