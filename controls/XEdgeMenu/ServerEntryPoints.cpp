// The server entry points of XEdgeMenu.

#include "controls/XEdgeMenu/EdgeMenuModule.h"
#include "controls/XEdgeMenu/ServerClasses.h"
#include "platform/server/ServerExports.h"

DUVE_SERVER_EXPORTS(xedgemenu::serverClasses(), xedgemenu::serverTypeLib(), xedgemenu::EdgeMenuObject::serverModule())
