#pragma once
// The platform's classes (ModuleBusController, PlatformServices, ModuleLocator and the switch
// setup's components): their table for a server library, and their registration as class objects
// of this process, so that CoCreateInstance finds them with or without a registry.

#include "platform/server/Registration.h"

#include <span>

namespace modulebus {

std::span<const server::ClassEntry> platformClasses();
const server::TypeLibEntry& platformTypeLib();

// Registers the class objects once per process; later calls do nothing. S_OK or the failure.
HRESULT registerPlatformClasses();

} // namespace modulebus
