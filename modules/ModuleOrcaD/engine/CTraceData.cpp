/*
 * Stores one measured trace with its acquisition records and turns the scaling fields of a record
 * into a linear factor and dB levels. CTraceData owns the records through pointers, so a reference
 * from AddAcquisitionData holds while others are added or removed, until its own record is removed
 * or the list is cleared. The free functions work on a single record without the trace around it.
 * Sizing samples, adding entries and copying a record go through orOutOfMemory, which turns a
 * failed allocation into the E_OUTOFMEMORY error.
 */
#include "modules/ModuleOrcaD/engine/CTraceData.h"

#include "modules/ModuleOrcaD/ModuleOrcaDModule.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace module_orcad {

namespace {

// The return type is plain auto, which would copy a referenced object, so an action that yields an
// object returns its address and the caller dereferences it. Exceptions other than bad_alloc pass
// through.
template <class Action>
auto orOutOfMemory(Action action)
{
    try {
        return action();
    } catch (const std::bad_alloc&) {
        ThrowError(E_OUTOFMEMORY);
    }
}

template <class T>
std::vector<T>& sized(std::vector<T>& values, size_t n)
{
    // An equal size leaves the old values in place, so the caller has to overwrite them. Four
    // samples resized to five become five zeros, not the four old values and a zero. The
    // assignment may move the storage, which invalidates earlier pointers into it.
    if (values.size() != n)
        orOutOfMemory([&] { values.assign(n, T{}); });
    return values;
}

} // namespace

void CTraceData::Clear()
{
    Head = 0;
    Duration = 0;
    ExpectedInjection = CalibratedFrontEndConnectorLoss = RmsNoise = DisplayRange = 0.0;
    RangeStart = RangeEnd = SamplingPeriod = SaturationLevel = RbsInternalModuleFiber = 0.0;
    FiberCInjectionLevelCorrection = 0.0;
    // With the vector empty, the next AllocSamples of a non-zero count starts from zeros even if
    // the count is the same as before.
    FreeSamples();
    ClearAcquisitionData();
    ModuleTemperature = 0.0;
    // Returns to its default and not to zero: at 1024 a level of 10 dB is the sample 10240, and 16
    // bits reach just under 64 dB.
    ScaleFactor = 1024.0;
    ApdTemperature = 0.0;
}

std::vector<USHORT>& CTraceData::AllocSamples(size_t n)
{
    return sized(Samples, n);
}

CAcquisitionData& CTraceData::AddAcquisitionData()
{
    return *orOutOfMemory([&] {
        // With the room reserved push_back cannot reallocate, and a failure here or in make_unique
        // leaves the list unchanged.
        m_records.reserve(m_records.size() + 1);
        m_records.push_back(std::make_unique<CAcquisitionData>());
        return m_records.back().get();
    });
}

CAcquisitionData* CTraceData::FindAcquisitionData(LONG gainMode) const
{
    for (const auto& record : m_records) {
        if (record->GainMode == gainMode)
            return record.get();
    }
    return nullptr;
}

void CTraceData::RemoveAcquisitionData(const CAcquisitionData* record)
{
    // Compares addresses and not contents, so two records of one gain mode stay distinct and null
    // matches nothing. Erasing destroys the record, after which the caller's pointer is invalid.
    const auto found = std::find_if(m_records.begin(), m_records.end(), [&](const auto& r) { return r.get() == record; });
    if (found != m_records.end())
        m_records.erase(found);
}

CAdcPatch& GetAdcPatch(CAcquisitionData& record)
{
    return record.AdcPatch.make();
}

CAcquisitionTailingCorrection& GetTailingCorrection(CAcquisitionData& record)
{
    return record.TailingCorrection.make();
}

// Exponent 10 with BaseSumBits 8 gives 2^2 = 4; divided by 2 averages and 2 added samples, with a
// stitch gain of 1, the factor is 1. Both divisors must be non-zero.
double GetSampleScale(const CAcquisitionData& r)
{
    return std::pow(2.0, r.NormalizationExponent - r.BaseSumBits) / r.NumberOfAverages
        / r.NumberOfAddedSamplesDecimation * r.NormalizationGainAppliedForStitch;
}

// Leaves out the averages and the decimation that GetSampleScale divides by. With exponent 10,
// BaseSumBits 8, gain 1 and a linear saturation level of 25 the result is 5 log10(4 * 25) = 10. A
// product of zero gives minus infinity.
double GetLevelDbA(const CAcquisitionData& r)
{
    return 5.0 * std::log10(std::pow(2.0, r.NormalizationExponent - r.BaseSumBits) * r.NormalizationGainAppliedForStitch
        * r.SaturationLevelLinear);
}

