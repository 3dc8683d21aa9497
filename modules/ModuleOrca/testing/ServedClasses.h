#pragma once
// The servers and classes the module and instrument tests need before any test runs: the built
// servers registered as an installation does, then the classes served from the test program.
// Without them no test can run, so a failure stops the program with what did not register.

#include "platform/com/Types.h"

#include <initializer_list>

namespace module_orca::testing {

struct ServedClasses {
    const char* name;
    HRESULT (*registerClasses)();
};

void registerServersAndClasses(const char* tests, std::initializer_list<const char*> builtServers,
    std::initializer_list<ServedClasses> served);

} // namespace module_orca::testing
