#pragma once
// The visual fault locator: its calibration status, the DAC code (LSB) that drives it and its
// supply current.

#include "modules/ModuleOrcaD/CSupplyCurrent.h"
#include "platform/com/Types.h"

namespace module_orcad {

struct CVfl {
    LONG CalibrationStatus = 0;
    SHORT DacCode = 0;
    CSupplyCurrent SupplyCurrent;

    bool operator==(const CVfl&) const = default;
};

} // namespace module_orcad
