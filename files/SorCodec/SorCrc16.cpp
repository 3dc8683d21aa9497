/*
 * Computes the checksum one byte at a time through a 256-entry table built at compile time. The
 * caller supplies the starting value, so an earlier result can be passed in to carry on over
 * further bytes.
 */
#include "files/SorCodec/SorCrc16.h"

#include <array>

namespace {

constexpr std::array<std::uint16_t, 256> makeTable()
{
    std::array<std::uint16_t, 256> table {};
    for (unsigned byte = 0; byte < 256; ++byte) {
        unsigned crc = byte << 8;
        // Bits shifted past the sixteenth stay in crc until the cast drops them. For byte 1,
        // 0x0100 reaches 0x8000 after seven shifts, and the eighth leaves 0x1021.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000) ? (crc << 1) ^ 0x1021 : crc << 1;
        table[byte] = static_cast<std::uint16_t>(crc);
    }
    return table;
}

constexpr auto kTable = makeTable();

} // namespace

std::uint16_t SorCrc16(std::uint16_t initial, std::span<const std::uint8_t> bytes)
{
    // With no bytes the initial value comes back unchanged.
    std::uint16_t crc = initial;
    for (auto byte : bytes)
        crc = static_cast<std::uint16_t>((crc << 8) ^ kTable[((crc >> 8) ^ byte) & 0xFF]);
    return crc;
}
