/*
 * Builds the class table and type library entry that describe this COM server, and can register
 * and serve them from within the running program. The entry points and registerInProcess draw on
 * the same table, so a class added there reaches both.
 */
#include "modules/ModuleOrcaD/ServerClasses.h"

#include "modules/ModuleOrcaD/CModuleOrcaD.h"
#include "modules/ModuleOrcaD/CSignalProcessing.h"
#include "modules/ModuleOrcaD/CalibrationClasses.h"
#include "platform/com/ClassFactory.h"
#include "platform/server/ComApi.h"

#include <vector>

namespace module_orcad {

std::span<const server::ClassEntry> serverClasses()
{
    // Built once, on the first call, and kept until the program ends, so the returned spans stay
    // valid.
    static const std::vector<server::ClassEntry> classes = [] {
        std::vector<server::ClassEntry> table;
        table.push_back({CLSID_ModuleOrcaD, "Rera.ModuleOrcaD.ModuleOrcaD.1", "Rera.ModuleOrcaD.ModuleOrcaD",
            "RERA ModuleOrcaD Class", "Free", true, &ClassFactory<CModuleOrcaD>::getClassObject});
        for (const server::ClassEntry& entry : calibrationClasses())
            table.push_back(entry);
        table.push_back({CLSID_SignalProcessing, "Rera.ModuleOrcaD.SignalProcessing.1",
            "Rera.ModuleOrcaD.SignalProcessing", "RERA ModuleOrcaD SignalProcessing Class", "Both", true,
            &ClassFactory<CSignalProcessing>::getClassObject});
        return table;
    }();
    return classes;
}

const server::TypeLibEntry* serverTypeLib()
{
    static const server::TypeLibEntry typeLib{LIBID_ModuleOrcaD, 1, 0, "RERA ModuleOrcaD 1.0 Type Library"};
    return &typeLib;
}

HRESULT registerInProcess()
{
    const auto classes = serverClasses();
    // The address of a function linked into this module selects the module path to register.
    // Classes are served only once registration has succeeded.
    const HRESULT registered = server::registerServer(classes, server::modulePathOf(reinterpret_cast<const void*>(&serverClasses)), serverTypeLib());
    return FAILED(registered) ? registered : server::serveClasses(classes, CLSCTX_INPROC_SERVER);
}

} // namespace module_orcad
