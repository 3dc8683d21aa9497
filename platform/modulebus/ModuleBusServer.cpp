// The platform's classes as a server library, for processes that find them through the registry.

#include "platform/modulebus/PlatformClasses.h"
#include "platform/modulebus/PlatformServer.h"

namespace {

// Registration writes the path of the library that holds this.
const int kServerAnchor = 0;

} // namespace

extern "C" HRESULT DllGetClassObject(REFCLSID clsid, REFIID riid, void** ppv)
{
    return server::getClassObject(modulebus::platformClasses(), clsid, riid, ppv);
}

extern "C" HRESULT DllCanUnloadNow()
{
    return modulebus::PlatformServer::serverModule().canUnloadNowResult();
}

extern "C" HRESULT DllRegisterServer()
{
    return server::registerServer(modulebus::platformClasses(), server::modulePathOf(&kServerAnchor),
        &modulebus::platformTypeLib());
}

extern "C" HRESULT DllUnregisterServer()
{
    return server::unregisterServer(modulebus::platformClasses(), &modulebus::platformTypeLib());
}
