#pragma once
// The VApd DAC code (LSB) to use at one calibration temperature (degrees C). The code is 16 bits
// seen two ways: signed through VapdDacCode, unsigned through VapdDacCode16.

#include "modules/ModuleOrcaD/CalibrationObject.h"

namespace module_orcad {

class CEepromTemperatureCalibration : public CalibrationObject<CEepromTemperatureCalibration>,
                                      public DispatchImpl<IEepromTemperatureCalibration2> {
public:
    static constexpr CLSID kClsid = CLSID_EepromTemperatureCalibration;
    static constexpr DWORD kStreamVersion = 1;
    enum Field : size_t { kVapdDacCode, kTemperature };
    static constexpr FieldDesc kFields[] = {
        {.name = u"VapdDacCode", .kind = FieldKind::UInt16},
        {.name = u"Temperature", .kind = FieldKind::Int16},
    };
    using Interfaces = ChainInterfaces<IEepromTemperatureCalibration2, IEepromTemperatureCalibration>;
    using ErrorInterfaces = InterfaceList<IEepromTemperatureCalibration, IEepromTemperatureCalibration2>;

    HRESULT get_VapdDacCode(SHORT* value) override { return getInt32(kIid, kVapdDacCode, value); }
    HRESULT put_VapdDacCode(SHORT value) override { return putInt32(kVapdDacCode, static_cast<USHORT>(value)); }
    HRESULT get_Temperature(SHORT* value) override { return getInt32(kIid, kTemperature, value); }
    HRESULT put_Temperature(SHORT value) override { return putInt32(kTemperature, value); }
    HRESULT get_VapdDacCode16(LONG* value) override
    {
        return getInt32(IID_IEepromTemperatureCalibration2, kVapdDacCode, value);
    }
    HRESULT put_VapdDacCode16(LONG value) override { return putInt32(kVapdDacCode, static_cast<USHORT>(value)); }

private:
    static constexpr const IID& kIid = IID_IEepromTemperatureCalibration;
};

} // namespace module_orcad
