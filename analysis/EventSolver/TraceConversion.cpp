#include "analysis/EventSolver/TraceConversion.h"

#include "analysis/EventSolver/DataObjects.h"
#include "analysis/EventSolver/engine/EngineInput.h"
#include "platform/com/SafeArrayValue.h"

#include <cmath>

namespace event_solver {

namespace dsp = DuveSignalProcessing;

namespace {

void ConvertAdcPatch(IAcquisitionData3* data, dsp::CAcquisitionRecord& record)
{
    auto patch = GetObject(data, &IAcquisitionData::get_AdcPatch);
    auto patch2 = Query<IAdcPatch2>(patch.get());
    if (!patch2)
        return;
    dsp::CAdcPatchRecord& target = record.GetAdcPatch();
    target.AdcModel = GetText(patch2.get(), &IAdcPatch::get_AdcModel).utf8().substr(0, dsp::CAdcPatchRecord::kAdcModelLength);
    target.AdcPipelinePatchDurationToApply = Get(patch2.get(), &IAdcPatch::get_AdcPipelinePatchDurationToApply);
    target.AdcPipelinePatchFilterBandwidth = Get(patch2.get(), &IAdcPatch::get_AdcPipelinePatchFilterBandwidth);
    target.AdcPipelinePatchTriggerLevel = Get(patch2.get(), &IAdcPatch::get_AdcPipelinePatchTriggerLevel);
    target.HighSnrMaximumTraceDistortion = Get(patch2.get(), &IAdcPatch2::get_HighSnrMaximumTraceDistortion);
    target.RelativeGlitchAmplitude = Get(patch2.get(), &IAdcPatch2::get_RelativeGlitchAmplitude);
}

std::vector<float> FloatsOf(IAcquisitionData3* data, HRESULT (IAcquisitionData::*getter)(SAFEARRAY**))
{
    SafeArrayValue array;
    throwIfFailed((data->*getter)(array.put()), data);
    return array.toVector<float>().value_or(std::vector<float>{});
}

void ConvertRecoveryTimes(IAcquisitionData3* data, dsp::CAcquisitionRecord& record)
{
    record.m_RecoveryTimes.clear();
    auto list = GetObject(data, &IAcquisitionData3::get_MinimumRecoveryTimeList);
    if (!list)
        return;
    const LONG count = Get(list.get(), &IMinimumRecoveryTimeCollection::get_Count);
    for (LONG i = 0; i < count; ++i) {
        auto item = GetItem(list.get(), &IMinimumRecoveryTimeCollection::get_Item, i);
        dsp::CRecoveryTimeEntry& entry = record.AddRecoveryTime();
        entry.PeakToRbs = Get(item.get(), &IMinimumRecoveryTime::get_PeakToRbs);
        entry.MinimumRecoveryTime = Get(item.get(), &IMinimumRecoveryTime::get_MinimumRecoveryTime);
    }
}

void ConvertAcquisition(IAcquisitionData3* d, dsp::CAcquisitionRecord& r)
{
    using A = IAcquisitionData;
    r.m_GainMode = Get(d, &A::get_GainMode);
    r.RangeStart = Get(d, &A::get_RangeStart);
    r.RangeEnd = Get(d, &A::get_RangeEnd);
    r.BaseClockPeriod = Get(d, &A::get_BaseClockPeriod);
    r.NominalPulseWidth = Get(d, &A::get_NominalPulseWidth);
    r.CalibratedPulseWidth = Get(d, &A::get_CalibratedPulseWidth);
    r.PulseRiseTime = Get(d, &A::get_PulseRiseTime);
    r.PulseFallTime = Get(d, &A::get_PulseFallTime);
    r.Bandwidth = Get(d, &A::get_Bandwidth);
    r.TypicalApdGain = Get(d, &A::get_TypicalApdGain);
    r.TypicalAnalogGain = Get(d, &A::get_TypicalAnalogGain);
    r.NominalWavelength = Get(d, &A::get_NominalWavelength);
    r.ExactWavelength = Get(d, &A::get_ExactWavelength);
    r.InternalModuleReflection = Get(d, &A::get_InternalModuleReflection);
    r.NumberOfAverages = Get(d, &A::get_NumberOfAverages);
    r.BaseSumBits = Get(d, &A::get_BaseSumBits);
    r.NormalizationExponent = Get(d, &A::get_NormalizationExponent);
    r.NormalizationGainAppliedForStitch = Get(d, &A::get_NormalizationGainAppliedForStitch);
    r.TimeToOutputConnector = Get(d, &A::get_TimeToOutputConnector);
    r.UsedPortionStart = Get(d, &A::get_UsedPortionStart);
    r.UsedPortionEnd = Get(d, &A::get_UsedPortionEnd);
    r.UnfilteredRawDataRmsNoise = Get(d, &A::get_UnfilteredRawDataRmsNoise);
    r.HighBandwidthFilteredRawDataRmsNoise = Get(d, &A::get_HighBandwidthFilteredRawDataRmsNoise);
    r.LowBandwidthFilteredRawDataRmsNoise = Get(d, &A::get_LowBandwidthFilteredRawDataRmsNoise);
    r.FresnelCorrection = Get(d, &A::get_FresnelCorrection);
    r.SaturationLevelLinear = Get(d, &A::get_SaturationLevelLinear);
    r.NumberOfPhases = Get(d, &A::get_NumberOfPhases);
    r.NumberOfAddedSamplesDecimation = Get(d, &A::get_NumberOfAddedSamplesDecimation);
    r.PulseSamplingDelay = Get(d, &A::get_PulseSamplingDelay);
    r.HighBandwidthFilter = Get(d, &A::get_HighBandwidthFilter);
    r.LowBandwidthFilter = Get(d, &A::get_LowBandwidthFilter);
    r.FilterTransitionPosition = Get(d, &A::get_FilterTransitionPosition);
    r.StitchComputationStart = Get(d, &A::get_StitchComputationStart);
    r.StitchComputationEnd = Get(d, &A::get_StitchComputationEnd);
    r.ExpectedInjectionLinear = Get(d, &A::get_ExpectedInjectionLinear);
    r.SpeckleNoiseFor10nsPulse = Get(d, &A::get_SpeckleNoiseFor10nsPulse);
    r.RepetitionPeriod = Get(d, &A::get_RepetitionPeriod);
    r.ExcludedOffsetZoneStart = Get(d, &A::get_ExcludedOffsetZoneStart);
    r.ExcludedOffsetZoneEnd = Get(d, &A::get_ExcludedOffsetZoneEnd);
    r.TimeFromLaserToOutputConnector = Get(d, &A::get_TimeFromLaserToOutputConnector);
    r.AnalysisDynamicRange = Get(d, &A::get_AnalysisDynamicRange);
    r.TransitionLevelForRecoveryCheck = Get(d, &A::get_TransitionLevelForRecoveryCheck);
    ConvertAdcPatch(d, r);
    if (auto samples = FloatsOf(d, &A::get_SummedSamples); !samples.empty())
        r.m_SummedSamples = std::move(samples);
    if (auto samples = FloatsOf(d, &A::get_SummedOffsetSamples); !samples.empty())
        r.m_SummedOffsetSamples = std::move(samples);
    ConvertRecoveryTimes(d, r);
}

void ConvertAcquisitions(ISinglePulseTrace* trace, dsp::CTraceRecord& record)
{
    record.ClearAcquisitions();
    auto acquisitions = GetObject(trace, &ISinglePulseTrace::get_AcquisitionDatas);
    if (!acquisitions)
        return;
    const LONG count = Get(acquisitions.get(), &IAcquisitionDataCollection::get_Count);
    for (LONG i = 0; i < count; ++i) {
        auto item = GetItem(acquisitions.get(), &IAcquisitionDataCollection::get_Item, i);
        auto data = Require<IAcquisitionData3>(item.get());
        ConvertAcquisition(data.get(), record.AddAcquisition());
    }
}

void ConvertSamples(ISinglePulseTrace* trace, dsp::CTraceRecord& record)
{
    auto raw = Query<IRawSamples>(trace);
    if (!raw)
        return;
    SafeArrayValue array;
    throwIfFailed(raw->get_RawSamples(array.put()), raw.get());
    auto samples = array.toVector<USHORT>().value_or(std::vector<USHORT>{});
    if (samples.empty()) {
        record.FreeSamples();
        return;
    }
    record.m_Samples.assign(samples.begin(), samples.end());
}

} // namespace

int ModelNumberOf(ITrace* trace)
{
    auto module = GetObject(trace, &ITrace::get_ModuleInformation);
    auto orca = Query<IModuleOrcaInformation>(module.get());
    if (!orca)
        return kDefaultModelNumber;
    return Get(orca.get(), &IModuleOrcaInformation::get_ModelNumber);
}

void ConvertTraceToRecord(ISinglePulseTrace* trace, dsp::CTraceRecord& record)
{
    auto settings = Require<IAcquisitionSettings>(Deref(trace));
    record.m_Duration = Get(settings.get(), &IAcquisitionSettings::get_Duration);
    record.m_FrontEndConnectorLoss = Get(trace, &ISinglePulseTrace::get_CalibratedFrontEndConnectorLoss);
    record.m_ExpectedInjection = Get(trace, &ISinglePulseTrace::get_ExpectedInjection);
    record.m_InjectionLevel = Get(trace, &ITrace::get_InjectionLevel);
    record.m_SaturationLevel = Get(trace, &ISinglePulseTrace::get_SaturationLevel);
    record.m_RmsNoise = Get(trace, &ITrace::get_RmsNoise);
    record.m_RangeStart = Get(trace, &ISinglePulseTrace::get_RangeStart);
    record.m_RangeEnd = Get(trace, &ISinglePulseTrace::get_RangeEnd);
    record.m_DisplayRange = Get(trace, &ITrace::get_DisplayRange);
    record.m_SamplingPeriod = Get(trace, &ISinglePulseTrace::get_SamplingPeriod);
    if (auto trace2 = Query<ITrace2>(trace)) {
        record.m_RbsInternalModuleFiber = Get(trace2.get(), &ITrace2::get_RbsInternalModuleFiber);
        record.m_FiberCInjectionLevelCorrection = Get(trace2.get(), &ITrace2::get_FiberCInjectionLevelCorrection);
    }
    if (auto pulse2 = Query<ISinglePulseTrace2>(trace))
        record.m_ScaleFactor = Get(pulse2.get(), &ISinglePulseTrace2::get_ScaleFactor);
    record.m_ModelNumber = ModelNumberOf(trace);
    ConvertSamples(trace, record);
    ConvertAcquisitions(trace, record);
}

void ConvertFiberCharacteristics(IPhysicalFiberSectionCharacteristicsCollection* collection,
    dsp::CPhysicalFiberSectionCharacteristicsList& list)
{
    if (!collection)
        return;
    list.clear();
    const LONG count = Get(collection, &IPhysicalFiberSectionCharacteristicsCollection::get_Count);
    for (LONG i = 0; i < count; ++i) {
        using C = IPhysicalFiberSectionCharacteristics;
        auto item = GetItem(collection, &IPhysicalFiberSectionCharacteristicsCollection::get_Item, i);
        dsp::CPhysicalFiberSectionCharacteristics section;
        section.StartPosition = Get(item.get(), &C::get_StartPosition);
        section.Ior = Get(item.get(), &C::get_Ior);
        section.HelixFactor = Get(item.get(), &C::get_HelixFactor);
        section.Rbs = Get(item.get(), &C::get_Rbs);
        if (auto item2 = Query<IPhysicalFiberSectionCharacteristics2>(item.get()))
            section.FiberCode = Get(item2.get(), &IPhysicalFiberSectionCharacteristics2::get_FiberCode);
        section.TypicalFiberAttenuation = Get(item.get(), &C::get_TypicalFiberAttenuation);
        section.MinimumFiberAttenuation = Get(item.get(), &C::get_MinimumFiberAttenuation);
        section.MaximumFiberAttenuation = Get(item.get(), &C::get_MaximumFiberAttenuation);
        list.push_back(section);
    }
}

void CompleteForEngines(ISinglePulseTrace* trace, dsp::CTraceRecord& record, dsp::CPhysicalFiberSectionCharacteristicsList& list)
{
    record.NormaliseScale();
    if (record.AcquisitionCount() > 0 && !list.empty())
        return;
    auto settings = Require<IAcquisitionSettings>(trace);
    dsp::EngineInput input;
    input.samples = record.m_Samples;
    input.samplingPeriod = record.m_SamplingPeriod;
    input.rangeStart = record.m_RangeStart;
    input.pulseWidth = Get(settings.get(), &IAcquisitionSettings::get_Pulse);
    input.wavelength = Get(settings.get(), &IAcquisitionSettings::get_Wavelength);
    input.injectionLevel = record.m_InjectionLevel;
    input.expectedInjection = record.m_ExpectedInjection;
    input.rmsNoise = record.m_RmsNoise;
    input.saturationLevel = record.m_SaturationLevel;
    if (record.AcquisitionCount() == 0) {
        dsp::CTraceRecord made;
        dsp::MakeTraceRecord(input, made);
        record.AddAcquisition().CopyFrom(made.Acquisition(0), true);
    }
    if (list.empty())
        list = dsp::MakeCharacteristics(input);
}

} // namespace event_solver
