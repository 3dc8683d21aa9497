#pragma once
// The currents (A) a board draws on the +12 V, -12 V, +5 V and +3.3 V lines and its power-up and
// power-down delays (s). No put checks its value.

#include "modules/ModuleOrcaD/CalibrationObject.h"

namespace module_orcad {

class CEepromSupplyCurrent : public CalibrationObject<CEepromSupplyCurrent>, public DispatchImpl<IEepromSupplyCurrent> {
public:
    static constexpr CLSID kClsid = CLSID_EepromSupplyCurrent;
    static constexpr DWORD kStreamVersion = 1;
    enum Field : size_t { kCurrent12P, kCurrent12N, kCurrent5, kCurrent3, kPowerUpDelay, kPowerDownDelay };
    static constexpr FieldDesc kFields[] = {
        {.name = u"Current12P", .kind = FieldKind::Double},
        {.name = u"Current12N", .kind = FieldKind::Double},
        {.name = u"Current5", .kind = FieldKind::Double},
        {.name = u"Current3", .kind = FieldKind::Double},
        {.name = u"PowerUpDelay", .kind = FieldKind::Double},
        {.name = u"PowerDownDelay", .kind = FieldKind::Double},
    };
    using Interfaces = ChainInterfaces<IEepromSupplyCurrent>;
    using ErrorInterfaces = InterfaceList<IEepromSupplyCurrent>;

    HRESULT get_Current12P(double* value) override { return getDouble(kIid, kCurrent12P, value); }
    HRESULT put_Current12P(double value) override { return putDouble(kCurrent12P, value); }
    HRESULT get_Current12N(double* value) override { return getDouble(kIid, kCurrent12N, value); }
    HRESULT put_Current12N(double value) override { return putDouble(kCurrent12N, value); }
    HRESULT get_Current5(double* value) override { return getDouble(kIid, kCurrent5, value); }
    HRESULT put_Current5(double value) override { return putDouble(kCurrent5, value); }
    HRESULT get_Current3(double* value) override { return getDouble(kIid, kCurrent3, value); }
    HRESULT put_Current3(double value) override { return putDouble(kCurrent3, value); }
    HRESULT get_PowerUpDelay(double* value) override { return getDouble(kIid, kPowerUpDelay, value); }
    HRESULT put_PowerUpDelay(double value) override { return putDouble(kPowerUpDelay, value); }
    HRESULT get_PowerDownDelay(double* value) override { return getDouble(kIid, kPowerDownDelay, value); }
    HRESULT put_PowerDownDelay(double value) override { return putDouble(kPowerDownDelay, value); }

private:
    static constexpr const IID& kIid = IID_IEepromSupplyCurrent;
};

} // namespace module_orcad
