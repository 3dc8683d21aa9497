// The server entry points of ReraTabCtrl.

#include "controls/ReraTabCtrl/ReraTabModule.h"
#include "controls/ReraTabCtrl/ServerClasses.h"
#include "platform/server/ServerExports.h"

DUVE_SERVER_EXPORTS(reratabctrl::serverClasses(), reratabctrl::serverTypeLib(), ReraTabObject::serverModule())
