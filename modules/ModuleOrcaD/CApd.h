#pragma once
// One avalanche photodiode: where it sits and which fibre and port it serves, its breakdown
// voltage data, responsivities (A/W), power-meter settings, temperature behaviour, calibrated
// gains and optional thermistor. Powers in W, temperatures in degrees C.

#include "modules/ModuleOrcaD/CApdGain.h"
#include "modules/ModuleOrcaD/CThermistor.h"

namespace module_orcad {

struct CApd {
    BYTE Position = 0;
    BYTE OutputPort = 0;
    LONG Identifier = 0;
    BYTE FiberCode = 0;
    LONG VapdScale = 1;
    double MinimumMonitoringFrequency = 0.0;
    BYTE PowerMeterTzCode = 0;
    BYTE PowerMeterVampCode = 0;
    double PowerMeterApdGainLow = 0.0;
    double PowerMeterApdGainHigh = 0.0;
    double PowerMeterOffsetCorrection = 0.0;
    LONG PowerMeterCalibrationStatus = 0;
    double LiveFiberThreshold = 0.0;
    double FiberLengthToOutputConnector = 15.0;
    double DefaultTemperatureCoefficient = 0.0;
    double VbrRatioM1 = 0.0;
    double VbrRatioM4 = 0.0;
    double VbrRatioM10 = 0.0;
    double VbrRatioM16 = 0.0;
    double VbrRatioM25 = 0.0;
    double MaximumApdGain = 0.0;
    double TemperatureCoefficient = 0.0;
    double Vbr = 0.0;
    double ResponseAt1310 = 0.0;
    double ResponseAt850 = 0.2;
    double MaximumPowerBeforeOscillation = 9e-5;
    BYTE PermanentTzConnection = 0;
    double SaturationCurrent = -1.0;
    CalibrationList<CApdGain> Gains;
    BYTE TecIsPresent = 0;
    double ApdTemperatureTarget = 0.0;
    CalibrationPart<CThermistor> Thermistor;
    BYTE OscillationPatchEnable = 1;
    double MaximumApdTemperature = 45.0;
    double DeltaTemperatureTecOn = 5.0;
    double DeltaTemperature = 1.0;

    void ClearGains() { Gains.clear(); }

    bool operator==(const CApd&) const = default;
};

} // namespace module_orcad
