#include "platform/modulebus/ModuleSetup.h"

#include "platform/modulebus/DefaultCalibration.h"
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
    return config;
}

} // namespace modulebus
