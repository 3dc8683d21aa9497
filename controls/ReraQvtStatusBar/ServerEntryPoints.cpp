// The server entry points of ReraQvtStatusBar and what it registers: its one control.

#include "controls/ReraQvtStatusBar/CQvtStatusBar.h"
#include "platform/com/ClassFactory.h"
#include "platform/server/ServerExports.h"

namespace {

const server::ClassEntry kClasses[] = {
    {CLSID_QvtStatusBar, "ReraQvtStatusBar.QvtStatusBar", "", "QvtStatusBar", "Apartment", true,
        ClassFactory<CQvtStatusBar>::getClassObject},
};

const server::TypeLibEntry kTypeLib{LIBID_ReraQvtStatusBar, 1, 0, "ReraQvtStatusBar"};

} // namespace

DUVE_SERVER_EXPORTS(kClasses, &kTypeLib, CQvtStatusBar::serverModule())
