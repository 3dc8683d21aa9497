#pragma once
// The module-level identities of the module interfaces, as the instrument reaches its module
// through them. Inside the instrument's namespace the unqualified names are its own identities.

#include "modules/ModuleInterfaces/ModuleOrcaDInterfaces.h"

namespace module_level {

using ::IAcquisitionConfig;
using ::IAcquisitionConfig2;
using ::IAcquisitionConfig3;
using ::IAcquisitionConfig4;
using ::IAcquisitionConfig5;
using ::IAcquisitionControl;
using ::IAcquisitionControl2;
using ::IAcquisitionResults;
using ::IAcquisitionResults2;
using ::IDuveAcquisitionOptions;
using ::IDuveAcquisitionOptions2;
using ::ILaser;
using ::ILaser2;
using ::IModuleInfo;
using ::IStartupOptions;
using ::IStatus;
using ::IVfl;

inline constexpr CLSID CLSID_ModuleOrca = ::CLSID_ModuleOrca;

} // namespace module_level
