#pragma once
// One calibrated gain of an APD with its calibration status and its temperature calibrations.

#include "modules/ModuleOrcaD/CTemperatureCalibration.h"
#include "modules/ModuleOrcaD/CalibrationList.h"

namespace module_orcad {

struct CApdGain {
    double Gain = 0.0;
    LONG CalibrationStatus = 0;
    CalibrationList<CTemperatureCalibration> TemperatureCalibrations;

    void ClearTemperatureCalibrations() { TemperatureCalibrations.clear(); }

    bool operator==(const CApdGain&) const = default;
};

} // namespace module_orcad
