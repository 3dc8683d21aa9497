#include "services/BayScout/BayScoutModule.h"

namespace bayscout {

ServerModule& serverModule()
{
    static ServerModule module;
    return module;
}

} // namespace bayscout
