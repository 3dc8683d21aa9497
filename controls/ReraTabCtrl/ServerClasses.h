#pragma once
// The ReraTabCtrl server's class table and type library, for its entry points and for tests that
// serve the classes from their own process.

#include "platform/server/Registration.h"

#include <span>

namespace reratabctrl {

std::span<const server::ClassEntry> serverClasses();
const server::TypeLibEntry* serverTypeLib();

} // namespace reratabctrl
