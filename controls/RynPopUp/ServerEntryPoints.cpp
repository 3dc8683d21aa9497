// The server entry points of RynPopUp and what it registers: its one control.

#include "controls/RynPopUp/CPopUp.h"
#include "platform/com/ClassFactory.h"
#include "platform/server/ServerExports.h"

namespace {

const server::ClassEntry kClasses[] = {
    {CLSID_PopUp, "RynPopUp.PopUp", "", "PopUp", "Apartment", true, ClassFactory<CPopUp>::getClassObject},
};

const server::TypeLibEntry kTypeLib{LIBID_RynPopUp, 1, 0, "RynPopUp"};

} // namespace

DUVE_SERVER_EXPORTS(kClasses, &kTypeLib, CPopUp::serverModule())
