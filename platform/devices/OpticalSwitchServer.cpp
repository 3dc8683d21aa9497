// The server entry points of the simulated optical switch.

#include "platform/com/ClassFactory.h"
#include "platform/devices/COpticalSwitch.h"
#include "platform/devices/OpticalSwitchClass.h"
#include "platform/moniker/InstrumentMoniker.h"
#include "platform/server/ServerExports.h"

namespace {

const server::ClassEntry kClasses[] = {
    {CLSID_OpticalSwitch, kSerialInstrumentProgIdUtf8, "", "Optical Switch", "Both", true,
        ClassFactory<COpticalSwitch>::getClassObject},
};

} // namespace

DUVE_SERVER_EXPORTS(kClasses, nullptr, COpticalSwitch::serverModule())
