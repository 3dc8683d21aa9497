#include "analysis/EventSolver/engine/AcquisitionRecord.h"

#include "analysis/EventSolver/engine/EngineCodes.h"

#include <algorithm>
#include <cmath>

namespace DuveSignalProcessing {

namespace {

bool finite(double value) { return std::isfinite(value); }
bool positive(double value) { return std::isfinite(value) && value > 0.0; }
bool nonNegative(double value) { return std::isfinite(value) && value >= 0.0; }

double normalisation(const CAcquisitionRecord& a)
{
    return std::exp2(a.NormalizationExponent - a.BaseSumBits) * a.NormalizationGainAppliedForStitch;
}

} // namespace

double CAcquisitionRecord::GetGainFactor() const
{
    return std::exp2(NormalizationExponent - BaseSumBits) / NumberOfAverages / NumberOfAddedSamplesDecimation *
           NormalizationGainAppliedForStitch;
}

double CAcquisitionRecord::GetSaturationLevelDb() const
{
    return 5.0 * std::log10(normalisation(*this) * SaturationLevelLinear);
}

double CAcquisitionRecord::GetExpectedInjectionDb() const
{
    return 5.0 * std::log10(normalisation(*this) * ExpectedInjectionLinear);
}

double CAcquisitionRecord::GetSampleSpacing() const
{
    return NumberOfAddedSamplesDecimation * BaseClockPeriod / NumberOfPhases;
}

int CAcquisitionRecord::TimeToIndex(double time) const
{
    const double spacing = GetSampleSpacing();
    if (!(spacing > 0.0))
        return 0;
    const double index = std::floor((time - RangeStart) / spacing + 0.49);
    if (!std::isfinite(index))
        return 0;
    return static_cast<int>(std::clamp(index, -1e9, 1e9));
}

CAdcPatchRecord& CAcquisitionRecord::GetAdcPatch()
{
    if (!m_AdcPatch)
        m_AdcPatch = std::make_unique<CAdcPatchRecord>();
    return *m_AdcPatch;
}

CTailingCorrection& CAcquisitionRecord::GetTailingCorrection()
{
    if (!m_TailingCorrection)
        m_TailingCorrection = std::make_unique<CTailingCorrection>();
    return *m_TailingCorrection;
}

CRecoveryTimeEntry& CAcquisitionRecord::AddRecoveryTime()
{
    return m_RecoveryTimes.emplace_back();
}

void CAcquisitionRecord::CopyFrom(const CAcquisitionRecord& source, bool withBuffers)
{
    if (this == &source)
        return;
    auto offset = std::move(m_SummedOffsetSamples);
    auto summed = std::move(m_SummedSamples);
    auto added = std::move(m_SummedAddedEPSamples);
    auto patch = std::move(m_AdcPatch);
    auto tailing = std::move(m_TailingCorrection);

    // Every plain value at once; the owned parts are rebuilt below.
    m_GainMode = source.m_GainMode;
    RangeStart = source.RangeStart;
    RangeEnd = source.RangeEnd;
    BaseClockPeriod = source.BaseClockPeriod;
    NominalPulseWidth = source.NominalPulseWidth;
    CalibratedPulseWidth = source.CalibratedPulseWidth;
    PulseRiseTime = source.PulseRiseTime;
    PulseFallTime = source.PulseFallTime;
    Bandwidth = source.Bandwidth;
    TypicalApdGain = source.TypicalApdGain;
    TypicalAnalogGain = source.TypicalAnalogGain;
    NominalWavelength = source.NominalWavelength;
    ExactWavelength = source.ExactWavelength;
    InternalModuleReflection = source.InternalModuleReflection;
    NumberOfAverages = source.NumberOfAverages;
    BaseSumBits = source.BaseSumBits;
    NormalizationExponent = source.NormalizationExponent;
    NormalizationGainAppliedForStitch = source.NormalizationGainAppliedForStitch;
    TimeToOutputConnector = source.TimeToOutputConnector;
    UsedPortionStart = source.UsedPortionStart;
    UsedPortionEnd = source.UsedPortionEnd;
    UnfilteredRawDataRmsNoise = source.UnfilteredRawDataRmsNoise;
    HighBandwidthFilteredRawDataRmsNoise = source.HighBandwidthFilteredRawDataRmsNoise;
    LowBandwidthFilteredRawDataRmsNoise = source.LowBandwidthFilteredRawDataRmsNoise;
    FresnelCorrection = source.FresnelCorrection;
    SaturationLevelLinear = source.SaturationLevelLinear;
    NumberOfPhases = source.NumberOfPhases;
    NumberOfAddedSamplesDecimation = source.NumberOfAddedSamplesDecimation;
    PulseSamplingDelay = source.PulseSamplingDelay;
    HighBandwidthFilter = source.HighBandwidthFilter;
    LowBandwidthFilter = source.LowBandwidthFilter;
    FilterTransitionPosition = source.FilterTransitionPosition;
    StitchComputationStart = source.StitchComputationStart;
    StitchComputationEnd = source.StitchComputationEnd;
    ExpectedInjectionLinear = source.ExpectedInjectionLinear;
    SpeckleNoiseFor10nsPulse = source.SpeckleNoiseFor10nsPulse;
    RepetitionPeriod = source.RepetitionPeriod;
    ExcludedOffsetZoneStart = source.ExcludedOffsetZoneStart;
    ExcludedOffsetZoneEnd = source.ExcludedOffsetZoneEnd;
    TimeFromLaserToOutputConnector = source.TimeFromLaserToOutputConnector;
    AnalysisDynamicRange = source.AnalysisDynamicRange;
    TransitionLevelForRecoveryCheck = source.TransitionLevelForRecoveryCheck;
    MaximumPowerBeforeOscillationLinear = source.MaximumPowerBeforeOscillationLinear;

    if (withBuffers) {
        m_SummedOffsetSamples = source.m_SummedOffsetSamples;
        m_SummedSamples = source.m_SummedSamples;
        m_SummedAddedEPSamples = source.m_SummedAddedEPSamples;
    } else {
        m_SummedOffsetSamples = std::move(offset);
        m_SummedSamples = std::move(summed);
        m_SummedAddedEPSamples = std::move(added);
    }
    if (source.m_AdcPatch)
        m_AdcPatch = std::make_unique<CAdcPatchRecord>(*source.m_AdcPatch);
    m_RecoveryTimes = source.m_RecoveryTimes;
    if (source.m_TailingCorrection)
        m_TailingCorrection = std::make_unique<CTailingCorrection>(*source.m_TailingCorrection);
}

int ValidateAcquisitionRecord(const CAcquisitionRecord& a)
{
    if (!finite(a.RangeStart))
        return kInvalidRangeStart;
    if (!finite(a.RangeEnd))
        return kInvalidRangeEnd;
    if (!finite(a.BaseClockPeriod))
        return kInvalidBaseClockPeriod;
    if (!positive(a.NominalPulseWidth))
        return kInvalidPulseWidth;
    if (!nonNegative(a.PulseRiseTime))
        return kInvalidPulseRiseTime;
    if (!nonNegative(a.PulseFallTime))
        return kInvalidPulseFallTime;
    if (!positive(a.Bandwidth))
        return kInvalidBandwidth;
    if (!positive(a.NominalWavelength))
        return kInvalidWavelength;
    if (a.NumberOfAverages <= 0)
        return kInvalidNumberOfAverages;
    if (!finite(a.UsedPortionStart))
        return kInvalidUsedPortionStart;
    if (!finite(a.UsedPortionEnd))
        return kInvalidUsedPortionEnd;
    if (!positive(a.UnfilteredRawDataRmsNoise) || !positive(a.LowBandwidthFilteredRawDataRmsNoise) ||
        !positive(a.HighBandwidthFilteredRawDataRmsNoise))
        return kInvalidRmsNoise;
    if (!finite(a.FresnelCorrection))
        return kInvalidFresnelCorrection;
    if (!positive(a.SaturationLevelLinear))
        return kInvalidSaturationLevel;
    if (a.NumberOfPhases <= 0)
        return kInvalidNumberOfPhases;
    if (a.NumberOfAddedSamplesDecimation <= 0)
        return kInvalidDecimation;
    if (!finite(a.PulseSamplingDelay))
        return kInvalidPulseSamplingDelay;
    if (!positive(a.HighBandwidthFilter))
        return kInvalidHighBandwidthFilter;
    if (!positive(a.LowBandwidthFilter))
        return kInvalidLowBandwidthFilter;
    if (!positive(a.ExpectedInjectionLinear))
        return kInvalidExpectedInjection;
    if (!nonNegative(a.SpeckleNoiseFor10nsPulse))
        return kInvalidSpeckleNoise;
    return 0;
}

} // namespace DuveSignalProcessing
