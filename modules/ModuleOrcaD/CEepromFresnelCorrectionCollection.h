#pragma once
// The Fresnel corrections of a laser, in order.

#include "modules/ModuleOrcaD/CalibrationObject.h"

namespace module_orcad {

class CEepromFresnelCorrectionCollection
    : public CalibrationCollection<CEepromFresnelCorrectionCollection, IEepromFresnelCorrectionCollection, IEepromFresnelCorrection> {
public:
    static constexpr CLSID kClsid = CLSID_EepromFresnelCorrectionCollection;
    static constexpr const char16_t* kItemPrefix = u"FresnelCorrection";
};

} // namespace module_orcad
