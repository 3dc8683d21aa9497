// The server entry points of XWatchKit and what it registers: its one control.

#include "controls/XWatchKit/CXMonitorContainer.h"
#include "platform/com/ClassFactory.h"
#include "platform/server/ServerExports.h"

namespace {

const server::ClassEntry kClasses[] = {
    {CLSID_XMonitorContainer, "XWatchKit.XMonitorContainer", "", "XMonitorContainer", "Apartment", true,
        ClassFactory<CXMonitorContainer>::getClassObject},
};

const server::TypeLibEntry kTypeLib{LIBID_XWatchKit, 1, 0, "XWatchKit"};

} // namespace

DUVE_SERVER_EXPORTS(kClasses, &kTypeLib, CXMonitorContainer::serverModule())
