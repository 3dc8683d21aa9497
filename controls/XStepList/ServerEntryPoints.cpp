// The server entry points of XStepList and what it registers: its up-down list.

#include "controls/XStepList/CUpDownList.h"
#include "platform/com/ClassFactory.h"
#include "platform/server/ServerExports.h"

namespace {

const server::ClassEntry kClasses[] = {
    {xsteplist::CLSID_UpDownList, "XStepList.UpDownList", "", "UpDownList", "Apartment", true,
        ClassFactory<xsteplist::CUpDownList>::getClassObject},
};

const server::TypeLibEntry kTypeLib{xsteplist::LIBID_XStepList, 18, 2, "XStepList"};

} // namespace

DUVE_SERVER_EXPORTS(kClasses, &kTypeLib, xsteplist::CUpDownList::serverModule())
