#pragma once
// The platform's list of devices for the switch setup: the bus's modules, then the optical
// switches of the configuration, each item with its type code, description, platform number,
// model and name (a switch is named by its serial number). The list is read when asked for.

#include "platform/com/ComObject.h"
#include "platform/com/MethodFrame.h"
#include "platform/modulebus/ModuleBus.h"
#include "platform/modulebus/PlatformServer.h"

namespace modulebus {

class SwitchSetupSource : public ObjectRoot,
                          public ISwitchSetupSource,
                          public SupportsErrorInfo<ISwitchSetupSource>,
                          public PlatformServer {
public:
    using Interfaces = InterfaceList<ISwitchSetupSource, ISupportErrorInfo>;

    HRESULT get_List(ISwitchSetupList** pVal) override;
};

} // namespace modulebus
