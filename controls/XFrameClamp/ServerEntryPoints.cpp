// The server entry points of XFrameClamp.

#include "controls/XFrameClamp/ServerClasses.h"
#include "controls/XFrameClamp/XFrameClampModule.h"
#include "platform/server/ServerExports.h"

DUVE_SERVER_EXPORTS(xframeclamp::serverClasses(), xframeclamp::serverTypeLib(), XFrameClampObject::serverModule())
