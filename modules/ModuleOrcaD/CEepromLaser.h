/*
 * Describes a laser as one long table of typed rows, grown over five interface generations, with
 * an accessor pair for each value. Most accessors only name a row; the enumerations add a range to
 * their puts, and the members of later interfaces pass their own interface id in the get. Loading
 * goes through loadStream or loadBag, which fill the rows and then choose an optimisation sequence
 * if the data has none. The values do not act on one another in the puts, so they can be set in
 * any order.
 */
#pragma once
// One laser of a pulsor: its identifier, wavelengths (m), fibre and port, drive currents (A) and
// forward voltage (V), duty cycles, pulse timing (s), current and temperature dithering,
// thermistor constants (ohm, degrees C, K), calibration statuses, its pulses, its Fresnel
// corrections and an optional tailing correction.

#include "modules/ModuleOrcaD/CalibrationObject.h"

namespace module_orcad {

// Deriving from IEepromLaser5 brings in the members of the four older interfaces, and Interfaces
// lists them so that a client can still ask for an older one. CEepromCalibration does so when it
// assigns ports: it asks a laser for IEepromLaser4, the generation that introduced OutputPort.
class CEepromLaser : public CalibrationObject<CEepromLaser>, public DispatchImpl<IEepromLaser5> {
public:
    static constexpr CLSID kClsid = CLSID_EepromLaser;
    // Version 2 added the fibre C correction, version 3 the thermistor and temperature dithering
    // rows, version 4 the output port and optimisation sequence, and version 5 the port type, halt
    // test status and tailing correction. A version 3 stream therefore covers rows 0 to 43, up to
    // WavelengthVsTemperatureCoefficient.
    static constexpr DWORD kStreamVersion = 5;
    // Together with kStreamVersion this gives the span of stream versions, 1 to 5. The
    // firstVersion values of the rows must stay within it.
    static constexpr DWORD kOldestStreamVersion = 1;
    // Each value is the index of its row in kFields, from kPulses at 0 to kTailingCorrection at
    // 48. An entry added to one list and not the other would shift the rows after it, and
    // accessors would then read a neighbouring field.
    enum Field : size_t {
        kPulses, kFresnelCorrectionList, kIdentifier, kNominalWavelength, kMaxDutyCycle, kCwModeDutyCycle,
        kCwModePulse, kIop, kExactWavelength, kVFoward, kVFowardCalibrationStatus, kPeakPower,
        kTypicalLaserReflectance, kTecPresent, kTecDacCode, kIncidentApdPowerCalibrationStatus, kApdPosition,
        kPulseRiseTime, kPulseFallTime, kTypicalSpeckleNoise, kMaxPulseWidth, kFiberCode, kPulseCalibrationStatus,
        kPowerLevel, kConnectorType, kFiberLengthToOutputConnector, kCurrentDitherNumberOfSteps,
        kCurrentDitherUnderdrive, kCurrentDitherOverdrive, kLaserResistance, kIth, kCurrentReferencePulseWidth,
        kOverdriveCurrentRatioAtRefPulse, kOverdriveCurrentRatioSlope, kMaximumIop, kFiberCInjectionLevelCorrection,
        kThermistorNominalResistance, kThermistorNominalTemperature, kThermistorBeta, kTemperatureDitherStartPoint,
        kTemperatureDitherStepSize, kTemperatureDitherNumberOfSteps, kTemperatureDitherStepTime,
        kWavelengthVsTemperatureCoefficient, kOutputPort, kOptimizationSequenceType, kPortType, kHaltTestStatus,
        kTailingCorrection,
    };
    // Rows stay grouped by firstVersion in rising order, so new ones belong at the end. The
    // defaults give a field its value when there is no data for it, which matters most for rows
    // that older streams lack, such as ThermistorBeta with 3950. The names are the keys of a
    // property bag, so changing one would cut the link to saved data.
    static constexpr FieldDesc kFields[] = {
        {.name = u"Pulses", .kind = FieldKind::FixedChild, .childInterface = &IID_IEepromPulseCollection,
            .childClass = &CLSID_EepromPulseCollection},
        {.name = u"FresnelCorrectionList", .kind = FieldKind::FixedChild,
            .childInterface = &IID_IEepromFresnelCorrectionCollection,
            .childClass = &CLSID_EepromFresnelCorrectionCollection},
        {.name = u"Identifier", .kind = FieldKind::Int32},
        {.name = u"NominalWavelength", .kind = FieldKind::Double},
        {.name = u"MaxDutyCycle", .kind = FieldKind::Double},
        {.name = u"CwModeDutyCycle", .kind = FieldKind::Double},
        {.name = u"CwModePulse", .kind = FieldKind::Double},
        {.name = u"Iop", .kind = FieldKind::Double},
        {.name = u"ExactWavelength", .kind = FieldKind::Double},
        {.name = u"VFoward", .kind = FieldKind::Double, .oldName = u"VForward"},
        {.name = u"VFowardCalibrationStatus", .kind = FieldKind::Int32, .oldName = u"VForwardCalibrationStatus"},
        {.name = u"PeakPower", .kind = FieldKind::Double},
        {.name = u"TypicalLaserReflectance", .kind = FieldKind::Double},
        {.name = u"TecPresent", .kind = FieldKind::Int32, .byteFlag = true},
        {.name = u"TecDacCode", .kind = FieldKind::Int16},
        {.name = u"IncidentApdPowerCalibrationStatus", .kind = FieldKind::Int32},
        {.name = u"ApdPosition", .kind = FieldKind::UInt8},
        {.name = u"PulseRiseTime", .kind = FieldKind::Double},
        {.name = u"PulseFallTime", .kind = FieldKind::Double},
        {.name = u"TypicalSpeckleNoise", .kind = FieldKind::Double},
        {.name = u"MaxPulseWidth", .kind = FieldKind::Double},
        {.name = u"FiberCode", .kind = FieldKind::Int32, .intDefault = FiberB},
        {.name = u"PulseCalibrationStatus", .kind = FieldKind::Int32},
        {.name = u"PowerLevel", .kind = FieldKind::Int32, .intDefault = LowPower},
        {.name = u"ConnectorType", .kind = FieldKind::Int32, .intDefault = ConnectorEI},
        {.name = u"FiberLengthToOutputConnector", .kind = FieldKind::Double, .doubleDefault = 15.0},
        {.name = u"CurrentDitherNumberOfSteps", .kind = FieldKind::Int32},
        {.name = u"CurrentDitherUnderdrive", .kind = FieldKind::Double, .doubleDefault = 1.0},
        {.name = u"CurrentDitherOverdrive", .kind = FieldKind::Double, .doubleDefault = 1.0},
        {.name = u"LaserResistance", .kind = FieldKind::Double},
        {.name = u"Ith", .kind = FieldKind::Double},
        {.name = u"CurrentReferencePulseWidth", .kind = FieldKind::Double, .doubleDefault = 1e-6},
        {.name = u"OverdriveCurrentRatioAtRefPulse", .kind = FieldKind::Double, .doubleDefault = 1.0},
        {.name = u"OverdriveCurrentRatioSlope", .kind = FieldKind::Double},
        {.name = u"MaximumIop", .kind = FieldKind::Double, .doubleDefault = 4.0},
        {.name = u"FiberCInjectionLevelCorrection", .kind = FieldKind::Double, .firstVersion = 2},
        {.name = u"ThermistorNominalResistance", .kind = FieldKind::Double, .doubleDefault = 10000.0, .firstVersion = 3},
        {.name = u"ThermistorNominalTemperature", .kind = FieldKind::Double, .doubleDefault = 25.0, .firstVersion = 3},
        {.name = u"ThermistorBeta", .kind = FieldKind::Double, .doubleDefault = 3950.0, .firstVersion = 3},
        {.name = u"TemperatureDitherStartPoint", .kind = FieldKind::Double, .doubleDefault = 25.0, .firstVersion = 3},
        {.name = u"TemperatureDitherStepSize", .kind = FieldKind::Double, .firstVersion = 3},
        {.name = u"TemperatureDitherNumberOfSteps", .kind = FieldKind::UInt8, .firstVersion = 3},
        {.name = u"TemperatureDitherStepTime", .kind = FieldKind::Double, .firstVersion = 3},
        {.name = u"WavelengthVsTemperatureCoefficient", .kind = FieldKind::Double, .firstVersion = 3},
        {.name = u"OutputPort", .kind = FieldKind::UInt8, .firstVersion = 4},
        {.name = u"OptimizationSequenceType", .kind = FieldKind::Int32, .firstVersion = 4},
        {.name = u"PortType", .kind = FieldKind::Int32, .firstVersion = 5},
        {.name = u"HaltTestStatus", .kind = FieldKind::Int32, .firstVersion = 5},
        {.name = u"TailingCorrection", .kind = FieldKind::Child, .childInterface = &IID_IEepromTailingCorrection,
            .firstVersion = 5, .bagAsDispatch = true},
    };
    using Interfaces = ChainInterfaces<IEepromLaser5, IEepromLaser, IEepromLaser2, IEepromLaser3, IEepromLaser4>;
    using ErrorInterfaces = InterfaceList<IEepromLaser, IEepromLaser2, IEepromLaser3, IEepromLaser4, IEepromLaser5>;

