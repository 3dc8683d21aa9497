#include "platform/modulebus/PlatformClasses.h"

#include "platform/com/ClassFactory.h"
#include "platform/modulebus/ModuleBusController.h"
#include "platform/modulebus/ModuleLocator.h"
#include "platform/modulebus/PlatformServices.h"
#include "platform/modulebus/SwitchSetupHelper.h"
#include "platform/modulebus/SwitchSetupPorts.h"
#include "platform/modulebus/SwitchSetupSource.h"
#include "platform/server/ComApi.h"

#include <array>
#include <mutex>

namespace modulebus {

namespace {

const std::array<server::ClassEntry, 6> kClasses{{
    {CLSID_ModuleBusController, "Duve.Platform.ModuleBusController.1", "Duve.Platform.ModuleBusController",
        "DUVE Platform Module Bus Controller", "Both", false, ClassFactory<ModuleBusController>::getClassObject},
    {CLSID_PlatformServices, "Duve.Platform.PlatformServices.1", "Duve.Platform.PlatformServices",
        "DUVE Platform Services", "Both", false, ClassFactory<PlatformServices>::getClassObject},
    {CLSID_ModuleLocator, "Duve.Platform.ModuleLocator.1", "Duve.Platform.ModuleLocator",
        "DUVE Platform Module Locator", "Both", true, ClassFactory<ModuleLocator>::getClassObject},
    {CLSID_SwitchSetupPorts, "Duve.Platform.SwitchSetupPorts.1", "Duve.Platform.SwitchSetupPorts",
        "DUVE Platform Switch Setup Ports", "Both", false, ClassFactory<SwitchSetupPorts>::getClassObject},
    {CLSID_SwitchSetupSource, "Duve.Platform.SwitchSetupSource.1", "Duve.Platform.SwitchSetupSource",
        "DUVE Platform Switch Setup Source", "Both", false, ClassFactory<SwitchSetupSource>::getClassObject},
    {CLSID_SwitchSetupHelper, "Duve.Platform.SwitchSetupHelper.1", "Duve.Platform.SwitchSetupHelper",
        "DUVE Platform Switch Setup Helper", "Both", false, ClassFactory<SwitchSetupHelper>::getClassObject},
}};

const server::TypeLibEntry kTypeLib{LIBID_DuvePlatformModules, 1, 0, "DUVE Platform Modules 1.0 Type Library"};

} // namespace

ServerModule& PlatformServer::serverModule()
{
    static ServerModule module;
    return module;
}

std::span<const server::ClassEntry> platformClasses()
{
    return kClasses;
}

const server::TypeLibEntry& platformTypeLib()
{
    return kTypeLib;
}

HRESULT registerPlatformClasses()
{
    static std::once_flag once;
    static HRESULT result = S_OK;
    std::call_once(once, [] { result = server::serveClasses(kClasses, CLSCTX_ALL); });
    return result;
}

} // namespace modulebus
