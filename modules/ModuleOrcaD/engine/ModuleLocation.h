#pragma once
// Names the module's position to the platform's locator, once more after 4 s when the first
// call fails; an absent locator is no failure.

#include "platform/modulebus/Clock.h"
#include "platform/com/Types.h"

namespace module_orcad {

void LocateModule(SHORT a, SHORT b, SHORT c, SHORT d, modulebus::Clock& clock);

} // namespace module_orcad
