#pragma once
// The correction (dB) of the Fresnel level measured with one transimpedance stage and voltage
// amplifier, each named by the code that activates it. No put checks its value.

#include "modules/ModuleOrcaD/CalibrationObject.h"

namespace module_orcad {

class CEepromFresnelCorrection : public CalibrationObject<CEepromFresnelCorrection>,
                                 public DispatchImpl<IEepromFresnelCorrection> {
public:
    static constexpr CLSID kClsid = CLSID_EepromFresnelCorrection;
    static constexpr DWORD kStreamVersion = 1;
    enum Field : size_t { kTzCode, kVampCode, kValue };
    static constexpr FieldDesc kFields[] = {
        {.name = u"TzCode", .kind = FieldKind::UInt8},
        {.name = u"VampCode", .kind = FieldKind::UInt8},
        {.name = u"Value", .kind = FieldKind::Double},
    };
    using Interfaces = ChainInterfaces<IEepromFresnelCorrection>;
    using ErrorInterfaces = InterfaceList<IEepromFresnelCorrection>;

    HRESULT get_TzCode(BYTE* value) override { return getInt32(kIid, kTzCode, value); }
    HRESULT put_TzCode(BYTE value) override { return putInt32(kTzCode, value); }
    HRESULT get_VampCode(BYTE* value) override { return getInt32(kIid, kVampCode, value); }
    HRESULT put_VampCode(BYTE value) override { return putInt32(kVampCode, value); }
    HRESULT get_Value(double* value) override { return getDouble(kIid, kValue, value); }
    HRESULT put_Value(double value) override { return putDouble(kValue, value); }

private:
    static constexpr const IID& kIid = IID_IEepromFresnelCorrection;
};

} // namespace module_orcad
