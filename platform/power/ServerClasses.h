#pragma once
// The PowerStatus server's class table and type library, for its entry points and for tests that
// serve the class from their own process.

#include "platform/server/Registration.h"

#include <span>

namespace power {

std::span<const server::ClassEntry> serverClasses();
const server::TypeLibEntry* serverTypeLib();

} // namespace power
