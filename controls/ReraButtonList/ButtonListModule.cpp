/*
 * Hands out one module object, built on the first call.
 */
#include "controls/ReraButtonList/ButtonListModule.h"

namespace rerabuttonlist {

ServerModule& ButtonListObject::serverModule()
{
    static ServerModule module;
    return module;
}

} // namespace rerabuttonlist
