/*
 * Describes the gain as a table of rows and leaves storing and loading them to CalibrationObject;
 * the accessors pick a row and the helper for its type. The status put is held to a range, while
 * the gain put passes no limits. The temperature calibrations are a fixed child: a caller fetches
 * the collection and works on it, since there is no put to replace it.
 */
#pragma once
// One calibrated gain of an APD: the linear gain, its calibration status and the temperature
// calibrations made for it.

#include "modules/ModuleOrcaD/CalibrationObject.h"

namespace module_orcad {

class CEepromApdGain : public CalibrationObject<CEepromApdGain>, public DispatchImpl<IEepromApdGain> {
public:
    static constexpr CLSID kClsid = CLSID_EepromApdGain;
    static constexpr DWORD kStreamVersion = 1;
    // The values index kFields, so both lists must keep the same order.
    enum Field : size_t { kTemperatureCalibrationList, kGain, kCalibrationStatus };
    static constexpr FieldDesc kFields[] = {
        {.name = u"TemperatureCalibrationList", .kind = FieldKind::FixedChild,
            .childInterface = &IID_IEepromTemperatureCalibrationCollection,
            .childClass = &CLSID_EepromTemperatureCalibrationCollection},
        {.name = u"Gain", .kind = FieldKind::Double},
        {.name = u"CalibrationStatus", .kind = FieldKind::Int32},
    };
    using Interfaces = ChainInterfaces<IEepromApdGain>;
    using ErrorInterfaces = InterfaceList<IEepromApdGain>;

    HRESULT get_TemperatureCalibrationList(IEepromTemperatureCalibrationCollection** value) override
    {
        return getChild(kIid, kTemperatureCalibrationList, value);
    }
    HRESULT get_Gain(double* value) override { return getDouble(kIid, kGain, value); }
    HRESULT put_Gain(double value) override { return putDouble(kGain, value); }
    HRESULT get_CalibrationStatus(ECalibrationStatus* value) override { return getInt32(kIid, kCalibrationStatus, value); }
    HRESULT put_CalibrationStatus(ECalibrationStatus value) override
    {
        // The range runs from NotDone to NotApplicable, and the interface id goes along as it does
        // for the gets.
        return putInt32Within(kIid, kCalibrationStatus, value, NotDone, NotApplicable);
    }

private:
    static constexpr const IID& kIid = IID_IEepromApdGain;
};

} // namespace module_orcad
