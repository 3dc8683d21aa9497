// The server entry points of the power-status object.

#include "platform/com/ClassFactory.h"
#include "platform/power/CPowerStatus.h"
#include "platform/server/ServerExports.h"

namespace {

// The class table for registration and creation. "Apartment" places each object in a
// single-threaded apartment, which suits a status object driven by its creating thread's timer.
const server::ClassEntry kClasses[] = {
    {CLSID_PowerStatus, "PowerStatus.PowerStatus", "", "PowerStatus Class", "Apartment", true,
        ClassFactory<CPowerStatus>::getClassObject},
};

const server::TypeLibEntry kTypeLib{LIBID_PowerStatusLib, 1, 0, "PowerStatus 1.0 Type Library"};

} // namespace

DUVE_SERVER_EXPORTS(kClasses, &kTypeLib, CPowerStatus::serverModule())
