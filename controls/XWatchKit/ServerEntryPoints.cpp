// The server entry points of XWatchKit and what it registers: its one control and its property page.

#include "controls/XWatchKit/CXMonitorContainer.h"
#include "controls/XWatchKit/Settings.h"
#include "platform/com/ClassFactory.h"
#include "platform/server/ServerExports.h"

namespace {

const server::ClassEntry kClasses[] = {
    {CLSID_XMonitorContainer, "XWatchKit.XMonitorContainer", "", "XMonitorContainer", "Apartment", true,
        ClassFactory<CXMonitorContainer>::getClassObject},
    {CLSID_Settings, "XWatchKit.Settings", "", "Settings", "Apartment", false, ClassFactory<Settings>::getClassObject},
};

const server::TypeLibEntry kTypeLib{LIBID_XWatchKit, 1, 0, "XWatchKit"};

} // namespace

DUVE_SERVER_EXPORTS(kClasses, &kTypeLib, CXMonitorContainer::serverModule())
