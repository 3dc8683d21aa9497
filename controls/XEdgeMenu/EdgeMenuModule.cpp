/*
 * Holds the server's single ServerModule, built on the first call.
 */
#include "controls/XEdgeMenu/EdgeMenuModule.h"

namespace xedgemenu {

ServerModule& EdgeMenuObject::serverModule()
{
    static ServerModule module;
    return module;
}

} // namespace xedgemenu
