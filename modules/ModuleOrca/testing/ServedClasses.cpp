/*
 * Registers the built servers before the served class sets, which are taken in list order, and
 * ends the process with exit code 1 at the first set that fails.
 */
#include "modules/ModuleOrca/testing/ServedClasses.h"

#include "platform/testing/BuiltServers.h"

#include <cstdio>
#include <cstdlib>

namespace module_orca::testing {

void registerServersAndClasses(const char* tests, std::initializer_list<const char*> builtServers,
    std::initializer_list<ServedClasses> served)
{
    duve::testing::registerBuiltServers(builtServers);
    for (const ServedClasses& classes : served) {
        // Any result other than S_OK counts as a failure, S_FALSE included.
        if (classes.registerClasses() == S_OK)
            continue;
        std::fprintf(stderr, "cannot set up the %s tests: %s do not register\n", tests, classes.name);
        std::exit(1);
    }
}

} // namespace module_orca::testing
