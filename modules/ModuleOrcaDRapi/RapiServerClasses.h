#pragma once
// The remote module server's class table: the remote module class, registered with the newer
// family's type library.

#include "platform/server/Registration.h"

#include <span>

namespace module_orcad {

std::span<const server::ClassEntry> rapiServerClasses();
const server::TypeLibEntry* rapiServerTypeLib();
// Registers the class as this program's own and serves it from it (tests, and hosts that link
// the server).
HRESULT registerRapiInProcess();

} // namespace module_orcad
