// The limiter control and its record class; the thread's collection of records is not for
// clients to create.

#include "controls/XFrameClamp/ServerClasses.h"

#include "controls/XFrameClamp/CXLimiter.h"
#include "controls/XFrameClamp/SizeRecord.h"
#include "platform/com/ClassFactory.h"

namespace xframeclamp {

namespace {

const server::ClassEntry kClasses[] = {
    {CLSID_XLimiter, "XFrameClamp.XLimiter", "", "XLimiter", "Apartment", true,
        ClassFactory<CXLimiter>::getClassObject},
    {CLSID_CSpec, "XFrameClamp.CSpec", "", "CSpec", "Apartment", true, ClassFactory<CSpec>::getClassObject},
    {CLSID_colSpecs, "XFrameClamp.colSpecs", "", "colSpecs", "Apartment", true, nullptr},
};

const server::TypeLibEntry kTypeLib {LIBID_XFrameClamp, 1, 0, "XFrameClamp"};

} // namespace

std::span<const server::ClassEntry> serverClasses()
{
    return kClasses;
}

const server::TypeLibEntry* serverTypeLib()
{
    return &kTypeLib;
}

} // namespace xframeclamp
