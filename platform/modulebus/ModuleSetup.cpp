#include "platform/modulebus/ModuleSetup.h"

#include "platform/modulebus/DefaultCalibration.h"
#include "platform/modulebus/NewerModuleSetup.h"
#include "platform/simulation/ShippedLinks.h"

namespace modulebus {

ModuleSetup defaultModuleSetup()
{
    ModuleSetup spec;
    spec.address.slot = 1;
    spec.calibration = defaultCalibration(142, {1310, 1550, 0, 0});
    spec.link = simulation::shippedLink(spec.linkName);
    return spec;
}

PlatformConfig defaultPlatformConfig()
{
    PlatformConfig config;
    config.modules.push_back(defaultModuleSetup());
    // A newer-family module beside it, on its own slot and its own link.
    NewerModuleSetup newer = defaultNewerModuleSetup();
    newer.linkName = "connector-pair";
    newer.link = simulation::shippedLink(newer.linkName);
    config.newerModules.push_back(std::move(newer));
    return config;
}

} // namespace modulebus
