// The server entry points of ReraBattery and what it registers: its one control.

#include "controls/ReraBattery/CReraBattery.h"
#include "platform/com/ClassFactory.h"
#include "platform/server/ServerExports.h"

namespace {

const server::ClassEntry kClasses[] = {
    {CLSID_ReraBattery, "prjReraBattery.ReraBattery", "", "ReraBattery", "Apartment",
        true, ClassFactory<CReraBattery>::getClassObject},
};

const server::TypeLibEntry kTypeLib{LIBID_prjReraBattery, 1, 0, "Rera Battery Indicator for Qvt"};

} // namespace

DUVE_SERVER_EXPORTS(kClasses, &kTypeLib, CReraBattery::serverModule())
