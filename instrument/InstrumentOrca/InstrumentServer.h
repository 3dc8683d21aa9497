#pragma once
// The InstrumentOrca server's class table and type library, for its entry points and for tests that
// serve the classes from their own process.

#include "platform/server/Registration.h"

#include <span>

namespace instrument_orca {

std::span<const server::ClassEntry> serverClasses();
const server::TypeLibEntry* serverTypeLib();
// Serves InstrumentOrca and GetObjectHelper from this process and writes their registration.
HRESULT registerInProcess();

} // namespace instrument_orca
