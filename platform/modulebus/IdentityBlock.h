#pragma once
// The module's information block as the bus hands it out: its first little-endian 32-bit word is
// the bus identifier, then the serial number (10 characters, not terminated), the module name and
// the module type (each zero-terminated in 21 bytes).

#include <array>
#include <cstdint>
#include <string>

namespace modulebus {

inline constexpr std::size_t kInfoBlockSize = 127;

using InfoBlock = std::array<std::uint8_t, kInfoBlockSize>;

// Throws std::invalid_argument for a text that does not fit its field.
InfoBlock makeInfoBlock(std::uint16_t busIdentifier, const std::string& serialNumber, const std::string& name,
    const std::string& type);

} // namespace modulebus
