#pragma once
// Tree files store their numbers little-endian, whatever the machine.

#include <cstddef>
#include <cstdint>
#include <span>

namespace hive_file {

inline std::uint32_t readU32(std::span<const std::uint8_t> bytes, std::size_t offset)
{
    return static_cast<std::uint32_t>(bytes[offset]) | (static_cast<std::uint32_t>(bytes[offset + 1]) << 8)
        | (static_cast<std::uint32_t>(bytes[offset + 2]) << 16) | (static_cast<std::uint32_t>(bytes[offset + 3]) << 24);
}

} // namespace hive_file
