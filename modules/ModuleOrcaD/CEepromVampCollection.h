#pragma once
// The voltage amplifiers of the receiver section, in order.

#include "modules/ModuleOrcaD/CalibrationObject.h"

namespace module_orcad {

class CEepromVampCollection
    : public CalibrationCollection<CEepromVampCollection, IEepromVampCollection, IEepromVamp> {
public:
    static constexpr CLSID kClsid = CLSID_EepromVampCollection;
    static constexpr const char16_t* kItemPrefix = u"Vamp";
};

} // namespace module_orcad
