/*
 * A function-local static makes the registration run once, however many inputs call it.
 */
#include "FuzzServers.h"

#include "platform/testing/BuiltServers.h"

void registerFuzzServers()
{
    static const bool registered = [] {
        duve::testing::registerBuiltServers({ "TraceStore", "HiveFile" });
        return true;
    }();
    (void)registered;
}
