#pragma once
// The pulsors of the transmitter section, in order.

#include "modules/ModuleOrcaD/CalibrationObject.h"

namespace module_orcad {

class CEepromPulsorCollection
    : public CalibrationCollection<CEepromPulsorCollection, IEepromPulsorCollection, IEepromPulsor> {
public:
    static constexpr CLSID kClsid = CLSID_EepromPulsorCollection;
    static constexpr const char16_t* kItemPrefix = u"Pulsor";
};

} // namespace module_orcad
