#include "instrument/InstrumentOrca/InstrumentServer.h"

#include "instrument/InstrumentOrca/GetObjectHelper.h"
#include "instrument/InstrumentOrca/InstrumentOrca.h"
#include "platform/com/ClassFactory.h"
#include "platform/server/ComApi.h"

namespace instrument_orca {

namespace {

constexpr server::ClassEntry kClasses[] = {
    {CLSID_InstrumentOrca, "Rera.InstrumentOrca.InstrumentOrca.1", "Rera.InstrumentOrca.InstrumentOrca",
        "RERA InstrumentOrca Class", "Free", true, &ClassFactory<CInstrumentOrca>::getClassObject},
    {CLSID_GetObjectHelper, "Rera.InstrumentOrca.GetObjectHelper.1", "Rera.InstrumentOrca.GetObjectHelper",
        "RERA InstrumentOrca GetObjectHelper Class", "Both", true, &ClassFactory<CGetObjectHelper>::getClassObject},
};

constexpr server::TypeLibEntry kTypeLib{LIBID_InstrumentOrca, 1, 0, "RERA InstrumentOrca 1.0 Type Library"};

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

} // namespace instrument_orca
