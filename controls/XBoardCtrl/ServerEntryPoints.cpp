// The server entry points of XBoardCtrl and what it registers: its one control.

#include "controls/XBoardCtrl/CXPanel.h"
#include "platform/com/ClassFactory.h"
#include "platform/server/ServerExports.h"

namespace {

const server::ClassEntry kClasses[] = {
    {CLSID_XPanel, "XBoardCtrl.XPanel", "", "XPanel", "Apartment", true, ClassFactory<CXPanel>::getClassObject},
};

const server::TypeLibEntry kTypeLib{LIBID_XBoardCtrl, 2, 0, "XBoardCtrl"};

} // namespace

DUVE_SERVER_EXPORTS(kClasses, &kTypeLib, CXPanel::serverModule())
