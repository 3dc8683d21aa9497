/*
 * Hands four position numbers to a COM locator object and retries a failed call once.
 */
#include "modules/ModuleOrcaD/engine/ModuleLocation.h"

#include "platform/com/ComError.h"
#include "platform/modulebus/ClockWaits.h"
#include "platform/modulebus/ModuleBus.h"
#include "platform/server/ComApi.h"

namespace module_orcad {

void LocateModule(SHORT a, SHORT b, SHORT c, SHORT d, modulebus::Clock& clock)
{
    ComPtr<IModuleLocator> locator;
    if (FAILED(CoCreateInstance(CLSID_ModuleLocator, nullptr, 0x17, IModuleLocator::iid, locator.putVoid())))
        return;
    if (SUCCEEDED(locator->Locate(a, b, c, d)))
        return;
    modulebus::sleepMilliseconds(clock, 4000);
    // Only this second failure reaches the caller, since the first result is dropped before the
    // wait.
    throwIfFailed(locator->Locate(a, b, c, d), locator.get());
}

} // namespace module_orcad
