/*
 * Exposes the calibration of one APD as a COM object whose properties are all described by a
 * single table, kFields. Each get and put is a thin call that picks its field by enumerator and
 * leaves the work to inherited helpers; the gets also pass the interface that carries the
 * property. The table gives each field its kind and, where they matter, its default and first
 * stream version. A new property therefore touches the enumerators, the table, the stream version,
 * the interface lists and its own get and put.
 */
#pragma once
// One APD of the receiver card: its position and identifier, its breakdown-voltage (VBR) data,
// responsivities (A/W), temperature behaviour (degrees C, %/degree C), power-meter settings, the
// fibre and output port it serves, the list of its calibrated gains and an optional thermistor.
// Powers in W, lengths as stored.

#include "modules/ModuleOrcaD/CalibrationObject.h"

namespace module_orcad {

// IEepromApd6 is the only interface implemented directly. The property methods below override
// virtuals reached through it, those of the five older interfaces included, so one set of methods
// serves every interface version.
class CEepromApd : public CalibrationObject<CEepromApd>, public DispatchImpl<IEepromApd6> {
public:
    static constexpr CLSID kClsid = CLSID_EepromApd;
    // Equals the highest firstVersion in kFields. Fields added later need a higher number here and
    // the same number as their firstVersion, otherwise they can't be told apart from the fields of
    // version 6.
    static constexpr DWORD kStreamVersion = 6;
    // A version 1 stream predates the last 13 fields of the table, from ResponseAt850 onwards.
    static constexpr DWORD kOldestStreamVersion = 1;
    // The enumerators are positions in kFields, so both lists must keep the same order and length.
    // For example, kApdGainList is 0 and kResponseAt850 is 23, the 24th entry of the table. An
    // enumerator inserted without its entry would shift every later property onto its neighbour's
    // field, and where the kinds agree, as with two doubles, the compiler would not notice.
    enum Field : size_t {
        kApdGainList, kPosition, kIdentifier, kMinimumMonitoringFrequency, kPowerMeterCalibrationStatus,
        kPowerMeterTzCode, kPowerMeterVampCode, kPowerMeterApdGainLow, kPowerMeterOffsetCorrection,
        kDefaultTemperatureCoefficient, kVbrRatioM4, kVbrRatioM10, kVbrRatioM16, kVbrRatioM25,
        kTemperatureCoefficient, kVbr, kResponseAt1310, kLiveFiberThreshold, kPowerMeterApdGainHigh,
        kMaximumApdGain, kVbrRatioM1, kFiberLengthToOutputConnector, kMaximumPowerBeforeOscillation,
        kResponseAt850, kVapdScale, kFiberCode, kPermanentTzConnection, kSaturationCurrent, kOutputPort,
        kTecIsPresent, kApdTemperatureTarget, kThermistor, kOscillationPatchEnable, kMaximumApdTemperature,
        kDeltaTemperatureTecOn, kDeltaTemperature,
    };
    // Entries run in order of firstVersion: 23 without one, then five of version 2, one of version
    // 3, three of version 4, one of version 5 and three of version 6. The fields of an older
    // version are thus a leading part of the table, and new entries belong at the end. The
    // explicit defaults of the doubles, such as 9e-05 and 0.2, repeat the starting values of CApd
    // and should change together with them. Flags are Int32 entries marked byteFlag, so their
    // defaults are plain 0 or 1.
    static constexpr FieldDesc kFields[] = {
        {.name = u"ApdGainList", .kind = FieldKind::FixedChild, .childInterface = &IID_IEepromApdGainCollection,
            .childClass = &CLSID_EepromApdGainCollection},
        {.name = u"Position", .kind = FieldKind::UInt8},
        {.name = u"Identifier", .kind = FieldKind::Int32},
        {.name = u"MinimumMonitoringFrequency", .kind = FieldKind::Double},
        {.name = u"PowerMeterCalibrationStatus", .kind = FieldKind::Int32},
        {.name = u"PowerMeterTzCode", .kind = FieldKind::UInt8},
        {.name = u"PowerMeterVampCode", .kind = FieldKind::UInt8},
        {.name = u"PowerMeterApdGainLow", .kind = FieldKind::Double},
        {.name = u"PowerMeterOffsetCorrection", .kind = FieldKind::Double},
        {.name = u"DefaultTemperatureCoefficient", .kind = FieldKind::Double},
        {.name = u"VbrRatioM4", .kind = FieldKind::Double},
        {.name = u"VbrRatioM10", .kind = FieldKind::Double},
        {.name = u"VbrRatioM16", .kind = FieldKind::Double},
        {.name = u"VbrRatioM25", .kind = FieldKind::Double},
        {.name = u"TemperatureCoefficient", .kind = FieldKind::Double},
        {.name = u"Vbr", .kind = FieldKind::Double},
        {.name = u"ResponseAt1310", .kind = FieldKind::Double},
        {.name = u"LiveFiberThreshold", .kind = FieldKind::Double},
        {.name = u"PowerMeterApdGainHigh", .kind = FieldKind::Double},
        {.name = u"MaximumApdGain", .kind = FieldKind::Double},
        {.name = u"VbrRatioM1", .kind = FieldKind::Double},
        {.name = u"FiberLengthToOutputConnector", .kind = FieldKind::Double},
        {.name = u"MaximumPowerBeforeOscillation", .kind = FieldKind::Double, .doubleDefault = 9e-05},
        {.name = u"ResponseAt850", .kind = FieldKind::Double, .doubleDefault = 0.2, .firstVersion = 2},
        {.name = u"VapdScale", .kind = FieldKind::Int32, .intDefault = VapdScaleLow, .firstVersion = 2},
        {.name = u"FiberCode", .kind = FieldKind::Int32, .intDefault = FiberB, .firstVersion = 2},
        {.name = u"PermanentTzConnection", .kind = FieldKind::Int32, .firstVersion = 2, .byteFlag = true},
        {.name = u"SaturationCurrent", .kind = FieldKind::Double, .doubleDefault = -1.0, .firstVersion = 2},
        {.name = u"OutputPort", .kind = FieldKind::UInt8, .firstVersion = 3},
        {.name = u"TecIsPresent", .kind = FieldKind::Int32, .firstVersion = 4, .byteFlag = true},
        {.name = u"ApdTemperatureTarget", .kind = FieldKind::Double, .firstVersion = 4},
        {.name = u"Thermistor", .kind = FieldKind::Child, .childInterface = &IID_IEepromThermistor, .firstVersion = 4,
            .bagAsDispatch = true},
        {.name = u"OscillationPatchEnable", .kind = FieldKind::Int32, .intDefault = 1, .firstVersion = 5,
            .byteFlag = true},
        {.name = u"MaximumApdTemperature", .kind = FieldKind::Double, .doubleDefault = 45.0, .firstVersion = 6},
        {.name = u"DeltaTemperatureTecOn", .kind = FieldKind::Double, .doubleDefault = 5.0, .firstVersion = 6},
        {.name = u"DeltaTemperature", .kind = FieldKind::Double, .doubleDefault = 1.0, .firstVersion = 6},
    };
    using Interfaces = ChainInterfaces<IEepromApd6, IEepromApd, IEepromApd2, IEepromApd3, IEepromApd4, IEepromApd5>;
    using ErrorInterfaces = InterfaceList<IEepromApd, IEepromApd2, IEepromApd3, IEepromApd4, IEepromApd5, IEepromApd6>;

