// The server entry points of LegacySolver and what it registers: its one class, found by the
// trace analysis through the version-independent ProgID.

#include "analysis/LegacySolver/EventAnalysis.h"
#include "analysis/LegacySolver/LegacySolver.h"
#include "analysis/LegacySolver/LegacySolverModule.h"
#include "platform/com/ClassFactory.h"
#include "platform/server/ServerExports.h"

namespace {

const server::ClassEntry kClasses[] = {
    {legacy_solver::CLSID_EventAnalysis, "Rera.LegacySolver.EventAnalysis.1", "Rera.LegacySolver.EventAnalysis",
        "Rera LegacySolver EventAnalysis Class", "Both", false,
        ClassFactory<legacy_solver::CEventAnalysis>::getClassObject},
};

const server::TypeLibEntry kTypeLib{legacy_solver::LIBID_LegacySolver, 1, 0, "Rera LegacySolver 1.0 Type Library"};

} // namespace

DUVE_SERVER_EXPORTS(kClasses, &kTypeLib, legacy_solver::serverModule())
