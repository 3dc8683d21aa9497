#pragma once

#include "platform/com/ServerModule.h"

// Counts the live objects and locks of the SorCodec server.
struct SorCodecModule {
    static ServerModule& serverModule();
};
