// The server entry points of the power-status object.

#include "platform/power/CPowerStatus.h"
#include "platform/power/ServerClasses.h"
#include "platform/server/ServerExports.h"

DUVE_SERVER_EXPORTS(power::serverClasses(), power::serverTypeLib(), CPowerStatus::serverModule())
