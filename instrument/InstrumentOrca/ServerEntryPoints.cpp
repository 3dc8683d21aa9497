// The server's four entry points over its class table.

#include "instrument/InstrumentOrca/InstrumentServer.h"
#include "platform/server/ServerExports.h"

DUVE_SERVER_EXPORTS(instrument_orca::serverClasses(), instrument_orca::serverTypeLib(), ServerModule::process())
