// The server entry points of ReraTabCtrl and what it registers: the colour tab and its strip.

#include "controls/ReraTabCtrl/CColorTab.h"
#include "controls/ReraTabCtrl/CVertTabFrame.h"
#include "platform/com/ClassFactory.h"
#include "platform/server/ServerExports.h"

namespace {

const server::ClassEntry kClasses[] = {
    {CLSID_VertTabFrame, "ReraTabCtrl.VertTabFrame", "", "VertTabFrame", "Apartment", true,
        ClassFactory<CVertTabFrame>::getClassObject},
    {CLSID_ColorTab, "ReraTabCtrl.ColorTab", "", "ColorTab", "Apartment", true,
        ClassFactory<CColorTab>::getClassObject},
};

const server::TypeLibEntry kTypeLib{LIBID_ReraTabCtrl, 1, 2, "ReraTabCtrl"};

} // namespace

DUVE_SERVER_EXPORTS(kClasses, &kTypeLib, ReraTabObject::serverModule())
