#pragma once
// The pulses of a laser, in order.

#include "modules/ModuleOrcaD/CalibrationObject.h"

namespace module_orcad {

class CEepromPulseCollection
    : public CalibrationCollection<CEepromPulseCollection, IEepromPulseCollection, IEepromPulse> {
public:
    static constexpr CLSID kClsid = CLSID_EepromPulseCollection;
    static constexpr const char16_t* kItemPrefix = u"Pulse";
};

} // namespace module_orcad
