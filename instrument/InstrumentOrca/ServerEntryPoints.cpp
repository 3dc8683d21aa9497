// The server's four entry points over its class table.

#include "instrument/InstrumentOrca/InstrumentServer.h"
#include "platform/com/ServerModule.h"

namespace {

int g_anchor;

} // namespace

extern "C" HRESULT DllGetClassObject(REFCLSID clsid, REFIID riid, void** ppv)
{
    return server::getClassObject(instrument_orca::serverClasses(), clsid, riid, ppv);
}

extern "C" HRESULT DllCanUnloadNow()
{
    return ServerModule::process().canUnloadNowResult();
}

extern "C" HRESULT DllRegisterServer()
{
    return server::registerServer(instrument_orca::serverClasses(), server::modulePathOf(&g_anchor),
        instrument_orca::serverTypeLib());
}

extern "C" HRESULT DllUnregisterServer()
{
    return server::unregisterServer(instrument_orca::serverClasses(), instrument_orca::serverTypeLib());
}
