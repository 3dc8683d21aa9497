#pragma once
// One calibrated pulse of a laser: width (s), incident APD power (W), normalisation exponent, the
// optical pulse calibration and range limits (s), the highest reflectance to display (whole dB)
// and its receiver gain modes.

#include "modules/ModuleOrcaD/CRxGainMode.h"
#include "modules/ModuleOrcaD/CalibrationList.h"

#include <cstdint>

namespace module_orcad {

struct CPulse {
    double Width = 0.0;
    double IncidentApdPower = 0.0;
    double NormalizationExponent = 0.0;
    double OpticalPulseCalibration = 0.0;
    double MinimumRange = 0.0;
    double MaximumRange = 0.0;
    std::int8_t MaximumReflectanceLevelToDisplay = 0;
    CalibrationList<CRxGainMode> RxGainModes;

    void ClearRxGainModes() { RxGainModes.clear(); }

    bool operator==(const CPulse&) const = default;
};

} // namespace module_orcad
