// The server entry points of XHostBox and what it registers: its one control.

#include "controls/XHostBox/CXContainer.h"
#include "platform/com/ClassFactory.h"
#include "platform/server/ServerExports.h"

namespace {

const server::ClassEntry kClasses[] = {
    {CLSID_XContainer, "XHostBox.XContainer", "", "XContainer", "Apartment", true,
        ClassFactory<CXContainer>::getClassObject},
};

const server::TypeLibEntry kTypeLib{LIBID_XHostBox, 1, 0, "XHostBox"};

} // namespace

DUVE_SERVER_EXPORTS(kClasses, &kTypeLib, CXContainer::serverModule())
