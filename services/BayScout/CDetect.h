#pragma once
// Which platform, backplane and display this is, and whether the PCI helper driver is installed.
// The class keeps no state: every property read probes the hardware afresh through a link of its
// own, and answers S_OK with its default when the hardware cannot tell.

#include "platform/com/MethodFrame.h"
#include "platform/com/ObjectRoot.h"
#include "platform/dispatch/DispatchImpl.h"
#include "services/BayScout/BayScout.h"
#include "services/BayScout/BayScoutModule.h"

namespace bayscout {

class CDetect : public ObjectRoot, public DispatchImpl<IDetect>, public SupportsErrorInfo<IDetect> {
public:
    using Interfaces = InterfaceList<IDetect, Entry<IDispatch, IDetect>, ISupportErrorInfo>;

    static ServerModule& serverModule() { return bayscout::serverModule(); }

    HRESULT get_PlatformIdentifier(LONG* pVal) override;
    HRESULT get_DisplayType(LONG* pVal) override;
    HRESULT get_DriverInstallationStatus(VARIANT_BOOL* pVal) override;
    HRESULT get_BackplaneType(LONG* pVal) override;

private:
    // Reads of the object's other properties go through its own interface.
    bool driverInstalled();
    void scanPlatform(LONG& platform);
    void scanBackplane(LONG& backplane);
    void readDisplay(LONG& display);
};

} // namespace bayscout
