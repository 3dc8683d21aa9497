// The server entry points of BayScout and what it registers: its one class.

#include "platform/com/ClassFactory.h"
#include "platform/server/ServerExports.h"
#include "services/BayScout/CDetect.h"

namespace {

const server::ClassEntry kClasses[] = {
    {bayscout::CLSID_Detect, "RERA.BayScout.Detect.1", "RERA.BayScout.Detect", "RERA Detect Class", "Both", true,
        ClassFactory<bayscout::CDetect>::getClassObject},
};

const server::TypeLibEntry kTypeLib{bayscout::LIBID_BayScoutLib, 1, 0, "RERA BayScout 1.0 Type Library"};

} // namespace

DUVE_SERVER_EXPORTS(kClasses, &kTypeLib, bayscout::serverModule())
