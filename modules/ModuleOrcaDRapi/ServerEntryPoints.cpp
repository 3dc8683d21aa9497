// The remote module server's four entry points over its class table.

#include "modules/ModuleOrcaD/ModuleOrcaDModule.h"
#include "modules/ModuleOrcaDRapi/RapiServerClasses.h"
#include "platform/server/ServerExports.h"

DUVE_SERVER_EXPORTS(module_orcad::rapiServerClasses(), module_orcad::rapiServerTypeLib(), module_orcad::serverModule())
