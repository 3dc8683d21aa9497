// The server entry points of XFrameClamp and what it registers: the limiter control and its
// record class; the thread's collection of records is not for clients to create.

#include "controls/XFrameClamp/SizeRecord.h"
#include "controls/XFrameClamp/CXLimiter.h"
#include "platform/com/ClassFactory.h"
#include "platform/server/ServerExports.h"

namespace {

const server::ClassEntry kClasses[] = {
    {CLSID_XLimiter, "XFrameClamp.XLimiter", "", "XLimiter", "Apartment", true, ClassFactory<CXLimiter>::getClassObject},
    {CLSID_CSpec, "XFrameClamp.CSpec", "", "CSpec", "Apartment", true, ClassFactory<CSpec>::getClassObject},
    {CLSID_colSpecs, "XFrameClamp.colSpecs", "", "colSpecs", "Apartment", true, nullptr},
};

const server::TypeLibEntry kTypeLib{LIBID_XFrameClamp, 1, 0, "XFrameClamp"};

} // namespace

DUVE_SERVER_EXPORTS(kClasses, &kTypeLib, XFrameClampObject::serverModule())
