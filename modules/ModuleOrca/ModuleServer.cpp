/*
 * Keeps one class entry and one type library entry as constants with static lifetime. The
 * accessors hand them out by reference and registerInProcess passes the same two on, so the entry
 * points and in-process servers share one set of data.
 */
#include "modules/ModuleOrca/ModuleServer.h"

#include "modules/ModuleOrca/ModuleOrca.h"
#include "platform/com/ClassFactory.h"
#include "platform/server/ComApi.h"

namespace module_orca {

namespace {

constexpr server::ClassEntry kClasses[] = {
    {CLSID_ModuleOrca, "Rera.ModuleOrca.ModuleOrca.1", "Rera.ModuleOrca.ModuleOrca", "RERA ModuleOrca Class",
        "Apartment", true, &ClassFactory<CModuleOrca>::getClassObject},
};

constexpr server::TypeLibEntry kTypeLib{LIBID_ModuleOrca, 1, 0, "RERA ModuleOrca 1.0 Type Library"};

} // namespace

std::span<const server::ClassEntry> serverClasses()
{
    return kClasses;
}

const server::TypeLibEntry* serverTypeLib()
{
    return &kTypeLib;
}

HRESULT registerInProcess()
{
    return server::registerInProcess(kClasses, &kTypeLib);
}

} // namespace module_orca
