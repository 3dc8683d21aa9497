/*
 * Supplies the tables that describe the remote module class and its type library, and uses them to
 * register and serve the class in process.
 */
#include "modules/ModuleOrcaDRapi/RapiServerClasses.h"

#include "modules/ModuleOrcaDRapi/CModuleOrcaDRapi.h"
#include "platform/com/ClassFactory.h"
#include "platform/server/ComApi.h"

namespace module_orcad {

std::span<const server::ClassEntry> rapiServerClasses()
{
    // Static, because the returned span only points at the array.
    static const server::ClassEntry classes[] = {
        {CLSID_ModuleOrcaDRapi, "Rera.ModuleOrcaD.ModuleOrcaDRapi.1", "Rera.ModuleOrcaD.ModuleOrcaDRapi",
            "Rera ModuleOrcaDRapi Class", "Free", true, &ClassFactory<CModuleOrcaDRapi>::getClassObject},
    };
    return classes;
}

const server::TypeLibEntry* rapiServerTypeLib()
{
    static const server::TypeLibEntry typeLib {LIBID_ModuleOrcaD, 1, 0, "RERA ModuleOrcaD 1.0 Type Library"};
    return &typeLib;
}

HRESULT registerRapiInProcess()
{
    const auto classes = rapiServerClasses();
    // The address of a function in this module identifies the binary whose path gets registered.
    // Serving starts only if registration succeeded.
    const HRESULT registered = server::registerServer(
        classes, server::modulePathOf(reinterpret_cast<const void*>(&rapiServerClasses)), rapiServerTypeLib());
    return FAILED(registered) ? registered : server::serveClasses(classes, CLSCTX_INPROC_SERVER);
}

} // namespace module_orcad
