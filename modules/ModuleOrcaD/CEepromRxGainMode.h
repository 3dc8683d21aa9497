#pragma once
// The calibration of one receiver gain mode for one pulse: the gain mode, the Tz and Vamp codes to
// switch in, the APD gain, the high- and low-bandwidth filters (Hz), the Fresnel correction (dB)
// with its status, the laser power ratio and the saturation and noise levels (dBm). The codes are
// not checked against the stages.

#include "modules/ModuleOrcaD/CalibrationObject.h"

namespace module_orcad {

class CEepromRxGainMode : public CalibrationObject<CEepromRxGainMode>, public DispatchImpl<IEepromRxGainMode3> {
public:
    static constexpr CLSID kClsid = CLSID_EepromRxGainMode;
    static constexpr DWORD kStreamVersion = 3;
    static constexpr DWORD kOldestStreamVersion = 1;
    enum Field : size_t {
        kGainMode, kTzCode, kVampCode, kApdGain, kHighBandwidthFilter, kLowBandwidthFilter, kFresnelCalibrationStatus,
        kFresnelCorrection, kLaserPowerRatio, kSaturationLeveldBm, kNEP1avgdBm,
    };
    static constexpr FieldDesc kFields[] = {
        {.name = u"GainMode", .kind = FieldKind::Int32},
        {.name = u"TzCode", .kind = FieldKind::UInt8},
        {.name = u"VampCode", .kind = FieldKind::UInt8},
        {.name = u"ApdGain", .kind = FieldKind::Double},
        {.name = u"HighBandwidthFilter", .kind = FieldKind::Double},
        {.name = u"LowBandwidthFilter", .kind = FieldKind::Double},
        {.name = u"FresnelCalibrationStatus", .kind = FieldKind::Int32},
        {.name = u"FresnelCorrection", .kind = FieldKind::Double},
        {.name = u"LaserPowerRatio", .kind = FieldKind::Double, .doubleDefault = 1.0, .firstVersion = 2},
        {.name = u"SaturationLeveldBm", .kind = FieldKind::Double, .firstVersion = 3},
        {.name = u"NEP1avgdBm", .kind = FieldKind::Double, .firstVersion = 3},
    };
    using Interfaces = ChainInterfaces<IEepromRxGainMode3, IEepromRxGainMode, IEepromRxGainMode2>;
    using ErrorInterfaces = InterfaceList<IEepromRxGainMode, IEepromRxGainMode2, IEepromRxGainMode3>;

    // Any gain mode is stored, values outside the enumeration included.
    HRESULT get_GainMode(EGainMode* value) override { return getInt32(kIid, kGainMode, value); }
    HRESULT put_GainMode(EGainMode value) override { return putInt32(kGainMode, value); }
    HRESULT get_TzCode(BYTE* value) override { return getInt32(kIid, kTzCode, value); }
    HRESULT put_TzCode(BYTE value) override { return putInt32(kTzCode, value); }
    HRESULT get_VampCode(BYTE* value) override { return getInt32(kIid, kVampCode, value); }
    HRESULT put_VampCode(BYTE value) override { return putInt32(kVampCode, value); }
    HRESULT get_ApdGain(double* value) override { return getDouble(kIid, kApdGain, value); }
    HRESULT put_ApdGain(double value) override { return putDouble(kApdGain, value); }
    HRESULT get_HighBandwidthFilter(double* value) override { return getDouble(kIid, kHighBandwidthFilter, value); }
    HRESULT put_HighBandwidthFilter(double value) override { return putDouble(kHighBandwidthFilter, value); }
    HRESULT get_LowBandwidthFilter(double* value) override { return getDouble(kIid, kLowBandwidthFilter, value); }
    HRESULT put_LowBandwidthFilter(double value) override { return putDouble(kLowBandwidthFilter, value); }
    HRESULT get_FresnelCalibrationStatus(ECalibrationStatus* value) override
    {
        return getInt32(kIid, kFresnelCalibrationStatus, value);
    }
    HRESULT put_FresnelCalibrationStatus(ECalibrationStatus value) override
    {
        return putInt32Within(kIid, kFresnelCalibrationStatus, value, NotDone, NotApplicable);
    }
    HRESULT get_FresnelCorrection(double* value) override { return getDouble(kIid, kFresnelCorrection, value); }
    HRESULT put_FresnelCorrection(double value) override { return putDouble(kFresnelCorrection, value); }
    HRESULT get_LaserPowerRatio(double* value) override
    {
        return getDouble(IID_IEepromRxGainMode2, kLaserPowerRatio, value);
    }
    HRESULT put_LaserPowerRatio(double value) override { return putDouble(kLaserPowerRatio, value); }
    HRESULT get_SaturationLeveldBm(double* value) override
    {
        return getDouble(IID_IEepromRxGainMode3, kSaturationLeveldBm, value);
    }
    HRESULT put_SaturationLeveldBm(double value) override { return putDouble(kSaturationLeveldBm, value); }
    HRESULT get_NEP1avgdBm(double* value) override { return getDouble(IID_IEepromRxGainMode3, kNEP1avgdBm, value); }
    HRESULT put_NEP1avgdBm(double value) override { return putDouble(kNEP1avgdBm, value); }

private:
    static constexpr const IID& kIid = IID_IEepromRxGainMode;
};

} // namespace module_orcad
