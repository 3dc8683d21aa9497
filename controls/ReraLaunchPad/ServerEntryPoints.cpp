// The server entry points of ReraLaunchPad and what it registers: the control and its item
// classes, which clients get from the control rather than create.

#include "controls/ReraLaunchPad/CLaunchPad.h"
#include "platform/com/ClassFactory.h"
#include "platform/server/ServerExports.h"

namespace {

using namespace reralaunchpad;

const server::ClassEntry kClasses[] = {
    {CLSID_LaunchPad, "ReraLaunchPad.LaunchPad", "", "LaunchPad", "Apartment", true,
        ClassFactory<CLaunchPad>::getClassObject},
    {CLSID_CTab, "ReraLaunchPad.CTab", "", "CTab", "Apartment", true, nullptr},
    {CLSID_colTabs, "ReraLaunchPad.colTabs", "", "colTabs", "Apartment", true, nullptr},
    {CLSID_CButton, "ReraLaunchPad.CButton", "", "CButton", "Apartment", true, nullptr},
    {CLSID_colButtons, "ReraLaunchPad.colButtons", "", "colButtons", "Apartment", true, nullptr},
};

const server::TypeLibEntry kTypeLib{LIBID_ReraLaunchPad, 1, 0, "Rera LaunchPad for Qvt"};

} // namespace

DUVE_SERVER_EXPORTS(kClasses, &kTypeLib, LaunchPadObject::serverModule())
