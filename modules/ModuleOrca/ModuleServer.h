#pragma once
// The ModuleOrca server's class table and type library, for its entry points and for tests that
// serve the class from their own process.

#include "platform/server/Registration.h"

#include <span>

namespace module_orca {

std::span<const server::ClassEntry> serverClasses();
const server::TypeLibEntry* serverTypeLib();
// Serves ModuleOrca from this process and writes its registration; S_OK or the failure.
HRESULT registerInProcess();

} // namespace module_orca
