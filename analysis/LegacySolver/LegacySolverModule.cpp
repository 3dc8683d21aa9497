/*
 * Keeps one module object, built on the first call.
 */
#include "analysis/LegacySolver/LegacySolverModule.h"

namespace legacy_solver {

ServerModule& serverModule()
{
    static ServerModule module;
    return module;
}

} // namespace legacy_solver
