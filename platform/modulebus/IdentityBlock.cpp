#include "platform/modulebus/IdentityBlock.h"

#include <stdexcept>

namespace modulebus {

namespace {

void putText(InfoBlock& block, std::size_t offset, const std::string& text, std::size_t room, const char* field)
{
    if (text.size() > room)
        throw std::invalid_argument(std::string(field) + " is longer than " + std::to_string(room) + " characters");
    for (std::size_t i = 0; i < text.size(); ++i)
        block[offset + i] = static_cast<std::uint8_t>(text[i]);
}

} // namespace

InfoBlock makeInfoBlock(std::uint16_t busIdentifier, const std::string& serialNumber, const std::string& name,
    const std::string& type)
{
    InfoBlock block{};
    block[0] = static_cast<std::uint8_t>(busIdentifier);
    block[1] = static_cast<std::uint8_t>(busIdentifier >> 8);
    putText(block, 4, serialNumber, 10, "serial number");
    putText(block, 14, name, 20, "module name");
    putText(block, 35, type, 20, "module type");
    return block;
}

} // namespace modulebus
