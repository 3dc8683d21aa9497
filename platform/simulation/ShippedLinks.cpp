/*
 * Finds a link by name in a table compiled into the program and parses its text anew on each call.
 */
#include "platform/simulation/ShippedLinks.h"

#include "platform/simulation/LinkFile.h"

#include <stdexcept>
#include <string>

namespace simulation {

namespace {

struct ShippedLink {
    std::string_view name;
    std::string_view text;
};

constexpr ShippedLink kShippedLinks[] = {
#include "platform/simulation/ShippedLinkTexts.inc"
};

} // namespace

// The views point into the constant table, so they stay valid after the returned vector is gone.
std::vector<std::string_view> shippedLinkNames()
{
    std::vector<std::string_view> names;
    for (const auto& link : kShippedLinks)
        names.push_back(link.name);
    return names;
}

Link shippedLink(std::string_view name)
{
    for (const auto& link : kShippedLinks) {
        // The match is exact, case included.
        if (link.name == name)
            return parseLink(link.text);
    }
    throw std::invalid_argument("no shipped link is called \"" + std::string(name) + "\"");
}

} // namespace simulation
