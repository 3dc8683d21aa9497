#pragma once
// The realistic links kept in links/ beside the simulator, built into the library:
// "close-reflections", "connector-pair", "gainer", "patch-cord", "span-25km", "span-80km".

#include "platform/simulation/Link.h"

#include <string_view>
#include <vector>

namespace simulation {

std::vector<std::string_view> shippedLinkNames();
// Throws std::invalid_argument for a name that is not shipped.
Link shippedLink(std::string_view name);

} // namespace simulation
