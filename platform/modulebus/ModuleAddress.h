#pragma once
// A module's position on the platform: card, link, unit and slot. On the bus it travels as four
// bytes in that order, which read as one little-endian 32-bit word with the card lowest.

#include <compare>
#include <cstdint>
#include <string>

namespace modulebus {

struct ModuleAddress {
    std::uint8_t card = 0;
    std::uint8_t link = 0;
    std::uint8_t unit = 0;
    std::uint8_t slot = 0;

    std::uint32_t packed() const
    {
        return card | std::uint32_t(link) << 8 | std::uint32_t(unit) << 16 | std::uint32_t(slot) << 24;
    }
    static ModuleAddress unpack(std::uint32_t word)
    {
        return {std::uint8_t(word), std::uint8_t(word >> 8), std::uint8_t(word >> 16), std::uint8_t(word >> 24)};
    }
    std::string text() const
    {
        return "card " + std::to_string(card) + " link " + std::to_string(link) + " unit " + std::to_string(unit)
            + " slot " + std::to_string(slot);
    }
    auto operator<=>(const ModuleAddress&) const = default;
};

} // namespace modulebus
