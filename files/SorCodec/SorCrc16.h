#pragma once

#include <cstdint>
#include <span>

// CRC-16 with the polynomial 0x1021, most significant bit first, no reflection, no final
// exclusive-or. Files are written with the initial value SorCrcInitial, the value the
// independent SOR readers verify ("123456789" gives 0x29B1).
inline constexpr std::uint16_t SorCrcInitial = 0xFFFF;

std::uint16_t SorCrc16(std::uint16_t initial, std::span<const std::uint8_t> bytes);
