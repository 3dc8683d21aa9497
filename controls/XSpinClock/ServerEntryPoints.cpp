// The server entry points of XSpinClock and what it registers: the time entry.

#include "controls/XSpinClock/CXTime.h"
#include "platform/com/ClassFactory.h"
#include "platform/server/ServerExports.h"

namespace {

using namespace xspinclock;

const server::ClassEntry kClasses[] = {
    {CLSID_XTime, "XSpinClock.XTime", "", "XTime", "Apartment", true, ClassFactory<CXTime>::getClassObject},
};

const server::TypeLibEntry kTypeLib{LIBID_XSpinClock, 1, 0, "Rera Up/Down Time Control"};

} // namespace

DUVE_SERVER_EXPORTS(kClasses, &kTypeLib, CXTime::serverModule())
