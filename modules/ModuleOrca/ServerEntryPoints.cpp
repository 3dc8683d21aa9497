// The server's four entry points over its class table.

#include "modules/ModuleOrca/ModuleServer.h"
#include "platform/com/ServerModule.h"

namespace {

int g_anchor;

} // namespace

extern "C" HRESULT DllGetClassObject(REFCLSID clsid, REFIID riid, void** ppv)
{
    return server::getClassObject(module_orca::serverClasses(), clsid, riid, ppv);
}

extern "C" HRESULT DllCanUnloadNow()
{
    return ServerModule::process().canUnloadNowResult();
}

extern "C" HRESULT DllRegisterServer()
{
    return server::registerServer(module_orca::serverClasses(), server::modulePathOf(&g_anchor),
        module_orca::serverTypeLib());
}

extern "C" HRESULT DllUnregisterServer()
{
    return server::unregisterServer(module_orca::serverClasses(), module_orca::serverTypeLib());
}
