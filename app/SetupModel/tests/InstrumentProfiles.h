#pragma once
// Module profiles the acquisition tests run on, as instruments report them.

#include "app/SetupModel/InstrumentProfile.h"

namespace setup_test {

// An older module: 1310 and 1550 nm, no per-wavelength fibre codes, model 154.
InstrumentRef OlderSingleModeModule();
// A newer module: 1310 nm single-mode and 850 nm multimode (code 1), model 155.
InstrumentRef NewerMixedModule();
// A newer module with output ports: 1310 and 1550 nm on port 0, 1625 nm on port 1, 850 and
// 1300 nm multimode.
InstrumentRef PortedModule();

} // namespace setup_test
