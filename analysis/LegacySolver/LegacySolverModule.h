#pragma once
// The LegacySolver server's object counter.

#include "platform/com/ServerModule.h"

namespace legacy_solver {

ServerModule& serverModule();

} // namespace legacy_solver
