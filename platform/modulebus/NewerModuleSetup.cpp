#include "platform/modulebus/NewerModuleSetup.h"

#include "platform/simulation/ShippedLinks.h"

namespace modulebus {

NewerModuleSetup defaultNewerModuleSetup()
{
    NewerModuleSetup setup;
    setup.address.slot = 2;
    setup.calibration = defaultNewerCalibration();
    setup.link = simulation::shippedLink(setup.linkName);
    return setup;
}

} // namespace modulebus
