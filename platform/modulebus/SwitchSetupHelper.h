#pragma once
// Names a device to the platform: given a switch's name (its serial number), its platform number,
// which IPlatformSystem takes; -1 for a name no switch has.

#include "platform/com/ComObject.h"
#include "platform/com/MethodFrame.h"
#include "platform/modulebus/ModuleBus.h"
#include "platform/modulebus/PlatformServer.h"

#include <string>

namespace modulebus {

class SwitchSetupHelper : public ObjectRoot,
                          public ISwitchSetupHelper,
                          public SupportsErrorInfo<ISwitchSetupHelper>,
                          public PlatformServer {
public:
    using Interfaces = InterfaceList<ISwitchSetupHelper, ISupportErrorInfo>;

    HRESULT put_Name(BSTR newVal) override;
    HRESULT get_Identifier(LONG* pVal) override;

private:
    std::string m_name;
};

} // namespace modulebus
