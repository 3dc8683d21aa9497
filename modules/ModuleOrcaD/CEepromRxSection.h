#pragma once
// The receiver section: the high-speed acquisition ADC, the ADC dither, IDark and VApd DACs with
// their delays (s), the acquisition timing counts (in sampling periods), the APD temperature
// conversion, the settling delays of the receive chain, and its components: the VApd supply
// current, the APD, Tz and Vamp lists, the inverting Vamp and an optional APD TEC supply current.
// The periods and the transition level must be above zero when put.

#include "modules/ModuleOrcaD/CalibrationObject.h"

namespace module_orcad {

class CEepromRxSection : public CalibrationObject<CEepromRxSection>, public DispatchImpl<IEepromRxSection4> {
public:
    static constexpr CLSID kClsid = CLSID_EepromRxSection;
    static constexpr DWORD kStreamVersion = 4;
    static constexpr DWORD kOldestStreamVersion = 1;
    enum Field : size_t {
        kVapdSupplyCurrent, kApdList, kTzList, kVampList, kVampInv, kHsAdcSamplingRate, kHsAdcResolution, kHsAdcC0,
        kHsAdcC1, kHsAdcOffsetTarget, kAdcDitherDacResolution, kAdcDitherDacC0, kAdcDitherDacC1, kAdcDitherDacDelay,
        kIdarkDacResolution, kIdarkDacC0, kIdarkDacC1, kIdarkDacDelay, kVapdDacResolution, kVapdDacC0, kVapdDacC1,
        kVapdDacDelay, kMaxLargeDitherAmplitude, kdPAQ, kdEPP, kMinimumEPP, kEPPd, kApdTemperatureC0,
        kApdTemperatureC1, kIdarkAdjustTzOutThreshold, kChainSelectionDelay, kAdcDitherDacDelayPeriod,
        kIdarkDacDelayPeriod, kVapdDacDelayPeriod, kChainSelectionDelayPeriod, kTransitionLevelForRecoveryCheck,
        kVapdDacC0LowScale, kVapdDacC1LowScale, kVapdDacC0HighScale, kVapdDacC1HighScale, kAmpPowerUpDelay,
        kAmpPowerDownDelay, kApdGainSelectionDelay, kAdcTempApdResolution, kDacTecApdResolution, kApdTecSupplyCurrent,
    };
    // Version 1 kept the low-scale pair under its old names after the VApd DAC's resolution;
    // version 2 moved it behind the transition level and added the high-scale pair.
    static constexpr FieldDesc kFields[] = {
        {.name = u"VapdSupplyCurrent", .kind = FieldKind::FixedChild, .childInterface = &IID_IEepromSupplyCurrent,
            .childClass = &CLSID_EepromSupplyCurrent},
        {.name = u"ApdList", .kind = FieldKind::FixedChild, .childInterface = &IID_IEepromApdCollection,
            .childClass = &CLSID_EepromApdCollection},
        {.name = u"TzList", .kind = FieldKind::FixedChild, .childInterface = &IID_IEepromTzCollection,
            .childClass = &CLSID_EepromTzCollection},
        {.name = u"VampList", .kind = FieldKind::FixedChild, .childInterface = &IID_IEepromVampCollection,
            .childClass = &CLSID_EepromVampCollection},
        {.name = u"VampInv", .kind = FieldKind::FixedChild, .childInterface = &IID_IEepromVamp,
            .childClass = &CLSID_EepromVamp},
        {.name = u"HsAdcSamplingRate", .kind = FieldKind::Double},
        {.name = u"HsAdcResolution", .kind = FieldKind::UInt8},
        {.name = u"HsAdcC0", .kind = FieldKind::Double},
        {.name = u"HsAdcC1", .kind = FieldKind::Double},
        {.name = u"HsAdcOffsetTarget", .kind = FieldKind::Double},
        {.name = u"AdcDitherDacResolution", .kind = FieldKind::UInt8},
        {.name = u"AdcDitherDacC0", .kind = FieldKind::Double},
        {.name = u"AdcDitherDacC1", .kind = FieldKind::Double},
        {.name = u"AdcDitherDacDelay", .kind = FieldKind::Double},
        {.name = u"IdarkDacResolution", .kind = FieldKind::UInt8},
        {.name = u"IdarkDacC0", .kind = FieldKind::Double},
        {.name = u"IdarkDacC1", .kind = FieldKind::Double},
        {.name = u"IdarkDacDelay", .kind = FieldKind::Double},
        {.name = u"VapdDacResolution", .kind = FieldKind::UInt8},
        {.name = u"VapdDacC0", .kind = FieldKind::Double, .lastVersion = 1, .aliasOf = kVapdDacC0LowScale},
        {.name = u"VapdDacC1", .kind = FieldKind::Double, .lastVersion = 1, .aliasOf = kVapdDacC1LowScale},
        {.name = u"VapdDacDelay", .kind = FieldKind::Double},
        {.name = u"MaxLargeDitherAmplitude", .kind = FieldKind::Double},
        {.name = u"dPAQ", .kind = FieldKind::Int16},
        {.name = u"dEPP", .kind = FieldKind::Int16},
        {.name = u"MinimumEPP", .kind = FieldKind::Int16},
        {.name = u"EPPd", .kind = FieldKind::Int16},
        {.name = u"ApdTemperatureC0", .kind = FieldKind::Double},
        {.name = u"ApdTemperatureC1", .kind = FieldKind::Double, .doubleDefault = 0.0625},
        {.name = u"IdarkAdjustTzOutThreshold", .kind = FieldKind::Double},
        {.name = u"ChainSelectionDelay", .kind = FieldKind::Double, .doubleDefault = 0.01},
        {.name = u"AdcDitherDacDelayPeriod", .kind = FieldKind::Double, .doubleDefault = 2.5e-8},
        {.name = u"IdarkDacDelayPeriod", .kind = FieldKind::Double, .doubleDefault = 2.5e-8},
        {.name = u"VapdDacDelayPeriod", .kind = FieldKind::Double, .doubleDefault = 1e-6},
        {.name = u"ChainSelectionDelayPeriod", .kind = FieldKind::Double, .doubleDefault = 1e-6},
        {.name = u"TransitionLevelForRecoveryCheck", .kind = FieldKind::Double, .doubleDefault = 20.0},
        {.name = u"VapdDacC0LowScale", .kind = FieldKind::Double, .firstVersion = 2},
        {.name = u"VapdDacC1LowScale", .kind = FieldKind::Double, .firstVersion = 2},
        {.name = u"VapdDacC0HighScale", .kind = FieldKind::Double, .firstVersion = 2},
        {.name = u"VapdDacC1HighScale", .kind = FieldKind::Double, .firstVersion = 2},
        {.name = u"AmpPowerUpDelay", .kind = FieldKind::Double, .firstVersion = 3},
        {.name = u"AmpPowerDownDelay", .kind = FieldKind::Double, .firstVersion = 3},
        {.name = u"ApdGainSelectionDelay", .kind = FieldKind::Double, .firstVersion = 3},
        {.name = u"AdcTempApdResolution", .kind = FieldKind::UInt8, .firstVersion = 4},
        {.name = u"DacTecApdResolution", .kind = FieldKind::UInt8, .firstVersion = 4},
        {.name = u"ApdTecSupplyCurrent", .kind = FieldKind::Child, .childInterface = &IID_IEepromSupplyCurrent,
            .firstVersion = 4, .bagAsDispatch = true},
    };
    using Interfaces = ChainInterfaces<IEepromRxSection4, IEepromRxSection, IEepromRxSection2, IEepromRxSection3>;
    using ErrorInterfaces = InterfaceList<IEepromRxSection, IEepromRxSection2, IEepromRxSection3, IEepromRxSection4>;

