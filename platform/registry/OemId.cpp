/*
 * Reads the brand from the registry afresh on each call; the own-brand test compares text, so "00"
 * is number 0 but not the maker's own.
 */
#include "platform/registry/OemId.h"

#include "platform/registry/RegistryHelpers.h"

#include <cstdlib>

namespace registry {

std::optional<std::string> oemIdText() { return readString(HKEY_LOCAL_MACHINE, "SOFTWARE\\RERA", "OemId"); }

long oemIdNumber()
{
    const auto text = oemIdText();
    return text ? std::strtol(text->c_str(), nullptr, 10) : 0;
}

bool isMakersOwnBrand()
{
    const auto text = oemIdText();
    return !text || *text == "0";
}

} // namespace registry
