#pragma once
// The server's class table in registration order: the module class, then the calibration classes,
// then the signal-processing class.

#include "platform/server/Registration.h"

#include <span>

namespace module_orcad {

std::span<const server::ClassEntry> serverClasses();
const server::TypeLibEntry* serverTypeLib();
// Registers the classes as this program's own and serves them from it (tests, and hosts that
// link the server).
HRESULT registerInProcess();

} // namespace module_orcad
