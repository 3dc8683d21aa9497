/*
 * Holds the server's one ServerModule, built on the first call and shared by later callers.
 */
#include "files/SorCodec/SorCodecModule.h"

ServerModule& SorCodecModule::serverModule()
{
    static ServerModule module;
    return module;
}
