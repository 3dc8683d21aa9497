// The server's four entry points over its class table.

#include "modules/ModuleOrca/ModuleServer.h"
#include "platform/server/ServerExports.h"

DUVE_SERVER_EXPORTS(module_orca::serverClasses(), module_orca::serverTypeLib(), ServerModule::process())
