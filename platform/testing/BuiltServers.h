#pragma once
// Registers built component servers (lib<Name>.so in binDir()) into the registry the environment
// names, as the product's installation does. A server that cannot be loaded or registered stops
// the program with the reason: without it no test could create anything.

#include <initializer_list>

namespace duve::testing {

void registerBuiltServers(std::initializer_list<const char*> names);

} // namespace duve::testing
