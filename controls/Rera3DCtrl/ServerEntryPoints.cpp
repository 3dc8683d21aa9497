// The server entry points of Rera3DCtrl and what it registers: its controls.

#include "controls/Rera3DCtrl/CPushButton.h"
#include "platform/com/ClassFactory.h"
#include "platform/server/ServerExports.h"

namespace {

const server::ClassEntry kClasses[] = {
    {CLSID_PushButton, "Rera3DCtrlprj.PushButton", "", "PushButton", "Apartment", true,
        ClassFactory<CPushButton>::getClassObject},
};

const server::TypeLibEntry kTypeLib{LIBID_Rera3DCtrlprj, 10, 3, "Rera 3D Controls"};

} // namespace

DUVE_SERVER_EXPORTS(kClasses, &kTypeLib, Rera3DObject::serverModule())
