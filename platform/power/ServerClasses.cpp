/*
 * Holds the class table and type library record as static data and hands out views of them, so
 * callers can keep the span and the pointer without owning anything.
 */
#include "platform/power/ServerClasses.h"

#include "platform/com/ClassFactory.h"
#include "platform/power/CPowerStatus.h"

namespace power {

namespace {

const server::ClassEntry kClasses[] = {
    {CLSID_PowerStatus, "PowerStatus.PowerStatus", "", "PowerStatus Class", "Apartment", true,
        ClassFactory<CPowerStatus>::getClassObject},
};

const server::TypeLibEntry kTypeLib {LIBID_PowerStatusLib, 1, 0, "PowerStatus 1.0 Type Library"};

} // namespace

std::span<const server::ClassEntry> serverClasses()
{
    return kClasses;
}

const server::TypeLibEntry* serverTypeLib()
{
    return &kTypeLib;
}

} // namespace power
