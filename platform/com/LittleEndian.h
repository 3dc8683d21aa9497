#pragma once
// Numbers as the files and wires store them, least significant byte first, read whatever the
// machine's order. The caller has checked that the bytes from `offset` on are there.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

inline std::uint16_t readU16(std::span<const std::uint8_t> bytes, std::size_t offset = 0)
{
    return static_cast<std::uint16_t>(bytes[offset] | bytes[offset + 1] << 8);
}

// Three bytes, as some packed sizes are stored.
inline std::uint32_t readU24(std::span<const std::uint8_t> bytes, std::size_t offset = 0)
{
    return readU16(bytes, offset) | std::uint32_t(bytes[offset + 2]) << 16;
}

inline std::uint32_t readU32(std::span<const std::uint8_t> bytes, std::size_t offset = 0)
{
    return readU16(bytes, offset) | std::uint32_t(readU16(bytes, offset + 2)) << 16;
}

inline std::uint64_t readU64(std::span<const std::uint8_t> bytes, std::size_t offset = 0)
{
    return readU32(bytes, offset) | std::uint64_t(readU32(bytes, offset + 4)) << 32;
}

inline float readF32(std::span<const std::uint8_t> bytes, std::size_t offset = 0)
{
    return std::bit_cast<float>(readU32(bytes, offset));
}

inline double readF64(std::span<const std::uint8_t> bytes, std::size_t offset = 0)
{
    return std::bit_cast<double>(readU64(bytes, offset));
}

// The whole UTF-16 units of the bytes, as they are (no check that they pair); an odd last byte
// is left out.
inline std::u16string readUtf16(std::span<const std::uint8_t> bytes)
{
    std::u16string text(bytes.size() / 2, u'\0');
    for (std::size_t i = 0; i < text.size(); ++i)
        text[i] = static_cast<char16_t>(readU16(bytes, 2 * i));
    return text;
}
