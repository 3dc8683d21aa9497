#pragma once
// The temperature calibrations of an APD gain, in order.

#include "modules/ModuleOrcaD/CalibrationObject.h"

namespace module_orcad {

class CEepromTemperatureCalibrationCollection
    : public CalibrationCollection<CEepromTemperatureCalibrationCollection, IEepromTemperatureCalibrationCollection, IEepromTemperatureCalibration> {
public:
    static constexpr CLSID kClsid = CLSID_EepromTemperatureCalibrationCollection;
    static constexpr const char16_t* kItemPrefix = u"TemperatureCalibration";
};

} // namespace module_orcad
