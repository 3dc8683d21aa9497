#pragma once
// A laser's tailing correction: the pulse width (s) from which it is applied.

#include "modules/ModuleOrcaD/CalibrationObject.h"

namespace module_orcad {

class CEepromTailingCorrection : public CalibrationObject<CEepromTailingCorrection>,
                                 public DispatchImpl<IEepromTailingCorrection> {
public:
    static constexpr CLSID kClsid = CLSID_EepromTailingCorrection;
    static constexpr DWORD kStreamVersion = 1;
    enum Field : size_t { kEnableFromPulseWidth };
    static constexpr FieldDesc kFields[] = {
        {.name = u"EnableFromPulseWidth", .kind = FieldKind::Double},
    };
    using Interfaces = ChainInterfaces<IEepromTailingCorrection>;
    using ErrorInterfaces = InterfaceList<IEepromTailingCorrection>;

    HRESULT get_EnableFromPulseWidth(double* value) override
    {
        return getDouble(IID_IEepromTailingCorrection, kEnableFromPulseWidth, value);
    }
    HRESULT put_EnableFromPulseWidth(double value) override { return putDouble(kEnableFromPulseWidth, value); }
};

} // namespace module_orcad