    // Data from before the optimisation sequence was stored starts a laser on any fibre but B
    // and A with the 10 km sequence.
    void loadStream(StreamReader& in, DWORD version);
    // A bag load has no version, so the sequence is chosen when the bag held no
    // OptimizationSequenceType row. If the row is there, the stored choice stands whatever the
    // fibre.
    void loadBag(IPropertyBag* bag, IErrorLog* log);

    // The pulses and the Fresnel corrections are collections the laser creates for itself. They
    // have no put; a caller changes them through the collection it gets here.
    HRESULT get_Pulses(IEepromPulseCollection** value) override { return getChild(kIid, kPulses, value); }
    HRESULT get_FresnelCorrectionList(IEepromFresnelCorrectionCollection** value) override
    {
        return getChild(kIid, kFresnelCorrectionList, value);
    }
    HRESULT get_Identifier(LONG* value) override { return getInt32(kIid, kIdentifier, value); }
    HRESULT put_Identifier(LONG value) override { return putInt32(kIdentifier, value); }
    // In metres, so 1550 nm is put as 1.55e-6. This value and ExactWavelength are separate rows:
    // setting one does not update the other.
    HRESULT get_NominalWavelength(double* value) override { return getDouble(kIid, kNominalWavelength, value); }
    HRESULT put_NominalWavelength(double value) override { return putDouble(kNominalWavelength, value); }
    HRESULT get_MaxDutyCycle(double* value) override { return getDouble(kIid, kMaxDutyCycle, value); }
    // The puts for doubles in this class pass no limits, so range and unit are the caller's
    // concern.
    HRESULT put_MaxDutyCycle(double value) override { return putDouble(kMaxDutyCycle, value); }
    HRESULT get_CwModeDutyCycle(double* value) override { return getDouble(kIid, kCwModeDutyCycle, value); }
    HRESULT put_CwModeDutyCycle(double value) override { return putDouble(kCwModeDutyCycle, value); }
    HRESULT get_CwModePulse(double* value) override { return getDouble(kIid, kCwModePulse, value); }
    HRESULT put_CwModePulse(double value) override { return putDouble(kCwModePulse, value); }
    HRESULT get_Iop(double* value) override { return getDouble(kIid, kIop, value); }
    // Not compared with MaximumIop, so the two may be set in either order. Both are in amperes.
    HRESULT put_Iop(double value) override { return putDouble(kIop, value); }
    HRESULT get_ExactWavelength(double* value) override { return getDouble(kIid, kExactWavelength, value); }
    HRESULT put_ExactWavelength(double value) override { return putDouble(kExactWavelength, value); }
    // The spelling VFoward belongs to the interface and to the row names, and the rows give
    // VForward as oldName. Both spellings are needed as they stand, since clients and saved data
    // depend on them.
    HRESULT get_VFoward(double* value) override { return getDouble(kIid, kVFoward, value); }
    HRESULT put_VFoward(double value) override { return putDouble(kVFoward, value); }
    HRESULT get_VFowardCalibrationStatus(ECalibrationStatus* value) override
    {
        return getInt32(kIid, kVFowardCalibrationStatus, value);
    }
    HRESULT put_VFowardCalibrationStatus(ECalibrationStatus value) override
    {
        // The calibration statuses of this class share one range, from NotDone to NotApplicable. A
        // status is a value of its own: putting a new forward voltage does not change it.
        return putInt32Within(kIid, kVFowardCalibrationStatus, value, NotDone, NotApplicable);
    }
    HRESULT get_PeakPower(double* value) override { return getDouble(kIid, kPeakPower, value); }
    HRESULT put_PeakPower(double value) override { return putDouble(kPeakPower, value); }
    HRESULT get_TypicalLaserReflectance(double* value) override
    {
        return getDouble(kIid, kTypicalLaserReflectance, value);
    }
    HRESULT put_TypicalLaserReflectance(double value) override { return putDouble(kTypicalLaserReflectance, value); }
    // A VARIANT_BOOL is -1 for true and 0 for false, so the flag has its own pair of helpers in
    // place of the plain integer ones. Its row is marked byteFlag for the same reason: it is an
    // Int32 row that holds a yes or no.
    HRESULT get_TecPresent(VARIANT_BOOL* value) override { return getFlag(kIid, kTecPresent, value); }
    HRESULT put_TecPresent(VARIANT_BOOL value) override { return putFlag(kTecPresent, value); }
    HRESULT get_TecDacCode(SHORT* value) override { return getInt32(kIid, kTecDacCode, value); }
    // The parameter is a SHORT like the row's Int16 kind, so codes run from -32768 to 32767 and
    // nothing is cut off.
    HRESULT put_TecDacCode(SHORT value) override { return putInt32(kTecDacCode, value); }
    HRESULT get_IncidentApdPowerCalibrationStatus(ECalibrationStatus* value) override
    {
        return getInt32(kIid, kIncidentApdPowerCalibrationStatus, value);
    }
    HRESULT put_IncidentApdPowerCalibrationStatus(ECalibrationStatus value) override
    {
        return putInt32Within(kIid, kIncidentApdPowerCalibrationStatus, value, NotDone, NotApplicable);
    }
    HRESULT get_ApdPosition(BYTE* value) override { return getInt32(kIid, kApdPosition, value); }
    // A BYTE, so 0 to 255. The put does not look for an APD at that position.
    HRESULT put_ApdPosition(BYTE value) override { return putInt32(kApdPosition, value); }
    HRESULT get_PulseRiseTime(double* value) override { return getDouble(kIid, kPulseRiseTime, value); }
    // In seconds, as the other pulse times: 10 ns is put as 1e-8.
    HRESULT put_PulseRiseTime(double value) override { return putDouble(kPulseRiseTime, value); }
    HRESULT get_PulseFallTime(double* value) override { return getDouble(kIid, kPulseFallTime, value); }
    HRESULT put_PulseFallTime(double value) override { return putDouble(kPulseFallTime, value); }
    HRESULT get_TypicalSpeckleNoise(double* value) override { return getDouble(kIid, kTypicalSpeckleNoise, value); }
    HRESULT put_TypicalSpeckleNoise(double value) override { return putDouble(kTypicalSpeckleNoise, value); }
    HRESULT get_MaxPulseWidth(double* value) override { return getDouble(kIid, kMaxPulseWidth, value); }
    HRESULT put_MaxPulseWidth(double value) override { return putDouble(kMaxPulseWidth, value); }
    HRESULT get_FiberCode(EFiberCode* value) override { return getInt32(kIid, kFiberCode, value); }
    // Does not choose the optimisation sequence anew; that is done by the loaders alone. A caller
    // who moves a laser to another fibre sets OptimizationSequenceType as well if it should
    // follow. The fibre also decides whether a laser still on port 0 goes along with the second
    // optical block when a calibration is loaded.
    HRESULT put_FiberCode(EFiberCode value) override { return putInt32Within(kIid, kFiberCode, value, FiberB, FiberA); }
    HRESULT get_PulseCalibrationStatus(ECalibrationStatus* value) override
    {
        return getInt32(kIid, kPulseCalibrationStatus, value);
    }
    HRESULT put_PulseCalibrationStatus(ECalibrationStatus value) override
    {
        return putInt32Within(kIid, kPulseCalibrationStatus, value, NotDone, NotApplicable);
    }
    HRESULT get_PowerLevel(EPowerLevel* value) override { return getInt32(kIid, kPowerLevel, value); }
    HRESULT put_PowerLevel(EPowerLevel value) override
    {
        // The range starts at UltraLowPower while the row starts with LowPower, so the default has
        // to be stated in the table.
        return putInt32Within(kIid, kPowerLevel, value, UltraLowPower, HighestPower);
    }
    HRESULT get_ConnectorType(EConnectorType* value) override { return getInt32(kIid, kConnectorType, value); }
    HRESULT put_ConnectorType(EConnectorType value) override
    {
        // ConnectorEI is both the lower limit and the starting value.
        return putInt32Within(kIid, kConnectorType, value, ConnectorEI, ConnectorEA);
    }
    HRESULT get_FiberLengthToOutputConnector(double* value) override
    {
        return getDouble(kIid, kFiberLengthToOutputConnector, value);
    }
    HRESULT put_FiberLengthToOutputConnector(double value) override
    {
        // The row starts with 15.0, so a laser without a measured length does not report zero.
        return putDouble(kFiberLengthToOutputConnector, value);
    }
    HRESULT get_CurrentDitherNumberOfSteps(LONG* value) override
    {
        return getInt32(kIid, kCurrentDitherNumberOfSteps, value);
    }
    // Takes any LONG, whereas the step count of the temperature dithering is a BYTE.
    HRESULT put_CurrentDitherNumberOfSteps(LONG value) override { return putInt32(kCurrentDitherNumberOfSteps, value); }
    HRESULT get_CurrentDitherUnderdrive(double* value) override
    {
        return getDouble(kIid, kCurrentDitherUnderdrive, value);
    }
    // Underdrive and overdrive both start at 1.0. They are separate rows, and neither put checks
    // that one lies below the other.
    HRESULT put_CurrentDitherUnderdrive(double value) override { return putDouble(kCurrentDitherUnderdrive, value); }
    HRESULT get_CurrentDitherOverdrive(double* value) override
    {
        return getDouble(kIid, kCurrentDitherOverdrive, value);
    }
    HRESULT put_CurrentDitherOverdrive(double value) override { return putDouble(kCurrentDitherOverdrive, value); }
    HRESULT get_LaserResistance(double* value) override { return getDouble(kIid, kLaserResistance, value); }
    HRESULT put_LaserResistance(double value) override { return putDouble(kLaserResistance, value); }
    HRESULT get_Ith(double* value) override { return getDouble(kIid, kIth, value); }
    HRESULT put_Ith(double value) override { return putDouble(kIth, value); }
    HRESULT get_CurrentReferencePulseWidth(double* value) override
    {
        return getDouble(kIid, kCurrentReferencePulseWidth, value);
    }
    HRESULT put_CurrentReferencePulseWidth(double value) override
    {
        // In seconds; the starting value 1e-6 is 1 microsecond. OverdriveCurrentRatioAtRefPulse
        // belongs to this width, so changing the width without the ratio leaves a ratio for
        // another pulse.
        return putDouble(kCurrentReferencePulseWidth, value);
    }
    HRESULT get_OverdriveCurrentRatioAtRefPulse(double* value) override
    {
        return getDouble(kIid, kOverdriveCurrentRatioAtRefPulse, value);
    }
    HRESULT put_OverdriveCurrentRatioAtRefPulse(double value) override
    {
        return putDouble(kOverdriveCurrentRatioAtRefPulse, value);
    }
    HRESULT get_OverdriveCurrentRatioSlope(double* value) override
    {
        return getDouble(kIid, kOverdriveCurrentRatioSlope, value);
    }
    HRESULT put_OverdriveCurrentRatioSlope(double value) override
    {
        return putDouble(kOverdriveCurrentRatioSlope, value);
    }
    HRESULT get_MaximumIop(double* value) override { return getDouble(kIid, kMaximumIop, value); }
    // Starts at 4.0 A. The limit is stored for those who drive the laser; the puts of this class
    // do not apply it.
    HRESULT put_MaximumIop(double value) override { return putDouble(kMaximumIop, value); }
    HRESULT get_FiberCInjectionLevelCorrection(double* value) override
    {
        // The one member that came with IEepromLaser2, hence that id in place of kIid. The put
        // passes no id, as it has no range to check.
        return getDouble(IID_IEepromLaser2, kFiberCInjectionLevelCorrection, value);
    }
    HRESULT put_FiberCInjectionLevelCorrection(double value) override
    {
        return putDouble(kFiberCInjectionLevelCorrection, value);
    }
    HRESULT get_ThermistorNominalResistance(double* value) override
    {
        // The thermistor values start at 10000 ohm, 25 degrees C and a beta of 3950 K, so data
        // older than version 3 still describes a complete thermistor.
        return getDouble(IID_IEepromLaser3, kThermistorNominalResistance, value);
    }
    HRESULT put_ThermistorNominalResistance(double value) override
    {
        return putDouble(kThermistorNominalResistance, value);
    }
    HRESULT get_ThermistorNominalTemperature(double* value) override
    {
        return getDouble(IID_IEepromLaser3, kThermistorNominalTemperature, value);
    }
    HRESULT put_ThermistorNominalTemperature(double value) override
    {
        // Stored in degrees C while beta is in kelvin. A beta formula needs absolute temperature,
        // so 25 is first converted to 298.15.
        return putDouble(kThermistorNominalTemperature, value);
    }
    HRESULT get_ThermistorBeta(double* value) override { return getDouble(IID_IEepromLaser3, kThermistorBeta, value); }
    HRESULT put_ThermistorBeta(double value) override { return putDouble(kThermistorBeta, value); }
    HRESULT get_TemperatureDitherStartPoint(double* value) override
    {
        return getDouble(IID_IEepromLaser3, kTemperatureDitherStartPoint, value);
    }
    HRESULT put_TemperatureDitherStartPoint(double value) override
    {
        // Starts at 25.0, the same number as the nominal thermistor temperature, but the two rows
        // are not linked: changing one leaves the other.
        return putDouble(kTemperatureDitherStartPoint, value);
    }
    HRESULT get_TemperatureDitherStepSize(double* value) override
    {
        return getDouble(IID_IEepromLaser3, kTemperatureDitherStepSize, value);
    }
    HRESULT put_TemperatureDitherStepSize(double value) override
    {
        return putDouble(kTemperatureDitherStepSize, value);
    }
    HRESULT get_TemperatureDitherNumberOfSteps(BYTE* value) override
    {
        return getInt32(IID_IEepromLaser3, kTemperatureDitherNumberOfSteps, value);
    }
    HRESULT put_TemperatureDitherNumberOfSteps(BYTE value) override
    {
        // A BYTE, so at most 255 steps. A larger count has to be brought into range before the
        // call, because converting it to BYTE keeps just the low eight bits: 256 would arrive as
        // 0.
        return putInt32(kTemperatureDitherNumberOfSteps, value);
    }
    HRESULT get_TemperatureDitherStepTime(double* value) override
    {
        return getDouble(IID_IEepromLaser3, kTemperatureDitherStepTime, value);
    }
    HRESULT put_TemperatureDitherStepTime(double value) override
    {
        // In seconds for one step, so 10 steps of 0.5 take 5 seconds.
        return putDouble(kTemperatureDitherStepTime, value);
    }
    HRESULT get_WavelengthVsTemperatureCoefficient(double* value) override
    {
        return getDouble(IID_IEepromLaser3, kWavelengthVsTemperatureCoefficient, value);
    }
    HRESULT put_WavelengthVsTemperatureCoefficient(double value) override
    {
        return putDouble(kWavelengthVsTemperatureCoefficient, value);
    }
    HRESULT get_OutputPort(BYTE* value) override { return getInt32(IID_IEepromLaser4, kOutputPort, value); }
    // Takes any BYTE. Port 0 has a second meaning during a calibration load: it may stand for data
    // without a port, and CEepromCalibration can then move the laser to the port of the second
    // optical block if the fibre matches.
    HRESULT put_OutputPort(BYTE value) override { return putInt32(kOutputPort, value); }
    HRESULT get_OptimizationSequenceType(EOptimizationSequenceType* value) override
    {
        return getInt32(IID_IEepromLaser4, kOptimizationSequenceType, value);
    }
    HRESULT put_OptimizationSequenceType(EOptimizationSequenceType value) override
    {
        // Checked against the two ends StartSafeThenOptimize and Start10KmThenOptimize. The
        // loaders write the field directly when they complete old data, so that choice does not
        // come through here.
        return putInt32Within(IID_IEepromLaser4, kOptimizationSequenceType, value, StartSafeThenOptimize, Start10KmThenOptimize);
    }
    HRESULT get_PortType(EPortType* value) override { return getInt32(IID_IEepromLaser5, kPortType, value); }
    HRESULT put_PortType(EPortType value) override
    {
        // The range goes from PortTypeDuve to PortTypeLiveFiberTesting. This is the kind of port,
        // separate from its number in OutputPort.
        return putInt32Within(IID_IEepromLaser5, kPortType, value, PortTypeDuve, PortTypeLiveFiberTesting);
    }
    HRESULT get_HaltTestStatus(ECalibrationStatus* value) override
    {
        return getInt32(IID_IEepromLaser5, kHaltTestStatus, value);
    }
    HRESULT put_HaltTestStatus(ECalibrationStatus value) override
    {
        // Uses the same range as the calibration statuses, but passes the id of IEepromLaser5,
        // which introduced it.
        return putInt32Within(IID_IEepromLaser5, kHaltTestStatus, value, NotDone, NotApplicable);
    }
    HRESULT get_TailingCorrection(IEepromTailingCorrection** value) override
    {
        // The correction is optional: its row names no class to create, so there is none until a
        // put or a load supplies it.
        return getChild(IID_IEepromLaser5, kTailingCorrection, value);
    }
    HRESULT put_TailingCorrection(IEepromTailingCorrection* value) override
    {
        return putChild(IID_IEepromLaser5, kTailingCorrection, value);
    }

private:
    // The id of the first laser interface, for the members it introduced. A member of a later
    // interface names its own id, so using kIid there would report the wrong interface.
    static constexpr const IID& kIid = IID_IEepromLaser;

    // Reads kFiberCode, so it may run only after the rows are loaded. For a fibre other than B and
    // A it sets Start10KmThenOptimize.
    void chooseOptimizationSequence();
};

} // namespace module_orcad
