// The server entry points of XTrimmer and what it registers: the tuning list.

#include "controls/XTrimmer/CXObjectTuning.h"
#include "platform/com/ClassFactory.h"
#include "platform/server/ServerExports.h"

namespace {

using namespace xtrimmer;

const server::ClassEntry kClasses[] = {
    {CLSID_XObjectTuning, "XTrimmer.XObjectTuning", "", "XObjectTuning", "Apartment", true,
        ClassFactory<CXObjectTuning>::getClassObject},
};

const server::TypeLibEntry kTypeLib{LIBID_XTrimmer, 1, 0, "Rera Control Tuning 1.0"};

} // namespace

DUVE_SERVER_EXPORTS(kClasses, &kTypeLib, TrimmerObject::serverModule())
