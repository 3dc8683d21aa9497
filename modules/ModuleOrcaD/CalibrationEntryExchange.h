#pragma once
// The fields of each calibration entry, in the engine record's order, for both directions of
// CalibrationExchange.h. The engine's fibre codes, dEPP minimum and temperatures are narrower
// than their properties; every other value crosses at its own width.

#include "modules/ModuleOrcaD/CalibrationExchange.h"

namespace module_orcad {

template <class D, class R>
void exchange(D& d, IEepromSupplyCurrent* current, R& record)
{
    using I = IEepromSupplyCurrent;
    d.number(current, &I::get_Current12P, &I::put_Current12P, record.Current12P);
    d.number(current, &I::get_Current12N, &I::put_Current12N, record.Current12N);
    d.number(current, &I::get_Current5, &I::put_Current5, record.Current5);
    d.number(current, &I::get_Current3, &I::put_Current3, record.Current3);
    d.number(current, &I::get_PowerUpDelay, &I::put_PowerUpDelay, record.PowerUpDelay);
    d.number(current, &I::get_PowerDownDelay, &I::put_PowerDownDelay, record.PowerDownDelay);
}

template <class D, class R>
void exchange(D& d, IEepromThermistor* thermistor, R& record)
{
    using I = IEepromThermistor;
    d.number(thermistor, &I::get_PullUpResistor, &I::put_PullUpResistor, record.PullUpResistor);
    d.number(thermistor, &I::get_NominalResistance, &I::put_NominalResistance, record.NominalResistance);
    d.number(thermistor, &I::get_NominalTemperature, &I::put_NominalTemperature, record.NominalTemperature);
    d.number(thermistor, &I::get_Beta, &I::put_Beta, record.Beta);
}

template <class D, class R>
void exchange(D& d, IEepromTz4* tz, R& record)
{
    using I = IEepromTz4;
    d.integer(tz, &I::get_Code, &I::put_Code, record.Code);
    d.number(tz, &I::get_FeedbackResistor, &I::put_FeedbackResistor, record.FeedbackResistor);
    d.number(tz, &I::get_Saturation, &I::put_Saturation, record.Saturation);
    d.number(tz, &I::get_TypicalBandwidth, &I::put_TypicalBandwidth, record.TypicalBandwidth);
    d.number(tz, &I::get_TypicalEquivalentNoiseDensity, &I::put_TypicalEquivalentNoiseDensity,
        record.TypicalEquivalentNoiseDensity);
    d.integer(tz, &I::get_dEPPMinimum, &I::put_dEPPMinimum, record.dEPPMinimum);
    d.number(tz, &I::get_ApdNodeOffsetVoltage, &I::put_ApdNodeOffsetVoltage, record.ApdNodeOffsetVoltage);
    d.flag(tz, &I::get_UseApdTec, &I::put_UseApdTec, record.UseApdTec);
}

template <class D, class R>
void exchange(D& d, IEepromVamp2* vamp, R& record)
{
    using I = IEepromVamp2;
    d.integer(vamp, &I::get_Code, &I::put_Code, record.Code);
    d.number(vamp, &I::get_Gain, &I::put_Gain, record.Gain);
    d.number(vamp, &I::get_Saturation, &I::put_Saturation, record.Saturation);
    d.number(vamp, &I::get_Delay, &I::put_Delay, record.Delay);
    d.number(vamp, &I::get_TypicalBandwidth, &I::put_TypicalBandwidth, record.TypicalBandwidth);
}

// The unsigned view of the DAC code has no field of its own in the engine.
template <class D, class R>
void exchange(D& d, IEepromTemperatureCalibration* point, R& record)
{
    using I = IEepromTemperatureCalibration;
    d.integer(point, &I::get_VapdDacCode, &I::put_VapdDacCode, record.VapdDacCode);
    d.integer(point, &I::get_Temperature, &I::put_Temperature, record.Temperature);
}

template <class D, class R>
void exchange(D& d, IEepromApdGain* gain, R& record)
{
    using I = IEepromApdGain;
    d.number(gain, &I::get_Gain, &I::put_Gain, record.Gain);
    d.integer(gain, &I::get_CalibrationStatus, &I::put_CalibrationStatus, record.CalibrationStatus);
    d.template list<IEepromTemperatureCalibration, IEepromTemperatureCalibration>(gain,
        &I::get_TemperatureCalibrationList, record.TemperatureCalibrations, CLSID_EepromTemperatureCalibration);
}

template <class D, class R>
void exchange(D& d, IEepromApd6* apd, R& record)
{
    using I = IEepromApd6;
    d.integer(apd, &I::get_Position, &I::put_Position, record.Position);
    d.integer(apd, &I::get_Identifier, &I::put_Identifier, record.Identifier);
    d.integer(apd, &I::get_FiberCode, &I::put_FiberCode, record.FiberCode);
    d.integer(apd, &I::get_VapdScale, &I::put_VapdScale, record.VapdScale);
    d.number(apd, &I::get_MinimumMonitoringFrequency, &I::put_MinimumMonitoringFrequency,
        record.MinimumMonitoringFrequency);
    d.integer(apd, &I::get_PowerMeterTzCode, &I::put_PowerMeterTzCode, record.PowerMeterTzCode);
    d.integer(apd, &I::get_PowerMeterVampCode, &I::put_PowerMeterVampCode, record.PowerMeterVampCode);
    d.number(apd, &I::get_PowerMeterApdGainLow, &I::put_PowerMeterApdGainLow, record.PowerMeterApdGainLow);
    d.number(apd, &I::get_PowerMeterApdGainHigh, &I::put_PowerMeterApdGainHigh, record.PowerMeterApdGainHigh);
    d.number(apd, &I::get_PowerMeterOffsetCorrection, &I::put_PowerMeterOffsetCorrection,
        record.PowerMeterOffsetCorrection);
    d.integer(apd, &I::get_PowerMeterCalibrationStatus, &I::put_PowerMeterCalibrationStatus,
        record.PowerMeterCalibrationStatus);
    d.number(apd, &I::get_LiveFiberThreshold, &I::put_LiveFiberThreshold, record.LiveFiberThreshold);
    d.number(apd, &I::get_FiberLengthToOutputConnector, &I::put_FiberLengthToOutputConnector,
        record.FiberLengthToOutputConnector);
    d.number(apd, &I::get_DefaultTemperatureCoefficient, &I::put_DefaultTemperatureCoefficient,
        record.DefaultTemperatureCoefficient);
    d.number(apd, &I::get_VbrRatioM1, &I::put_VbrRatioM1, record.VbrRatioM1);
    d.number(apd, &I::get_VbrRatioM4, &I::put_VbrRatioM4, record.VbrRatioM4);
    d.number(apd, &I::get_VbrRatioM10, &I::put_VbrRatioM10, record.VbrRatioM10);
    d.number(apd, &I::get_VbrRatioM16, &I::put_VbrRatioM16, record.VbrRatioM16);
    d.number(apd, &I::get_VbrRatioM25, &I::put_VbrRatioM25, record.VbrRatioM25);
    d.number(apd, &I::get_MaximumApdGain, &I::put_MaximumApdGain, record.MaximumApdGain);
    d.number(apd, &I::get_TemperatureCoefficient, &I::put_TemperatureCoefficient, record.TemperatureCoefficient);
    d.number(apd, &I::get_Vbr, &I::put_Vbr, record.Vbr);
    d.number(apd, &I::get_ResponseAt1310, &I::put_ResponseAt1310, record.ResponseAt1310);
    d.number(apd, &I::get_ResponseAt850, &I::put_ResponseAt850, record.ResponseAt850);
    d.number(apd, &I::get_MaximumPowerBeforeOscillation, &I::put_MaximumPowerBeforeOscillation,
        record.MaximumPowerBeforeOscillation);
    d.flag(apd, &I::get_PermanentTzConnection, &I::put_PermanentTzConnection, record.PermanentTzConnection);
    d.number(apd, &I::get_SaturationCurrent, &I::put_SaturationCurrent, record.SaturationCurrent);
    d.integer(apd, &I::get_OutputPort, &I::put_OutputPort, record.OutputPort);
    d.template list<IEepromApdGain, IEepromApdGain>(apd, &I::get_ApdGainList, record.Gains, CLSID_EepromApdGain);
    d.flag(apd, &I::get_TecIsPresent, &I::put_TecIsPresent, record.TecIsPresent);
    d.number(apd, &I::get_ApdTemperatureTarget, &I::put_ApdTemperatureTarget, record.ApdTemperatureTarget);
    d.template optional<IEepromThermistor>(apd, &I::get_Thermistor, &I::put_Thermistor, record.Thermistor,
        CLSID_EepromThermistor);
    d.flag(apd, &I::get_OscillationPatchEnable, &I::put_OscillationPatchEnable, record.OscillationPatchEnable);
    d.number(apd, &I::get_MaximumApdTemperature, &I::put_MaximumApdTemperature, record.MaximumApdTemperature);
    d.number(apd, &I::get_DeltaTemperatureTecOn, &I::put_DeltaTemperatureTecOn, record.DeltaTemperatureTecOn);
    d.number(apd, &I::get_DeltaTemperature, &I::put_DeltaTemperature, record.DeltaTemperature);
}

template <class D, class R>
void exchange(D& d, IEepromVfl* locator, R& record)
{
    using I = IEepromVfl;
    d.integer(locator, &I::get_CalibrationStatus, &I::put_CalibrationStatus, record.CalibrationStatus);
    d.integer(locator, &I::get_DacCode, &I::put_DacCode, record.DacCode);
    embedded<IEepromSupplyCurrent>(d, locator, &I::get_SupplyCurrent, record.SupplyCurrent);
}

template <class D, class R>
void exchange(D& d, IEepromRxGainMode3* mode, R& record)
{
    using I = IEepromRxGainMode3;
    d.integer(mode, &I::get_GainMode, &I::put_GainMode, record.GainMode);
    d.integer(mode, &I::get_TzCode, &I::put_TzCode, record.TzCode);
    d.integer(mode, &I::get_VampCode, &I::put_VampCode, record.VampCode);
    d.number(mode, &I::get_ApdGain, &I::put_ApdGain, record.ApdGain);
    d.number(mode, &I::get_HighBandwidthFilter, &I::put_HighBandwidthFilter, record.HighBandwidthFilter);
    d.number(mode, &I::get_LowBandwidthFilter, &I::put_LowBandwidthFilter, record.LowBandwidthFilter);
    d.integer(mode, &I::get_FresnelCalibrationStatus, &I::put_FresnelCalibrationStatus,
        record.FresnelCalibrationStatus);
    d.number(mode, &I::get_FresnelCorrection, &I::put_FresnelCorrection, record.FresnelCorrection);
    d.number(mode, &I::get_LaserPowerRatio, &I::put_LaserPowerRatio, record.LaserPowerRatio);
    d.number(mode, &I::get_SaturationLeveldBm, &I::put_SaturationLeveldBm, record.SaturationLeveldBm);
    d.number(mode, &I::get_NEP1avgdBm, &I::put_NEP1avgdBm, record.NEP1avgdBm);
}

template <class D, class R>
void exchange(D& d, IEepromPulse* pulse, R& record)
{
    using I = IEepromPulse;
    d.number(pulse, &I::get_Width, &I::put_Width, record.Width);
    d.number(pulse, &I::get_IncidentApdPower, &I::put_IncidentApdPower, record.IncidentApdPower);
    d.number(pulse, &I::get_NormalizationExponent, &I::put_NormalizationExponent, record.NormalizationExponent);
    d.number(pulse, &I::get_OpticalPulseCalibration, &I::put_OpticalPulseCalibration, record.OpticalPulseCalibration);
    d.number(pulse, &I::get_MinimumRange, &I::put_MinimumRange, record.MinimumRange);
    d.number(pulse, &I::get_MaximumRange, &I::put_MaximumRange, record.MaximumRange);
    d.wholeNumber(pulse, &I::get_MaximumReflectanceLevelToDisplay, &I::put_MaximumReflectanceLevelToDisplay,
        record.MaximumReflectanceLevelToDisplay);
    d.template list<IEepromRxGainMode3, IEepromRxGainMode>(pulse, &I::get_RxGainModeList, record.RxGainModes,
        CLSID_EepromRxGainMode);
}

template <class D, class R>
void exchange(D& d, IEepromFresnelCorrection* correction, R& record)
{
    using I = IEepromFresnelCorrection;
    d.integer(correction, &I::get_TzCode, &I::put_TzCode, record.TzCode);
    d.integer(correction, &I::get_VampCode, &I::put_VampCode, record.VampCode);
    d.number(correction, &I::get_Value, &I::put_Value, record.Value);
}

template <class D, class R>
void exchange(D& d, IEepromTailingCorrection* correction, R& record)
{
    using I = IEepromTailingCorrection;
    d.number(correction, &I::get_EnableFromPulseWidth, &I::put_EnableFromPulseWidth, record.EnableFromPulseWidth);
}

template <class D, class R>
void exchange(D& d, IEepromLaser5* laser, R& record)
{
    using I = IEepromLaser5;
    d.integer(laser, &I::get_Identifier, &I::put_Identifier, record.Identifier);
    d.number(laser, &I::get_NominalWavelength, &I::put_NominalWavelength, record.NominalWavelength);
    d.integer(laser, &I::get_FiberCode, &I::put_FiberCode, record.FiberCode);
    d.integer(laser, &I::get_PowerLevel, &I::put_PowerLevel, record.PowerLevel);
    d.integer(laser, &I::get_ConnectorType, &I::put_ConnectorType, record.ConnectorType);
    d.number(laser, &I::get_TypicalSpeckleNoise, &I::put_TypicalSpeckleNoise, record.TypicalSpeckleNoise);
    d.number(laser, &I::get_MaxDutyCycle, &I::put_MaxDutyCycle, record.MaxDutyCycle);
    d.number(laser, &I::get_MaxPulseWidth, &I::put_MaxPulseWidth, record.MaxPulseWidth);
    d.number(laser, &I::get_CwModeDutyCycle, &I::put_CwModeDutyCycle, record.CwModeDutyCycle);
    d.number(laser, &I::get_CwModePulse, &I::put_CwModePulse, record.CwModePulse);
    d.number(laser, &I::get_Iop, &I::put_Iop, record.Iop);
    d.number(laser, &I::get_ExactWavelength, &I::put_ExactWavelength, record.ExactWavelength);
    d.number(laser, &I::get_VFoward, &I::put_VFoward, record.VFoward);
    d.integer(laser, &I::get_VFowardCalibrationStatus, &I::put_VFowardCalibrationStatus,
        record.VFowardCalibrationStatus);
    d.number(laser, &I::get_PeakPower, &I::put_PeakPower, record.PeakPower);
    d.number(laser, &I::get_TypicalLaserReflectance, &I::put_TypicalLaserReflectance, record.TypicalLaserReflectance);
    d.flag(laser, &I::get_TecPresent, &I::put_TecPresent, record.TecPresent);
    d.integer(laser, &I::get_TecDacCode, &I::put_TecDacCode, record.TecDacCode);
    d.integer(laser, &I::get_IncidentApdPowerCalibrationStatus, &I::put_IncidentApdPowerCalibrationStatus,
        record.IncidentApdPowerCalibrationStatus);
    d.integer(laser, &I::get_ApdPosition, &I::put_ApdPosition, record.ApdPosition);
    d.number(laser, &I::get_PulseRiseTime, &I::put_PulseRiseTime, record.PulseRiseTime);
    d.number(laser, &I::get_PulseFallTime, &I::put_PulseFallTime, record.PulseFallTime);
    d.integer(laser, &I::get_PulseCalibrationStatus, &I::put_PulseCalibrationStatus, record.PulseCalibrationStatus);
    d.number(laser, &I::get_FiberLengthToOutputConnector, &I::put_FiberLengthToOutputConnector,
        record.FiberLengthToOutputConnector);
    d.integer(laser, &I::get_CurrentDitherNumberOfSteps, &I::put_CurrentDitherNumberOfSteps,
        record.CurrentDitherNumberOfSteps);
    d.number(laser, &I::get_CurrentDitherUnderdrive, &I::put_CurrentDitherUnderdrive, record.CurrentDitherUnderdrive);
    d.number(laser, &I::get_CurrentDitherOverdrive, &I::put_CurrentDitherOverdrive, record.CurrentDitherOverdrive);
    d.number(laser, &I::get_LaserResistance, &I::put_LaserResistance, record.LaserResistance);
    d.number(laser, &I::get_Ith, &I::put_Ith, record.Ith);
    d.number(laser, &I::get_CurrentReferencePulseWidth, &I::put_CurrentReferencePulseWidth,
        record.CurrentReferencePulseWidth);
    d.number(laser, &I::get_OverdriveCurrentRatioAtRefPulse, &I::put_OverdriveCurrentRatioAtRefPulse,
        record.OverdriveCurrentRatioAtRefPulse);
    d.number(laser, &I::get_OverdriveCurrentRatioSlope, &I::put_OverdriveCurrentRatioSlope,
        record.OverdriveCurrentRatioSlope);
    d.number(laser, &I::get_MaximumIop, &I::put_MaximumIop, record.MaximumIop);
    d.number(laser, &I::get_FiberCInjectionLevelCorrection, &I::put_FiberCInjectionLevelCorrection,
        record.FiberCInjectionLevelCorrection);
    d.template list<IEepromPulse, IEepromPulse>(laser, &I::get_Pulses, record.Pulses, CLSID_EepromPulse);
    d.template list<IEepromFresnelCorrection, IEepromFresnelCorrection>(laser, &I::get_FresnelCorrectionList,
        record.FresnelCorrections, CLSID_EepromFresnelCorrection);
    d.number(laser, &I::get_ThermistorNominalResistance, &I::put_ThermistorNominalResistance,
        record.ThermistorNominalResistance);
    d.number(laser, &I::get_ThermistorNominalTemperature, &I::put_ThermistorNominalTemperature,
        record.ThermistorNominalTemperature);
    d.number(laser, &I::get_ThermistorBeta, &I::put_ThermistorBeta, record.ThermistorBeta);
    d.number(laser, &I::get_TemperatureDitherStartPoint, &I::put_TemperatureDitherStartPoint,
        record.TemperatureDitherStartPoint);
    d.number(laser, &I::get_TemperatureDitherStepSize, &I::put_TemperatureDitherStepSize,
        record.TemperatureDitherStepSize);
    d.integer(laser, &I::get_TemperatureDitherNumberOfSteps, &I::put_TemperatureDitherNumberOfSteps,
        record.TemperatureDitherNumberOfSteps);
    d.number(laser, &I::get_TemperatureDitherStepTime, &I::put_TemperatureDitherStepTime,
        record.TemperatureDitherStepTime);
    d.number(laser, &I::get_WavelengthVsTemperatureCoefficient, &I::put_WavelengthVsTemperatureCoefficient,
        record.WavelengthVsTemperatureCoefficient);
    d.integer(laser, &I::get_OutputPort, &I::put_OutputPort, record.OutputPort);
    d.integer(laser, &I::get_OptimizationSequenceType, &I::put_OptimizationSequenceType,
        record.OptimizationSequenceType);
    d.integer(laser, &I::get_PortType, &I::put_PortType, record.PortType);
    d.integer(laser, &I::get_HaltTestStatus, &I::put_HaltTestStatus, record.HaltTestStatus);
    d.template optional<IEepromTailingCorrection>(laser, &I::get_TailingCorrection, &I::put_TailingCorrection,
        record.TailingCorrection, CLSID_EepromTailingCorrection);
}

// A pulsor's laser is built anew on every crossing.
template <class D, class R>
void exchange(D& d, IEepromPulsor* pulsor, R& record)
{
    using I = IEepromPulsor;
    d.integer(pulsor, &I::get_Position, &I::put_Position, record.Position);
    d.number(pulsor, &I::get_ResistorValue, &I::put_ResistorValue, record.ResistorValue);
    d.template optional<IEepromLaser5>(pulsor, &I::get_Laser, &I::put_Laser, record.Laser, CLSID_EepromLaser,
        Renewal::DeleteFirst);
    d.integer(pulsor, &I::get_TimeToOutputConnectorCalibrationStatus, &I::put_TimeToOutputConnectorCalibrationStatus,
        record.TimeToOutputConnectorCalibrationStatus);
    d.number(pulsor, &I::get_TimeToOutputConnector, &I::put_TimeToOutputConnector, record.TimeToOutputConnector);
}

template <class D, class R>
void exchange(D& d, IEepromOptical3* optical, R& record)
{
    using I = IEepromOptical3;
    d.number(optical, &I::get_TypicalLaserToOutputLoss, &I::put_TypicalLaserToOutputLoss,
        record.TypicalLaserToOutputLoss);
    d.number(optical, &I::get_TypicalOutputToApdLoss, &I::put_TypicalOutputToApdLoss, record.TypicalOutputToApdLoss);
    d.integer(optical, &I::get_DynamicRangeTestStatus, &I::put_DynamicRangeTestStatus, record.DynamicRangeTestStatus);
    d.integer(optical, &I::get_LinearityTestStatus, &I::put_LinearityTestStatus, record.LinearityTestStatus);
    d.integer(optical, &I::get_MeasurementTestStatus, &I::put_MeasurementTestStatus, record.MeasurementTestStatus);
    d.integer(optical, &I::get_LossExactitudeTestStatus, &I::put_LossExactitudeTestStatus,
        record.LossExactitudeTestStatus);
    d.integer(optical, &I::get_OverTemperatureTestStatus, &I::put_OverTemperatureTestStatus,
        record.OverTemperatureTestStatus);
    d.integer(optical, &I::get_DeadZoneTestStatus, &I::put_DeadZoneTestStatus, record.DeadZoneTestStatus);
    d.number(optical, &I::get_InternalFiberMinimumLength, &I::put_InternalFiberMinimumLength,
        record.InternalFiberMinimumLength);
    d.integer(optical, &I::get_FiberCode, &I::put_FiberCode, record.FiberCode);
    d.integer(optical, &I::get_OutputPort, &I::put_OutputPort, record.OutputPort);
}

} // namespace module_orcad
