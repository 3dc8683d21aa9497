#pragma once
// The ports of a type of optical switch, each told by a text: "IN:n", "OUT:n" and the mode
// ("MONOMODE" or "MULTIMODE"). The outputs are those of the first switch of that type on the
// platform; a type no switch has gives no ports.

#include "platform/com/ComObject.h"
#include "platform/com/MethodFrame.h"
#include "platform/modulebus/ModuleBus.h"
#include "platform/modulebus/PlatformServer.h"

namespace modulebus {

class SwitchSetupPorts : public ObjectRoot,
                         public ISwitchSetupPorts,
                         public SupportsErrorInfo<ISwitchSetupPorts>,
                         public PlatformServer {
public:
    using Interfaces = InterfaceList<ISwitchSetupPorts, ISupportErrorInfo>;

    // S_FALSE and no object for a type without ports.
    HRESULT PortsOfType(LONG TypeCode, LONG Reserved, IUnknown** pVal) override;
};

} // namespace modulebus
