#include "controls/XRotary/RotaryModule.h"

namespace xrotary {

ServerModule& RotaryObject::serverModule()
{
    static ServerModule module;
    return module;
}

} // namespace xrotary