// Scales like GetLevelDbA, so the difference of the two depends on the linear levels alone: an
// injection of a tenth of the saturation level lies 5 dB below it.
double GetLevelDbB(const CAcquisitionData& r)
{
    return 5.0 * std::log10(std::pow(2.0, r.NormalizationExponent - r.BaseSumBits) * r.NormalizationGainAppliedForStitch
        * r.ExpectedInjectionLinear);
}

std::vector<float>& AllocSamples(std::vector<float>& samples, size_t n)
{
    return sized(samples, n);
}

CMinimumRecoveryTime& AddMinimumRecoveryTime(CAcquisitionData& record)
{
    return *orOutOfMemory([&] { return &record.MinimumRecoveryTimes.emplace_back(); });
}

// Copies member by member, so a member added to CAcquisitionData is carried over only once it has
// a line here. If memory runs out midway, the target keeps the members assigned so far and its old
// values for the rest.
void CopyFrom(CAcquisitionData& target, const CAcquisitionData& source, bool withArrays)
{
    orOutOfMemory([&] {
        target.GainMode = source.GainMode;
        target.RangeStart = source.RangeStart;
        target.RangeEnd = source.RangeEnd;
        target.BaseClockPeriod = source.BaseClockPeriod;
        target.NominalPulseWidth = source.NominalPulseWidth;
        target.CalibratedPulseWidth = source.CalibratedPulseWidth;
        target.PulseRiseTime = source.PulseRiseTime;
        target.PulseFallTime = source.PulseFallTime;
        target.Bandwidth = source.Bandwidth;
        target.TypicalApdGain = source.TypicalApdGain;
        target.TypicalAnalogGain = source.TypicalAnalogGain;
        target.NominalWavelength = source.NominalWavelength;
        target.ExactWavelength = source.ExactWavelength;
        target.InternalModuleReflection = source.InternalModuleReflection;
        target.NumberOfAverages = source.NumberOfAverages;
        target.BaseSumBits = source.BaseSumBits;
        target.NormalizationExponent = source.NormalizationExponent;
        target.NormalizationGainAppliedForStitch = source.NormalizationGainAppliedForStitch;
        target.TimeToOutputConnector = source.TimeToOutputConnector;
        target.UsedPortionStart = source.UsedPortionStart;
        target.UsedPortionEnd = source.UsedPortionEnd;
        target.UnfilteredRawDataRmsNoise = source.UnfilteredRawDataRmsNoise;
        target.HighBandwidthFilteredRawDataRmsNoise = source.HighBandwidthFilteredRawDataRmsNoise;
        target.LowBandwidthFilteredRawDataRmsNoise = source.LowBandwidthFilteredRawDataRmsNoise;
        target.FresnelCorrection = source.FresnelCorrection;
        target.SaturationLevelLinear = source.SaturationLevelLinear;
        target.NumberOfPhases = source.NumberOfPhases;
        target.NumberOfAddedSamplesDecimation = source.NumberOfAddedSamplesDecimation;
        target.PulseSamplingDelay = source.PulseSamplingDelay;
        target.HighBandwidthFilter = source.HighBandwidthFilter;
        target.LowBandwidthFilter = source.LowBandwidthFilter;
        target.FilterTransitionPosition = source.FilterTransitionPosition;
        target.StitchComputationStart = source.StitchComputationStart;
        target.StitchComputationEnd = source.StitchComputationEnd;
        target.ExpectedInjectionLinear = source.ExpectedInjectionLinear;
        target.SpeckleNoiseFor10nsPulse = source.SpeckleNoiseFor10nsPulse;
        target.RepetitionPeriod = source.RepetitionPeriod;
        target.ExcludedOffsetZoneStart = source.ExcludedOffsetZoneStart;
        target.ExcludedOffsetZoneEnd = source.ExcludedOffsetZoneEnd;
        target.TimeFromLaserToOutputConnector = source.TimeFromLaserToOutputConnector;
        target.AnalysisDynamicRange = source.AnalysisDynamicRange;
        target.TransitionLevelForRecoveryCheck = source.TransitionLevelForRecoveryCheck;
        target.MaximumPowerBeforeOscillationLinear = source.MaximumPowerBeforeOscillationLinear;
        if (withArrays) {
            target.SummedOffsetSamples = source.SummedOffsetSamples;
            target.SummedSamples = source.SummedSamples;
            target.SummedAddedEPForRepRateAnalysisSamples = source.SummedAddedEPForRepRateAnalysisSamples;
        }
        // An optional part is copied by value into the target's own part; an absent one is reset,
        // so that nothing of the target's former part survives.
        if (source.AdcPatch)
            target.AdcPatch.make() = *source.AdcPatch.get();
        else
            target.AdcPatch.reset();
        target.MinimumRecoveryTimes = source.MinimumRecoveryTimes;
        if (source.TailingCorrection)
            target.TailingCorrection.make() = *source.TailingCorrection.get();
        else
            target.TailingCorrection.reset();
        return 0;
    });
}

} // namespace module_orcad
