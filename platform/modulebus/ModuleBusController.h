#pragma once
// The platform's module bus controller: the modules present and the module object at a position.

#include "platform/com/ComObject.h"
#include "platform/com/MethodFrame.h"
#include "platform/modulebus/ModuleBus.h"
#include "platform/modulebus/PlatformServer.h"

namespace modulebus {

class ModuleBusController : public ObjectRoot,
                            public IModuleBusController,
                            public SupportsErrorInfo<IModuleBusController>,
                            public PlatformServer {
public:
    using Interfaces = InterfaceList<IModuleBusController, ISupportErrorInfo>;

    HRESULT ModuleCount(LONG* pVal) override;
    HRESULT ModuleAddress(LONG Index, ULONG* pVal) override;
    HRESULT IsModulePresent(ULONG Address, VARIANT_BOOL* pVal) override;
    HRESULT GetModule(ULONG Address, IUnknown** pVal) override;
};

} // namespace modulebus
