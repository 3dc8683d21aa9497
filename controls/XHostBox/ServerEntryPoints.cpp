// The server entry points of XHostBox and what it registers: its one control and its property page.

#include "controls/XHostBox/CXContainer.h"
#include "controls/XHostBox/prpProps.h"
#include "platform/com/ClassFactory.h"
#include "platform/server/ServerExports.h"

namespace {

const server::ClassEntry kClasses[] = {
    {CLSID_XContainer, "XHostBox.XContainer", "", "XContainer", "Apartment", true,
        ClassFactory<CXContainer>::getClassObject},
    {CLSID_prpProps, "XHostBox.prpProps", "", "prpProps", "Apartment", false, ClassFactory<prpProps>::getClassObject},
};

const server::TypeLibEntry kTypeLib{LIBID_XHostBox, 1, 0, "XHostBox"};

} // namespace

DUVE_SERVER_EXPORTS(kClasses, &kTypeLib, CXContainer::serverModule())
