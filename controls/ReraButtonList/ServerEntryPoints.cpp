// The server entry points of ReraButtonList and what it registers: the control and its two
// item classes, which clients get from the control rather than create.

#include "controls/ReraButtonList/CButtonList.h"
#include "platform/com/ClassFactory.h"
#include "platform/server/ServerExports.h"

namespace {

using namespace rerabuttonlist;

const server::ClassEntry kClasses[] = {
    {CLSID_ButtonList, "ReraButtonList.ButtonList", "", "ButtonList", "Apartment", true,
        ClassFactory<CButtonList>::getClassObject},
    {CLSID_CButton, "ReraButtonList.CButton", "", "CButton", "Apartment", true, nullptr},
    {CLSID_colButtons, "ReraButtonList.colButtons", "", "colButtons", "Apartment", true, nullptr},
};

const server::TypeLibEntry kTypeLib{LIBID_ReraButtonList, 1, 0, "Rera Button List for Qvt"};

} // namespace

DUVE_SERVER_EXPORTS(kClasses, &kTypeLib, ButtonListObject::serverModule())
