#pragma once
// The platform's module locator: a controller names the position it binds, and the platform marks
// that module as the one in use.

#include "platform/com/ComObject.h"
#include "platform/com/MethodFrame.h"
#include "platform/dispatch/DispatchImpl.h"
#include "platform/modulebus/ModuleBus.h"
#include "platform/modulebus/PlatformServer.h"

namespace modulebus {

class ModuleLocator : public ObjectRoot,
                      public DispatchImpl<IModuleLocator>,
                      public SupportsErrorInfo<IModuleLocator>,
                      public PlatformServer {
public:
    using Interfaces = InterfaceList<IModuleLocator, Entry<IDispatch, IModuleLocator>, ISupportErrorInfo>;

    // E_INVALIDARG for a number outside 0 to 255; any other position is accepted, present or not.
    HRESULT Locate(SHORT Card, SHORT Link, SHORT Unit, SHORT Slot) override;
};

} // namespace modulebus
