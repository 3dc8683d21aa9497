/*
 * Exposes the locator's calibration as three COM properties described by kFields and handled by
 * CalibrationObject. The supply current is a child object that can be read but not replaced, and
 * the calibration status is the one value checked on the way in.
 */
#pragma once
// The visual fault locator: its own supply current, its calibration status and the code (LSB) of
// the DAC that drives it.

#include "modules/ModuleOrcaD/CalibrationObject.h"

namespace module_orcad {

class CEepromVfl : public CalibrationObject<CEepromVfl>, public DispatchImpl<IEepromVfl> {
public:
    static constexpr CLSID kClsid = CLSID_EepromVfl;
    // With one version so far, no row needs a firstVersion.
    static constexpr DWORD kStreamVersion = 1;
    enum Field : size_t { kSupplyCurrent, kCalibrationStatus, kDacCode };
    static constexpr FieldDesc kFields[] = {
        {.name = u"SupplyCurrent", .kind = FieldKind::FixedChild, .childInterface = &IID_IEepromSupplyCurrent,
            .childClass = &CLSID_EepromSupplyCurrent},
        {.name = u"CalibrationStatus", .kind = FieldKind::Int32},
        {.name = u"DacCode", .kind = FieldKind::Int16},
    };
    using Interfaces = ChainInterfaces<IEepromVfl>;
    using ErrorInterfaces = InterfaceList<IEepromVfl>;

    // There is no matching put: a caller changes the current through the object returned here.
    HRESULT get_SupplyCurrent(IEepromSupplyCurrent** value) override { return getChild(kIid, kSupplyCurrent, value); }
    HRESULT get_CalibrationStatus(ECalibrationStatus* value) override { return getInt32(kIid, kCalibrationStatus, value); }
    HRESULT put_CalibrationStatus(ECalibrationStatus value) override
    {
        // Only statuses from NotDone through NotApplicable pass, since a COM caller can send any
        // number in an enum argument.
        return putInt32Within(kIid, kCalibrationStatus, value, NotDone, NotApplicable);
    }
    HRESULT get_DacCode(SHORT* value) override { return getInt32(kIid, kDacCode, value); }
    // The code is a signed 16-bit number, -32768 to 32767, and no narrower DAC range is applied
    // here.
    HRESULT put_DacCode(SHORT value) override { return putInt32(kDacCode, value); }

private:
    static constexpr const IID& kIid = IID_IEepromVfl;
};

} // namespace module_orcad
