// The platform's classes as a server library, for processes that find them through the registry.

#include "platform/modulebus/PlatformClasses.h"
#include "platform/modulebus/PlatformServer.h"
#include "platform/server/ServerExports.h"

DUVE_SERVER_EXPORTS(modulebus::platformClasses(), &modulebus::platformTypeLib(),
    modulebus::PlatformServer::serverModule())
