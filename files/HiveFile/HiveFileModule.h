#pragma once

#include "platform/com/ServerModule.h"

// Counts the live objects and locks of the HiveFile server.
struct HiveFileModule {
    static ServerModule& serverModule();
};
