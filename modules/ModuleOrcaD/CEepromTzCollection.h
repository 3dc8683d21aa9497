#pragma once
// The transimpedance stages of the receiver section, in order.

#include "modules/ModuleOrcaD/CalibrationObject.h"

namespace module_orcad {

class CEepromTzCollection
    : public CalibrationCollection<CEepromTzCollection, IEepromTzCollection, IEepromTz> {
public:
    static constexpr CLSID kClsid = CLSID_EepromTzCollection;
    static constexpr const char16_t* kItemPrefix = u"Tz";
};

} // namespace module_orcad
