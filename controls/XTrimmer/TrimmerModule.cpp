#include "controls/XTrimmer/TrimmerModule.h"

namespace xtrimmer {

ServerModule& TrimmerObject::serverModule()
{
    static ServerModule module;
    return module;
}

} // namespace xtrimmer
