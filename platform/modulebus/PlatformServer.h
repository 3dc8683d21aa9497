#pragma once
// The server module the platform's classes count their objects in.

#include "platform/com/ServerModule.h"

namespace modulebus {

struct PlatformServer {
    static ServerModule& serverModule();
};

} // namespace modulebus
