#pragma once
// The receiver gain modes of a pulse, in order.

#include "modules/ModuleOrcaD/CalibrationObject.h"

namespace module_orcad {

class CEepromRxGainModeCollection
    : public CalibrationCollection<CEepromRxGainModeCollection, IEepromRxGainModeCollection, IEepromRxGainMode> {
public:
    static constexpr CLSID kClsid = CLSID_EepromRxGainModeCollection;
    static constexpr const char16_t* kItemPrefix = u"RxGainMode";
};

} // namespace module_orcad
