#pragma once
// The APDs of the receiver section, in order.

#include "modules/ModuleOrcaD/CalibrationObject.h"

namespace module_orcad {

class CEepromApdCollection
    : public CalibrationCollection<CEepromApdCollection, IEepromApdCollection, IEepromApd> {
public:
    static constexpr CLSID kClsid = CLSID_EepromApdCollection;
    static constexpr const char16_t* kItemPrefix = u"Apd";
};

} // namespace module_orcad
