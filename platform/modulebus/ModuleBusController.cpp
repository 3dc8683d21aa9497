#include "platform/modulebus/ModuleBusController.h"

#include "platform/modulebus/BusCall.h"
#include "platform/modulebus/ModuleObject.h"
#include "platform/modulebus/NewerModuleObject.h"
#include "platform/modulebus/SimulatedPlatform.h"

namespace modulebus {

HRESULT ModuleBusController::ModuleCount(LONG* pVal)
{
    if (!pVal)
        return E_POINTER;
    return busCall(IModuleBusController::iid, [&] { *pVal = static_cast<LONG>(SimulatedPlatform::instance().addresses().size()); });
}

HRESULT ModuleBusController::ModuleAddress(LONG Index, ULONG* pVal)
{
    if (!pVal)
        return E_POINTER;
    return busCall(IModuleBusController::iid, [&] {
        const auto addresses = SimulatedPlatform::instance().addresses();
        if (Index < 0 || static_cast<std::size_t>(Index) >= addresses.size())
            throw BusFault(E_INVALIDARG, "There is no module number " + std::to_string(Index) + " on the bus.");
        *pVal = addresses[Index].packed();
    });
}

HRESULT ModuleBusController::IsModulePresent(ULONG Address, VARIANT_BOOL* pVal)
{
    if (!pVal)
        return E_POINTER;
    return busCall(IModuleBusController::iid, [&] {
        const auto address = ModuleAddress::unpack(Address);
        const auto module = SimulatedPlatform::instance().module(address);
        const auto newer = SimulatedPlatform::instance().newerModule(address);
        const bool present = (module && module->isPresent()) || (newer && newer->isPresent());
        *pVal = present ? VARIANT_TRUE : VARIANT_FALSE;
    });
}

HRESULT ModuleBusController::GetModule(ULONG Address, IUnknown** pVal)
{
    if (!pVal)
        return E_POINTER;
    *pVal = nullptr;
    return busCall(IModuleBusController::iid, [&]() -> HRESULT {
        const auto address = ModuleAddress::unpack(Address);
        if (auto newer = SimulatedPlatform::instance().newerModule(address)) {
            auto object = ComObject<NewerModuleObject>::make(std::move(newer));
            return object->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(pVal));
        }
        auto module = SimulatedPlatform::instance().module(address);
        if (!module)
            throw BusFault(kNoModuleAtAddress, "There is no module at " + address.text() + ".");
        auto object = ComObject<ModuleObject>::make(std::move(module));
        return object->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(pVal));
    });
}

} // namespace modulebus
