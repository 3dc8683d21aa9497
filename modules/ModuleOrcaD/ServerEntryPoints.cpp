// The server's four entry points over its class table.

#include "modules/ModuleOrcaD/ModuleOrcaD.h"
#include "modules/ModuleOrcaD/ModuleOrcaDModule.h"
#include "modules/ModuleOrcaD/ServerClasses.h"
#include "platform/server/ServerExports.h"

DUVE_SERVER_EXPORTS(module_orcad::serverClasses(), module_orcad::serverTypeLib(), module_orcad::serverModule())
