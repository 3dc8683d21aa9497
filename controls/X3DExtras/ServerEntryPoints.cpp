// The server entry points of X3DExtras and what it registers: its one control.

#include "controls/X3DExtras/CPushSidePict.h"
#include "platform/com/ClassFactory.h"
#include "platform/server/ServerExports.h"

namespace {

const server::ClassEntry kClasses[] = {
    {CLSID_PushSidePict, "X3DExtras.PushSidePict", "", "PushSidePict", "Apartment", true,
        ClassFactory<CPushSidePict>::getClassObject},
};

const server::TypeLibEntry kTypeLib{LIBID_X3DExtras, 2, 0, "X3DExtras"};

} // namespace

DUVE_SERVER_EXPORTS(kClasses, &kTypeLib, CPushSidePict::serverModule())
