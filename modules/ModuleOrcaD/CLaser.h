/*
 * Holds the calibration of one laser as a plain value with public fields and defaults. Nothing
 * here checks a value or keeps related fields in step, so code that fills the structure is
 * responsible for both. Two lists and one optional part carry the nested data, and equality covers
 * the whole of it.
 */
#pragma once
// One laser: wavelengths (m), fibre and port, drive currents (A) and voltage (V), duty cycles,
// pulse timing (s), current and temperature dithering, thermistor constants, calibration
// statuses, its pulses, its Fresnel corrections and an optional tailing correction.

#include "modules/ModuleOrcaD/CFresnelCorrection.h"
#include "modules/ModuleOrcaD/CPulse.h"
#include "modules/ModuleOrcaD/CTailingCorrection.h"

namespace module_orcad {

struct CLaser {
    LONG Identifier = 0;
    double NominalWavelength = 0.0;
    BYTE FiberCode = 0;
    LONG PowerLevel = 2;
    LONG ConnectorType = 1;
    double TypicalSpeckleNoise = 0.0;
    double MaxDutyCycle = 0.0;
    double MaxPulseWidth = 0.0;
    double CwModeDutyCycle = 0.0;
    double CwModePulse = 0.0;
    double Iop = 0.0;
    double ExactWavelength = 0.0;
    double VFoward = 0.0;
    LONG VFowardCalibrationStatus = 0;
    double PeakPower = 0.0;
    double TypicalLaserReflectance = 0.0;
    BYTE TecPresent = 0;
    SHORT TecDacCode = 0;
    LONG IncidentApdPowerCalibrationStatus = 0;
    BYTE ApdPosition = 0;
    double PulseRiseTime = 0.0;
    double PulseFallTime = 0.0;
    LONG PulseCalibrationStatus = 0;
    double FiberLengthToOutputConnector = 15.0;
    LONG CurrentDitherNumberOfSteps = 0;
    double CurrentDitherUnderdrive = 1.0;
    double CurrentDitherOverdrive = 1.0;
    double LaserResistance = 0.0;
    double Ith = 0.0;
    // Reference width for the ratio below, 1 µs by default. With the ratio at 1.0 and the slope at
    // 0.0, the defaults describe a laser without overdrive.
    double CurrentReferencePulseWidth = 1e-6;
    double OverdriveCurrentRatioAtRefPulse = 1.0;
    double OverdriveCurrentRatioSlope = 0.0;
    double MaximumIop = 4.0;
    double FiberCInjectionLevelCorrection = 0.0;
    CalibrationList<CPulse> Pulses;
    CalibrationList<CFresnelCorrection> FresnelCorrections;
    // The three constants belong together: a beta value describes the thermistor only relative to
    // its resistance at the nominal temperature, so they should be replaced as a set.
    double ThermistorNominalResistance = 10000.0;
    double ThermistorNominalTemperature = 25.0;
    double ThermistorBeta = 3950.0;
    double TemperatureDitherStartPoint = 25.0;
    double TemperatureDitherStepSize = 0.0;
    BYTE TemperatureDitherNumberOfSteps = 0;
    double TemperatureDitherStepTime = 0.0;
    double WavelengthVsTemperatureCoefficient = 0.0;
    BYTE OutputPort = 0;
    LONG OptimizationSequenceType = 0;
    LONG PortType = 0;
    LONG HaltTestStatus = 3; // not applicable
    CalibrationPart<CTailingCorrection> TailingCorrection;

    void ClearPulses() { Pulses.clear(); }
    void ClearFresnelCorrections() { FresnelCorrections.clear(); }

    // Member by member, so a field added above joins the comparison by itself. Doubles are
    // compared exactly, without tolerance, and a NaN in any of them makes a laser unequal even to
    // itself.
    bool operator==(const CLaser&) const = default;
};

} // namespace module_orcad
