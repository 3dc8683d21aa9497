// The server entry points of ReraGlider and what it registers: its one control.

#include "controls/ReraGlider/CGlider.h"
#include "platform/com/ClassFactory.h"
#include "platform/server/ServerExports.h"

namespace {

const server::ClassEntry kClasses[] = {
    {CLSID_Glider, "ReraGlider.Glider", "", "Glider", "Apartment", true, ClassFactory<CGlider>::getClassObject},
};

const server::TypeLibEntry kTypeLib{LIBID_ReraGlider, 1, 0, "Rera Glider for Qvt"};

} // namespace

DUVE_SERVER_EXPORTS(kClasses, &kTypeLib, CGlider::serverModule())
