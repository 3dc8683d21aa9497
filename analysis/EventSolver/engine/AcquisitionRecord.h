#pragma once
// One gain-mode acquisition of a trace, as the engines read it.

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace DuveSignalProcessing {

struct CAdcPatchRecord {
    double AdcPipelinePatchDurationToApply = 2e-8; // s
    double AdcPipelinePatchFilterBandwidth = 5000000.0; // Hz
    int AdcPipelinePatchTriggerLevel = 400;
    double RelativeGlitchAmplitude = 0.0004;
    double HighSnrMaximumTraceDistortion = 0.05; // dB
    std::string AdcModel; // at most kAdcModelLength characters
    static constexpr std::size_t kAdcModelLength = 30;
};

struct CRecoveryTimeEntry {
    double PeakToRbs = 0.0;           // dB
    double MinimumRecoveryTime = 0.0; // s
};

struct CTailingCorrection {
    double SlopeCorrection = 0.0;
    double OrdinateCorrection = 0.0;
    double OffsetCorrection = 0.0;
};

class CAcquisitionRecord {
public:
    double GetGainFactor() const;
    double GetSaturationLevelDb() const;
    double GetExpectedInjectionDb() const;
    // Time between two samples of this acquisition.
    double GetSampleSpacing() const;
    // Sample index of a time of this acquisition (the acquisitions' own index rule).
    int TimeToIndex(double time) const;

    CAdcPatchRecord& GetAdcPatch();
    CTailingCorrection& GetTailingCorrection();
    CRecoveryTimeEntry& AddRecoveryTime();

    // Copies every value; the float buffers only when withBuffers is set.
    void CopyFrom(const CAcquisitionRecord& source, bool withBuffers);

    int m_GainMode = 1; // EGainMode: 0 low, 1 normal, 2 high
    std::vector<float> m_SummedOffsetSamples;
    std::vector<float> m_SummedSamples;
    std::vector<float> m_SummedAddedEPSamples;

    double RangeStart = 0.0;
    double RangeEnd = 0.0;
    double BaseClockPeriod = 0.0;
    double NominalPulseWidth = 0.0;
    double CalibratedPulseWidth = 0.0;
    double PulseRiseTime = 0.0;
    double PulseFallTime = 0.0;
    double Bandwidth = 0.0; // Hz
    double TypicalApdGain = 0.0;
    double TypicalAnalogGain = 0.0;
    double NominalWavelength = 0.0; // m
    double ExactWavelength = 0.0;   // m
    double InternalModuleReflection = 0.0;
    int NumberOfAverages = 0;
    int BaseSumBits = 0;
    double NormalizationExponent = 0.0;
    double NormalizationGainAppliedForStitch = 1.0;
    double TimeToOutputConnector = 0.0;
    double UsedPortionStart = 0.0; // s, from TimeToOutputConnector
    double UsedPortionEnd = 0.0;
    double UnfilteredRawDataRmsNoise = 0.0; // linear
    double HighBandwidthFilteredRawDataRmsNoise = 0.0;
    double LowBandwidthFilteredRawDataRmsNoise = 0.0;
    double FresnelCorrection = 0.0; // dB
    double SaturationLevelLinear = 0.0;
    int NumberOfPhases = 1;
    int NumberOfAddedSamplesDecimation = 1;
    double PulseSamplingDelay = 0.0;
    double HighBandwidthFilter = 0.0; // Hz
    double LowBandwidthFilter = 0.0;  // Hz
    double FilterTransitionPosition = 0.0;
    double StitchComputationStart = 0.0;
    double StitchComputationEnd = 0.0;
    double ExpectedInjectionLinear = 0.0;
    double SpeckleNoiseFor10nsPulse = 0.0; // dB
    double RepetitionPeriod = 0.0;
    int ExcludedOffsetZoneStart = 0;
    int ExcludedOffsetZoneEnd = 0;
    double TimeFromLaserToOutputConnector = 0.0;
    double AnalysisDynamicRange = 50.0;             // dB
    double TransitionLevelForRecoveryCheck = 15.0;  // dB
    double MaximumPowerBeforeOscillationLinear = 0.000125;

    std::unique_ptr<CAdcPatchRecord> m_AdcPatch;
    std::vector<CRecoveryTimeEntry> m_RecoveryTimes;
    std::unique_ptr<CTailingCorrection> m_TailingCorrection;
};

// The record's values with the codes that name a bad one; 0 when every value is usable.
int ValidateAcquisitionRecord(const CAcquisitionRecord& acquisition);

} // namespace DuveSignalProcessing
