#pragma once
// One gain mode's sub-acquisition as the engine keeps it: the summed samples (linear) and every
// calibration and acquisition value needed to read them later. Times in seconds (most counted
// from TimeToOutputConnector), wavelengths in metres, frequencies in hertz, levels DUVE dB unless
// the name says linear.

#include "modules/ModuleOrcaD/CAdcPatch.h"
#include "modules/ModuleOrcaD/CalibrationList.h"

#include <vector>

namespace module_orcad {

struct CMinimumRecoveryTime {
    double PeakToRbs = 0.0;
    double MinimumRecoveryTime = 0.0;

    bool operator==(const CMinimumRecoveryTime&) const = default;
};

// The tailing correction carried with an acquisition; all three 0 mean none.
struct CAcquisitionTailingCorrection {
    double SlopeCorrection = 0.0;
    double OrdinateCorrection = 0.0;
    double OffsetCorrection = 0.0;

    bool operator==(const CAcquisitionTailingCorrection&) const = default;
};

struct CAcquisitionData {
    LONG GainMode = 0;
    std::vector<float> SummedOffsetSamples;
    std::vector<float> SummedSamples;
    std::vector<float> SummedAddedEPForRepRateAnalysisSamples;
    double RangeStart = 0.0;
    double RangeEnd = 0.0;
    double BaseClockPeriod = 0.0;
    double NominalPulseWidth = 0.0;
    double CalibratedPulseWidth = 0.0;
    double PulseRiseTime = 0.0;
    double PulseFallTime = 0.0;
    double Bandwidth = 0.0;
    double TypicalApdGain = 0.0;
    double TypicalAnalogGain = 0.0;
    double NominalWavelength = 0.0;
    double ExactWavelength = 0.0;
    double InternalModuleReflection = 0.0;
    LONG NumberOfAverages = 0;
    LONG BaseSumBits = 0;
    double NormalizationExponent = 0.0;
    double NormalizationGainAppliedForStitch = 1.0;
    double TimeToOutputConnector = 0.0;
    double UsedPortionStart = 0.0;
    double UsedPortionEnd = 0.0;
    double UnfilteredRawDataRmsNoise = 0.0;
    double HighBandwidthFilteredRawDataRmsNoise = 0.0;
    double LowBandwidthFilteredRawDataRmsNoise = 0.0;
    double FresnelCorrection = 0.0;
    double SaturationLevelLinear = 0.0;
    LONG NumberOfPhases = 1;
    LONG NumberOfAddedSamplesDecimation = 1;
    double PulseSamplingDelay = 0.0;
    double HighBandwidthFilter = 0.0;
    double LowBandwidthFilter = 0.0;
    double FilterTransitionPosition = 0.0;
    double StitchComputationStart = 0.0;
    double StitchComputationEnd = 0.0;
    double ExpectedInjectionLinear = 0.0;
    double SpeckleNoiseFor10nsPulse = 0.0;
    double RepetitionPeriod = 0.0;
    LONG ExcludedOffsetZoneStart = 0;
    LONG ExcludedOffsetZoneEnd = 0;
    double TimeFromLaserToOutputConnector = 0.0;
    double AnalysisDynamicRange = 50.0;
    double TransitionLevelForRecoveryCheck = 15.0;
    double MaximumPowerBeforeOscillationLinear = 0.000125;
    CalibrationPart<CAdcPatch> AdcPatch;
    std::vector<CMinimumRecoveryTime> MinimumRecoveryTimes;
    CalibrationPart<CAcquisitionTailingCorrection> TailingCorrection;

    bool operator==(const CAcquisitionData&) const = default;
};

} // namespace module_orcad
