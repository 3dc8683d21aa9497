#pragma once
// The calibrated gains of an APD, in order.

#include "modules/ModuleOrcaD/CalibrationObject.h"

namespace module_orcad {

class CEepromApdGainCollection
    : public CalibrationCollection<CEepromApdGainCollection, IEepromApdGainCollection, IEepromApdGain> {
public:
    static constexpr CLSID kClsid = CLSID_EepromApdGainCollection;
    static constexpr const char16_t* kItemPrefix = u"ApdGain";
};

} // namespace module_orcad