    // The list is a FixedChild whose class is named in the table, and it has no put: callers
    // change the gains through the collection they get here, and can't replace the collection
    // itself.
    HRESULT get_ApdGainList(IEepromApdGainCollection** value) override { return getChild(kIid, kApdGainList, value); }
    // The integer helper serves BYTE, LONG and enumeration properties alike; the width comes from
    // the pointer type here and from the kind in the table, UInt8 for this field.
    HRESULT get_Position(BYTE* value) override { return getInt32(kIid, kPosition, value); }
    HRESULT put_Position(BYTE value) override { return putInt32(kPosition, value); }
    HRESULT get_Identifier(LONG* value) override { return getInt32(kIid, kIdentifier, value); }
    HRESULT put_Identifier(LONG value) override { return putInt32(kIdentifier, value); }
    HRESULT get_MinimumMonitoringFrequency(double* value) override
    {
        return getDouble(kIid, kMinimumMonitoringFrequency, value);
    }
    HRESULT put_MinimumMonitoringFrequency(double value) override
    {
        return putDouble(kMinimumMonitoringFrequency, value);
    }
    HRESULT get_PowerMeterCalibrationStatus(ECalibrationStatus* value) override
    {
        return getInt32(kIid, kPowerMeterCalibrationStatus, value);
    }
    HRESULT put_PowerMeterCalibrationStatus(ECalibrationStatus value) override
    {
        // The limits are the first and last accepted status, so this relies on the numeric order
        // of ECalibrationStatus. A status added outside NotDone to NotApplicable needs new limits
        // here.
        return putInt32Within(kIid, kPowerMeterCalibrationStatus, value, NotDone, NotApplicable);
    }
    HRESULT get_PowerMeterTzCode(BYTE* value) override { return getInt32(kIid, kPowerMeterTzCode, value); }
    HRESULT put_PowerMeterTzCode(BYTE value) override { return putInt32(kPowerMeterTzCode, value); }
    HRESULT get_PowerMeterVampCode(BYTE* value) override { return getInt32(kIid, kPowerMeterVampCode, value); }
    HRESULT put_PowerMeterVampCode(BYTE value) override { return putInt32(kPowerMeterVampCode, value); }
    // The low and high power-meter gains are separate fields that lie apart in the table, at
    // positions 7 and 18. Neither put compares its value with the other one, so keeping low below
    // high is left to the caller.
    HRESULT get_PowerMeterApdGainLow(double* value) override { return getDouble(kIid, kPowerMeterApdGainLow, value); }
    HRESULT put_PowerMeterApdGainLow(double value) override { return putDouble(kPowerMeterApdGainLow, value); }
    HRESULT get_PowerMeterOffsetCorrection(double* value) override
    {
        return getDouble(kIid, kPowerMeterOffsetCorrection, value);
    }
    HRESULT put_PowerMeterOffsetCorrection(double value) override
    {
        return putDouble(kPowerMeterOffsetCorrection, value);
    }
    HRESULT get_DefaultTemperatureCoefficient(double* value) override
    {
        return getDouble(kIid, kDefaultTemperatureCoefficient, value);
    }
    HRESULT put_DefaultTemperatureCoefficient(double value) override
    {
        return putDouble(kDefaultTemperatureCoefficient, value);
    }
    // The M4, M10, M16 and M25 ratios hold positions 10 to 13, while M1 is at position 20. Code
    // that walks the ratios must use the enumerators and not count up from kVbrRatioM1.
    HRESULT get_VbrRatioM4(double* value) override { return getDouble(kIid, kVbrRatioM4, value); }
    HRESULT put_VbrRatioM4(double value) override { return putDouble(kVbrRatioM4, value); }
    HRESULT get_VbrRatioM10(double* value) override { return getDouble(kIid, kVbrRatioM10, value); }
    HRESULT put_VbrRatioM10(double value) override { return putDouble(kVbrRatioM10, value); }
    HRESULT get_VbrRatioM16(double* value) override { return getDouble(kIid, kVbrRatioM16, value); }
    HRESULT put_VbrRatioM16(double value) override { return putDouble(kVbrRatioM16, value); }
    HRESULT get_VbrRatioM25(double* value) override { return getDouble(kIid, kVbrRatioM25, value); }
    HRESULT put_VbrRatioM25(double value) override { return putDouble(kVbrRatioM25, value); }
    HRESULT get_TemperatureCoefficient(double* value) override
    {
        return getDouble(kIid, kTemperatureCoefficient, value);
    }
    HRESULT put_TemperatureCoefficient(double value) override { return putDouble(kTemperatureCoefficient, value); }
    HRESULT get_Vbr(double* value) override { return getDouble(kIid, kVbr, value); }
    HRESULT put_Vbr(double value) override { return putDouble(kVbr, value); }
    HRESULT get_ResponseAt1310(double* value) override { return getDouble(kIid, kResponseAt1310, value); }
    HRESULT put_ResponseAt1310(double value) override { return putDouble(kResponseAt1310, value); }
    HRESULT get_LiveFiberThreshold(double* value) override { return getDouble(kIid, kLiveFiberThreshold, value); }
    HRESULT put_LiveFiberThreshold(double value) override { return putDouble(kLiveFiberThreshold, value); }
    HRESULT get_PowerMeterApdGainHigh(double* value) override { return getDouble(kIid, kPowerMeterApdGainHigh, value); }
    HRESULT put_PowerMeterApdGainHigh(double value) override { return putDouble(kPowerMeterApdGainHigh, value); }
    HRESULT get_MaximumApdGain(double* value) override { return getDouble(kIid, kMaximumApdGain, value); }
    HRESULT put_MaximumApdGain(double value) override { return putDouble(kMaximumApdGain, value); }
    HRESULT get_VbrRatioM1(double* value) override { return getDouble(kIid, kVbrRatioM1, value); }
    HRESULT put_VbrRatioM1(double value) override { return putDouble(kVbrRatioM1, value); }
    HRESULT get_FiberLengthToOutputConnector(double* value) override
    {
        return getDouble(kIid, kFiberLengthToOutputConnector, value);
    }
    HRESULT put_FiberLengthToOutputConnector(double value) override
    {
        return putDouble(kFiberLengthToOutputConnector, value);
    }
    HRESULT get_MaximumPowerBeforeOscillation(double* value) override
    {
        return getDouble(kIid, kMaximumPowerBeforeOscillation, value);
    }
    HRESULT put_MaximumPowerBeforeOscillation(double value) override
    {
        return putDouble(kMaximumPowerBeforeOscillation, value);
    }
    // From here on the gets name the interface whose number equals the field's firstVersion: a
    // version 2 field goes with IEepromApd2, a version 4 field with IEepromApd4. Keep the two in
    // step when adding a property.
    HRESULT get_ResponseAt850(double* value) override { return getDouble(IID_IEepromApd2, kResponseAt850, value); }
    HRESULT put_ResponseAt850(double value) override { return putDouble(kResponseAt850, value); }
    HRESULT get_VapdScale(EVapdScale* value) override { return getInt32(IID_IEepromApd2, kVapdScale, value); }
    HRESULT put_VapdScale(EVapdScale value) override
    {
        // The lower limit, VapdScaleLow, is also the field's default in the table, so a new object
        // starts with a value this put accepts.
        return putInt32Within(IID_IEepromApd2, kVapdScale, value, VapdScaleLow, VapdScaleHigh);
    }
    HRESULT get_FiberCode(EFiberCode* value) override { return getInt32(IID_IEepromApd2, kFiberCode, value); }
    HRESULT put_FiberCode(EFiberCode value) override
    {
        // The limits run from FiberB to FiberA, in the numeric order of the enumeration and not
        // the alphabetical one; swapping them would leave an empty range. The table keeps the code
        // as Int32, whereas CApd holds it in a BYTE.
        return putInt32Within(IID_IEepromApd2, kFiberCode, value, FiberB, FiberA);
    }
    HRESULT get_PermanentTzConnection(VARIANT_BOOL* value) override
    {
        // VARIANT_BOOL writes true as -1, whereas the table's flags use 1, as in the default of
        // OscillationPatchEnable. Flags therefore go through getFlag and putFlag and not through
        // the integer helpers.
        return getFlag(IID_IEepromApd2, kPermanentTzConnection, value);
    }
    HRESULT put_PermanentTzConnection(VARIANT_BOOL value) override { return putFlag(kPermanentTzConnection, value); }
    HRESULT get_SaturationCurrent(double* value) override
    {
        return getDouble(IID_IEepromApd2, kSaturationCurrent, value);
    }
    // No limits are passed, and the default of -1.0 depends on that: a check for values of zero or
    // more would refuse the field's own starting value.
    HRESULT put_SaturationCurrent(double value) override { return putDouble(kSaturationCurrent, value); }
    // The only field of stream version 3, and so the only one that reports IEepromApd3.
    HRESULT get_OutputPort(BYTE* value) override { return getInt32(IID_IEepromApd3, kOutputPort, value); }
    HRESULT put_OutputPort(BYTE value) override { return putInt32(kOutputPort, value); }
    HRESULT get_TecIsPresent(VARIANT_BOOL* value) override { return getFlag(IID_IEepromApd4, kTecIsPresent, value); }
    HRESULT put_TecIsPresent(VARIANT_BOOL value) override { return putFlag(kTecIsPresent, value); }
    HRESULT get_ApdTemperatureTarget(double* value) override
    {
        return getDouble(IID_IEepromApd4, kApdTemperatureTarget, value);
    }
    HRESULT put_ApdTemperatureTarget(double value) override { return putDouble(kApdTemperatureTarget, value); }
    HRESULT get_Thermistor(IEepromThermistor** value) override { return getChild(IID_IEepromApd4, kThermistor, value); }
    // Unlike the gain list, the thermistor is a plain Child without a class in the table, so it is
    // the caller who supplies the object. The put names its interface as the get does, which the
    // puts of plain numbers don't.
    HRESULT put_Thermistor(IEepromThermistor* value) override { return putChild(IID_IEepromApd4, kThermistor, value); }
    HRESULT get_OscillationPatchEnable(VARIANT_BOOL* value) override
    {
        return getFlag(IID_IEepromApd5, kOscillationPatchEnable, value);
    }
    // The default is 1, so an APD whose stream is older than version 5, and holds no such flag,
    // has the patch enabled until this put turns it off.
    HRESULT put_OscillationPatchEnable(VARIANT_BOOL value) override { return putFlag(kOscillationPatchEnable, value); }
    HRESULT get_MaximumApdTemperature(double* value) override
    {
        return getDouble(IID_IEepromApd6, kMaximumApdTemperature, value);
    }
    // This limit and the two temperature differences below arrived together in version 6 with
    // defaults of 45, 5 and 1 degrees C. Each is stored on its own, with no check against the
    // others or against ApdTemperatureTarget.
    HRESULT put_MaximumApdTemperature(double value) override { return putDouble(kMaximumApdTemperature, value); }
    HRESULT get_DeltaTemperatureTecOn(double* value) override
    {
        return getDouble(IID_IEepromApd6, kDeltaTemperatureTecOn, value);
    }
    HRESULT put_DeltaTemperatureTecOn(double value) override { return putDouble(kDeltaTemperatureTecOn, value); }
    HRESULT get_DeltaTemperature(double* value) override
    {
        return getDouble(IID_IEepromApd6, kDeltaTemperature, value);
    }
    HRESULT put_DeltaTemperature(double value) override { return putDouble(kDeltaTemperature, value); }

private:
    // Short name for the first interface, used by the gets of the 23 oldest fields and by the put
    // of the power-meter status. Later fields spell out their own interface, so this must stay at
    // IEepromApd when a new version is added.
    static constexpr const IID& kIid = IID_IEepromApd;
};

} // namespace module_orcad
