// The server's four entry points over its class table.

#include "modules/ModuleOrcaD/CalibrationClasses.h"
#include "modules/ModuleOrcaD/ModuleOrcaD.h"
#include "modules/ModuleOrcaD/ModuleOrcaDModule.h"

namespace {

int g_anchor;

const server::TypeLibEntry kTypeLib{module_orcad::LIBID_ModuleOrcaD, 1, 0, "RERA ModuleOrcaD 1.0 Type Library"};

} // namespace

extern "C" HRESULT DllGetClassObject(REFCLSID clsid, REFIID riid, void** ppv)
{
    return server::getClassObject(module_orcad::calibrationClasses(), clsid, riid, ppv);
}

extern "C" HRESULT DllCanUnloadNow()
{
    return module_orcad::serverModule().canUnloadNowResult();
}

extern "C" HRESULT DllRegisterServer()
{
    return server::registerServer(module_orcad::calibrationClasses(), server::modulePathOf(&g_anchor), &kTypeLib);
}

extern "C" HRESULT DllUnregisterServer()
{
    return server::unregisterServer(module_orcad::calibrationClasses(), &kTypeLib);
}
