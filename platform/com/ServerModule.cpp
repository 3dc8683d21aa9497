/*
 * Holds the process-wide module, built on the first call.
 */
#include "platform/com/ServerModule.h"

ServerModule& ServerModule::process()
{
    static ServerModule module;
    return module;
}
