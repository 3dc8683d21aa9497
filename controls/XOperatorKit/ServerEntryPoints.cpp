// The server entry points of XOperatorKit and what it registers: its one class.

#include "controls/XOperatorKit/CHmiInfo.h"
#include "platform/com/ClassFactory.h"
#include "platform/server/ServerExports.h"

namespace {

const server::ClassEntry kClasses[] = {
    {CLSID_CHmiInfo, "XOperatorKit.CHmiInfo", "", "CHmiInfo", "Apartment", true,
        ClassFactory<CHmiInfo>::getClassObject},
};

const server::TypeLibEntry kTypeLib{LIBID_XOperatorKit, 1, 0, "Rera Shell HMI Information Library 1.0"};

} // namespace

DUVE_SERVER_EXPORTS(kClasses, &kTypeLib, CHmiInfo::serverModule())
