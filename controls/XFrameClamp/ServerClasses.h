#pragma once
// The XFrameClamp server's class table and type library, for its entry points and for tests that
// serve the classes from their own process.

#include "platform/server/Registration.h"

#include <span>

namespace xframeclamp {

std::span<const server::ClassEntry> serverClasses();
const server::TypeLibEntry* serverTypeLib();

} // namespace xframeclamp
