#pragma once
// Registers built component servers (lib<Name>.so in binDir()) into the registry the environment
// names, as the product's installation does, and hands a test their entry points. A server that
// cannot be loaded or registered stops the program with the reason: without it no test could
// create anything.

#include "platform/com/Types.h"

#include <filesystem>
#include <initializer_list>

namespace duve::testing {

void registerBuiltServers(std::initializer_list<const char*> names);

// Every component server the build lists, registered into the registry folder `registry` as the
// main job registers a user's installation (cmake/register-servers.sh): what runs against it reads
// the registry a user's programs read. Stops the program with the reason when they cannot be.
void registerInstallation(const std::filesystem::path& registry);

// The entry point `entry` of the built server `name` (DllRegisterServer, DllCanUnloadNow ...),
// which stays loaded: a test reaches the server as its clients do, not through its own copy of
// the server's classes.
void* builtServerEntry(const char* name, const char* entry);

using ServerCall = HRESULT (*)();

template <class Call = ServerCall>
Call builtServerCall(const char* name, const char* entry)
{
    return reinterpret_cast<Call>(builtServerEntry(name, entry));
}

} // namespace duve::testing
