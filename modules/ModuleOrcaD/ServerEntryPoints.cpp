// The server's four entry points over its class table.

#include "modules/ModuleOrcaD/CalibrationClasses.h"
#include "modules/ModuleOrcaD/ModuleOrcaD.h"
#include "modules/ModuleOrcaD/ModuleOrcaDModule.h"
#include "platform/server/ServerExports.h"

namespace {

const server::TypeLibEntry kTypeLib{module_orcad::LIBID_ModuleOrcaD, 1, 0, "RERA ModuleOrcaD 1.0 Type Library"};

} // namespace

DUVE_SERVER_EXPORTS(module_orcad::calibrationClasses(), &kTypeLib, module_orcad::serverModule())
