// The server entry points of OuterControls.

#include "controls/OuterControls/OuterModule.h"
#include "controls/OuterControls/ServerClasses.h"
#include "platform/server/ServerExports.h"

DUVE_SERVER_EXPORTS(outercontrols::serverClasses(), outercontrols::serverTypeLib(), OuterObject::serverModule())
