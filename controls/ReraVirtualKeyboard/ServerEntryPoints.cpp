// The server entry points of ReraVirtualKeyboard and what it registers: its one class.

#include "controls/ReraVirtualKeyboard/CReraKeyboard.h"
#include "platform/com/ClassFactory.h"
#include "platform/server/ServerExports.h"

namespace {

const server::ClassEntry kClasses[] = {
    {CLSID_CReraKeyboard, "ReraVirtualKeyboard.CReraKeyboard", "", "CReraKeyboard", "Apartment", true,
        ClassFactory<CReraKeyboard>::getClassObject},
};

const server::TypeLibEntry kTypeLib{LIBID_ReraVirtualKeyboard, 1, 0, "Rera Virtual Keyboard for QVT 1.0"};

} // namespace

DUVE_SERVER_EXPORTS(kClasses, &kTypeLib, CReraKeyboard::serverModule())