    HRESULT get_VapdSupplyCurrent(IEepromSupplyCurrent** value) override
    {
        return getChild(kIid, kVapdSupplyCurrent, value);
    }
    HRESULT get_ApdList(IEepromApdCollection** value) override { return getChild(kIid, kApdList, value); }
    HRESULT get_TzList(IEepromTzCollection** value) override { return getChild(kIid, kTzList, value); }
    HRESULT get_VampList(IEepromVampCollection** value) override { return getChild(kIid, kVampList, value); }
    HRESULT get_VampInv(IEepromVamp** value) override { return getChild(kIid, kVampInv, value); }
    HRESULT get_HsAdcSamplingRate(double* value) override { return getDouble(kIid, kHsAdcSamplingRate, value); }
    HRESULT put_HsAdcSamplingRate(double value) override { return putDouble(kHsAdcSamplingRate, value); }
    HRESULT get_HsAdcResolution(BYTE* value) override { return getInt32(kIid, kHsAdcResolution, value); }
    HRESULT put_HsAdcResolution(BYTE value) override { return putInt32(kHsAdcResolution, value); }
    HRESULT get_HsAdcC0(double* value) override { return getDouble(kIid, kHsAdcC0, value); }
    HRESULT put_HsAdcC0(double value) override { return putDouble(kHsAdcC0, value); }
    HRESULT get_HsAdcC1(double* value) override { return getDouble(kIid, kHsAdcC1, value); }
    HRESULT put_HsAdcC1(double value) override { return putDouble(kHsAdcC1, value); }
    HRESULT get_HsAdcOffsetTarget(double* value) override { return getDouble(kIid, kHsAdcOffsetTarget, value); }
    HRESULT put_HsAdcOffsetTarget(double value) override { return putDouble(kHsAdcOffsetTarget, value); }
    HRESULT get_AdcDitherDacResolution(BYTE* value) override { return getInt32(kIid, kAdcDitherDacResolution, value); }
    HRESULT put_AdcDitherDacResolution(BYTE value) override { return putInt32(kAdcDitherDacResolution, value); }
    HRESULT get_AdcDitherDacC0(double* value) override { return getDouble(kIid, kAdcDitherDacC0, value); }
    HRESULT put_AdcDitherDacC0(double value) override { return putDouble(kAdcDitherDacC0, value); }
    HRESULT get_AdcDitherDacC1(double* value) override { return getDouble(kIid, kAdcDitherDacC1, value); }
    HRESULT put_AdcDitherDacC1(double value) override { return putDouble(kAdcDitherDacC1, value); }
    HRESULT get_AdcDitherDacDelay(double* value) override { return getDouble(kIid, kAdcDitherDacDelay, value); }
    HRESULT put_AdcDitherDacDelay(double value) override { return putDouble(kAdcDitherDacDelay, value); }
    HRESULT get_IdarkDacResolution(BYTE* value) override { return getInt32(kIid, kIdarkDacResolution, value); }
    HRESULT put_IdarkDacResolution(BYTE value) override { return putInt32(kIdarkDacResolution, value); }
    HRESULT get_IdarkDacC0(double* value) override { return getDouble(kIid, kIdarkDacC0, value); }
    HRESULT put_IdarkDacC0(double value) override { return putDouble(kIdarkDacC0, value); }
    HRESULT get_IdarkDacC1(double* value) override { return getDouble(kIid, kIdarkDacC1, value); }
    HRESULT put_IdarkDacC1(double value) override { return putDouble(kIdarkDacC1, value); }
    HRESULT get_IdarkDacDelay(double* value) override { return getDouble(kIid, kIdarkDacDelay, value); }
    HRESULT put_IdarkDacDelay(double value) override { return putDouble(kIdarkDacDelay, value); }
    HRESULT get_VapdDacResolution(BYTE* value) override { return getInt32(kIid, kVapdDacResolution, value); }
    HRESULT put_VapdDacResolution(BYTE value) override { return putInt32(kVapdDacResolution, value); }
    // The obsolete names of the low-scale pair.
    HRESULT get_VapdDacC0(double* value) override { return getDouble(kIid, kVapdDacC0LowScale, value); }
    HRESULT put_VapdDacC0(double value) override { return putDouble(kVapdDacC0LowScale, value); }
    HRESULT get_VapdDacC1(double* value) override { return getDouble(kIid, kVapdDacC1LowScale, value); }
    HRESULT put_VapdDacC1(double value) override { return putDouble(kVapdDacC1LowScale, value); }
    HRESULT get_VapdDacDelay(double* value) override { return getDouble(kIid, kVapdDacDelay, value); }
    HRESULT put_VapdDacDelay(double value) override { return putDouble(kVapdDacDelay, value); }
    HRESULT get_MaxLargeDitherAmplitude(double* value) override
    {
        return getDouble(kIid, kMaxLargeDitherAmplitude, value);
    }
    HRESULT put_MaxLargeDitherAmplitude(double value) override { return putDouble(kMaxLargeDitherAmplitude, value); }
    HRESULT get_dPAQ(SHORT* value) override { return getInt32(kIid, kdPAQ, value); }
    HRESULT put_dPAQ(SHORT value) override { return putInt32(kdPAQ, value); }
    HRESULT get_dEPP(SHORT* value) override { return getInt32(kIid, kdEPP, value); }
    HRESULT put_dEPP(SHORT value) override { return putInt32(kdEPP, value); }
    HRESULT get_MinimumEPP(SHORT* value) override { return getInt32(kIid, kMinimumEPP, value); }
    HRESULT put_MinimumEPP(SHORT value) override { return putInt32(kMinimumEPP, value); }
    HRESULT get_EPPd(SHORT* value) override { return getInt32(kIid, kEPPd, value); }
    HRESULT put_EPPd(SHORT value) override { return putInt32(kEPPd, value); }
    HRESULT get_ApdTemperatureC0(double* value) override { return getDouble(kIid, kApdTemperatureC0, value); }
    HRESULT put_ApdTemperatureC0(double value) override { return putDouble(kApdTemperatureC0, value); }
    HRESULT get_ApdTemperatureC1(double* value) override { return getDouble(kIid, kApdTemperatureC1, value); }
    HRESULT put_ApdTemperatureC1(double value) override { return putDouble(kApdTemperatureC1, value); }
    HRESULT get_IdarkAdjustTzOutThreshold(double* value) override
    {
        return getDouble(kIid, kIdarkAdjustTzOutThreshold, value);
    }
    HRESULT put_IdarkAdjustTzOutThreshold(double value) override
    {
        return putDouble(kIdarkAdjustTzOutThreshold, value);
    }
    HRESULT get_ChainSelectionDelay(double* value) override { return getDouble(kIid, kChainSelectionDelay, value); }
    HRESULT put_ChainSelectionDelay(double value) override { return putDouble(kChainSelectionDelay, value); }
    HRESULT get_AdcDitherDacDelayPeriod(double* value) override
    {
        return getDouble(kIid, kAdcDitherDacDelayPeriod, value);
    }
    HRESULT put_AdcDitherDacDelayPeriod(double value) override
    {
        return putDoubleAbove(kIid, kAdcDitherDacDelayPeriod, value, 0.0);
    }
    HRESULT get_IdarkDacDelayPeriod(double* value) override { return getDouble(kIid, kIdarkDacDelayPeriod, value); }
    HRESULT put_IdarkDacDelayPeriod(double value) override
    {
        return putDoubleAbove(kIid, kIdarkDacDelayPeriod, value, 0.0);
    }
    HRESULT get_VapdDacDelayPeriod(double* value) override { return getDouble(kIid, kVapdDacDelayPeriod, value); }
    HRESULT put_VapdDacDelayPeriod(double value) override
    {
        return putDoubleAbove(kIid, kVapdDacDelayPeriod, value, 0.0);
    }
    HRESULT get_ChainSelectionDelayPeriod(double* value) override
    {
        return getDouble(kIid, kChainSelectionDelayPeriod, value);
    }
    HRESULT put_ChainSelectionDelayPeriod(double value) override
    {
        return putDoubleAbove(kIid, kChainSelectionDelayPeriod, value, 0.0);
    }
    HRESULT get_TransitionLevelForRecoveryCheck(double* value) override
    {
        return getDouble(kIid, kTransitionLevelForRecoveryCheck, value);
    }
    HRESULT put_TransitionLevelForRecoveryCheck(double value) override
    {
        return putDoubleAbove(kIid, kTransitionLevelForRecoveryCheck, value, 0.0);
    }
    HRESULT get_VapdDacC0LowScale(double* value) override
    {
        return getDouble(IID_IEepromRxSection2, kVapdDacC0LowScale, value);
    }
    HRESULT put_VapdDacC0LowScale(double value) override { return putDouble(kVapdDacC0LowScale, value); }
    HRESULT get_VapdDacC1LowScale(double* value) override
    {
        return getDouble(IID_IEepromRxSection2, kVapdDacC1LowScale, value);
    }
    HRESULT put_VapdDacC1LowScale(double value) override { return putDouble(kVapdDacC1LowScale, value); }
    HRESULT get_VapdDacC0HighScale(double* value) override
    {
        return getDouble(IID_IEepromRxSection2, kVapdDacC0HighScale, value);
    }
    HRESULT put_VapdDacC0HighScale(double value) override { return putDouble(kVapdDacC0HighScale, value); }
    HRESULT get_VapdDacC1HighScale(double* value) override
    {
        return getDouble(IID_IEepromRxSection2, kVapdDacC1HighScale, value);
    }
    HRESULT put_VapdDacC1HighScale(double value) override { return putDouble(kVapdDacC1HighScale, value); }
    HRESULT get_AmpPowerUpDelay(double* value) override
    {
        return getDouble(IID_IEepromRxSection3, kAmpPowerUpDelay, value);
    }
    HRESULT put_AmpPowerUpDelay(double value) override { return putDouble(kAmpPowerUpDelay, value); }
    HRESULT get_AmpPowerDownDelay(double* value) override
    {
        return getDouble(IID_IEepromRxSection3, kAmpPowerDownDelay, value);
    }
    HRESULT put_AmpPowerDownDelay(double value) override { return putDouble(kAmpPowerDownDelay, value); }
    HRESULT get_ApdGainSelectionDelay(double* value) override
    {
        return getDouble(IID_IEepromRxSection3, kApdGainSelectionDelay, value);
    }
    HRESULT put_ApdGainSelectionDelay(double value) override { return putDouble(kApdGainSelectionDelay, value); }
    HRESULT get_AdcTempApdResolution(BYTE* value) override
    {
        return getInt32(IID_IEepromRxSection4, kAdcTempApdResolution, value);
    }
    HRESULT put_AdcTempApdResolution(BYTE value) override { return putInt32(kAdcTempApdResolution, value); }
    HRESULT get_DacTecApdResolution(BYTE* value) override
    {
        return getInt32(IID_IEepromRxSection4, kDacTecApdResolution, value);
    }
    HRESULT put_DacTecApdResolution(BYTE value) override { return putInt32(kDacTecApdResolution, value); }
    HRESULT get_ApdTecSupplyCurrent(IEepromSupplyCurrent** value) override
    {
        return getChild(IID_IEepromRxSection4, kApdTecSupplyCurrent, value);
    }
    HRESULT put_ApdTecSupplyCurrent(IEepromSupplyCurrent* value) override
    {
        return putChild(IID_IEepromRxSection4, kApdTecSupplyCurrent, value);
    }

private:
    static constexpr const IID& kIid = IID_IEepromRxSection;
};

} // namespace module_orcad
