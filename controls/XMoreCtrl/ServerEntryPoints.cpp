// The server entry points of XMoreCtrl and what it registers: its two controls.

#include "controls/XMoreCtrl/CXSeparator.h"
#include "controls/XMoreCtrl/CXSeparatorFrame.h"
#include "platform/com/ClassFactory.h"
#include "platform/server/ServerExports.h"

namespace {

const server::ClassEntry kClasses[] = {
    {CLSID_XSeparatorFrame, "XMoreCtrl.XSeparatorFrame", "", "XSeparatorFrame", "Apartment", true,
        ClassFactory<CXSeparatorFrame>::getClassObject},
    {CLSID_XSeparator, "XMoreCtrl.XSeparator", "", "XSeparator", "Apartment", true,
        ClassFactory<CXSeparator>::getClassObject},
};

const server::TypeLibEntry kTypeLib{LIBID_XMoreCtrl, 3, 2, "XMoreCtrl"};

} // namespace

DUVE_SERVER_EXPORTS(kClasses, &kTypeLib, XMoreObject::serverModule())
