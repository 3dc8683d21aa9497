/*
 * Copies a COM trace with its samples, acquisitions and fibre sections into the plain records the
 * engines work on. ConvertTraceToRecord and ConvertFiberCharacteristics take over what the trace
 * has; CompleteForEngines must follow them, as it normalises the scale and makes up a missing
 * acquisition or fibre list from the trace's basic values. Records may be reused for several
 * reads, so it matters which fields are reset and which keep their former value when an optional
 * interface is absent.
 */
#include "analysis/EventSolver/TraceConversion.h"

#include "analysis/EventSolver/DataObjects.h"
#include "analysis/EventSolver/engine/EngineInput.h"
#include "model/TraceStore/SampleScale.h"
#include "platform/com/SafeArrayValue.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace event_solver {

namespace dsp = DuveSignalProcessing;

namespace {

// The patch is taken whole or not at all: an object without IAdcPatch2 is skipped, even for the
// values that IAdcPatch alone could give.
void ConvertAdcPatch(IAcquisitionData3* data, dsp::CAcquisitionRecord& record)
{
    auto patch = get(data, &IAcquisitionData::get_AdcPatch);
    auto patch2 = Query<IAdcPatch2>(patch.get());
    if (!patch2)
        return;
    dsp::CAdcPatchRecord& target = record.GetAdcPatch();
    // The limit counts UTF-8 bytes, not characters; shorter names pass unchanged.
    target.AdcModel = get(patch2.get(), &IAdcPatch::get_AdcModel).utf8().substr(0, dsp::CAdcPatchRecord::kAdcModelLength);
    target.AdcPipelinePatchDurationToApply = get(patch2.get(), &IAdcPatch::get_AdcPipelinePatchDurationToApply);
    target.AdcPipelinePatchFilterBandwidth = get(patch2.get(), &IAdcPatch::get_AdcPipelinePatchFilterBandwidth);
    target.AdcPipelinePatchTriggerLevel = get(patch2.get(), &IAdcPatch::get_AdcPipelinePatchTriggerLevel);
    target.HighSnrMaximumTraceDistortion = get(patch2.get(), &IAdcPatch2::get_HighSnrMaximumTraceDistortion);
    target.RelativeGlitchAmplitude = get(patch2.get(), &IAdcPatch2::get_RelativeGlitchAmplitude);
}

// An array that cannot be read as floats comes back as an empty vector, which the callers treat
// like absent samples. A failing getter raises instead.
std::vector<float> FloatsOf(IAcquisitionData3* data, HRESULT (IAcquisitionData::*getter)(SAFEARRAY**))
{
    SafeArrayValue array;
    throwIfFailed((data->*getter)(array.put()), data);
    return array.toVector<float>().value_or(std::vector<float>{});
}

void ConvertRecoveryTimes(IAcquisitionData3* data, dsp::CAcquisitionRecord& record)
{
    // Cleared before the list is fetched, so an acquisition without a list ends up with no entries
    // and not with earlier ones.
    record.m_RecoveryTimes.clear();
    auto list = get(data, &IAcquisitionData3::get_MinimumRecoveryTimeList);
    if (!list)
        return;
    forEachItem(list, [&](IMinimumRecoveryTime* item) {
        dsp::CRecoveryTimeEntry& entry = record.AddRecoveryTime();
        entry.PeakToRbs = get(item, &IMinimumRecoveryTime::get_PeakToRbs);
        entry.MinimumRecoveryTime = get(item, &IMinimumRecoveryTime::get_MinimumRecoveryTime);
    });
}

// Values are copied one to one, without unit conversion or range checks. A field added to the
// record needs its own line here, or it keeps its default.
void ConvertAcquisition(IAcquisitionData3* d, dsp::CAcquisitionRecord& r)
{
    using A = IAcquisitionData;
    r.m_GainMode = get(d, &A::get_GainMode);
    r.RangeStart = get(d, &A::get_RangeStart);
    r.RangeEnd = get(d, &A::get_RangeEnd);
    r.BaseClockPeriod = get(d, &A::get_BaseClockPeriod);
    r.NominalPulseWidth = get(d, &A::get_NominalPulseWidth);
    r.CalibratedPulseWidth = get(d, &A::get_CalibratedPulseWidth);
    r.PulseRiseTime = get(d, &A::get_PulseRiseTime);
    r.PulseFallTime = get(d, &A::get_PulseFallTime);
    r.Bandwidth = get(d, &A::get_Bandwidth);
    r.TypicalApdGain = get(d, &A::get_TypicalApdGain);
    r.TypicalAnalogGain = get(d, &A::get_TypicalAnalogGain);
    r.NominalWavelength = get(d, &A::get_NominalWavelength);
    r.ExactWavelength = get(d, &A::get_ExactWavelength);
    r.InternalModuleReflection = get(d, &A::get_InternalModuleReflection);
    r.NumberOfAverages = get(d, &A::get_NumberOfAverages);
    r.BaseSumBits = get(d, &A::get_BaseSumBits);
    r.NormalizationExponent = get(d, &A::get_NormalizationExponent);
    r.NormalizationGainAppliedForStitch = get(d, &A::get_NormalizationGainAppliedForStitch);
    r.TimeToOutputConnector = get(d, &A::get_TimeToOutputConnector);
    r.UsedPortionStart = get(d, &A::get_UsedPortionStart);
    r.UsedPortionEnd = get(d, &A::get_UsedPortionEnd);
    r.UnfilteredRawDataRmsNoise = get(d, &A::get_UnfilteredRawDataRmsNoise);
    r.HighBandwidthFilteredRawDataRmsNoise = get(d, &A::get_HighBandwidthFilteredRawDataRmsNoise);
    r.LowBandwidthFilteredRawDataRmsNoise = get(d, &A::get_LowBandwidthFilteredRawDataRmsNoise);
    r.FresnelCorrection = get(d, &A::get_FresnelCorrection);
    r.SaturationLevelLinear = get(d, &A::get_SaturationLevelLinear);
    r.NumberOfPhases = get(d, &A::get_NumberOfPhases);
    r.NumberOfAddedSamplesDecimation = get(d, &A::get_NumberOfAddedSamplesDecimation);
    r.PulseSamplingDelay = get(d, &A::get_PulseSamplingDelay);
    r.HighBandwidthFilter = get(d, &A::get_HighBandwidthFilter);
    r.LowBandwidthFilter = get(d, &A::get_LowBandwidthFilter);
    r.FilterTransitionPosition = get(d, &A::get_FilterTransitionPosition);
    r.StitchComputationStart = get(d, &A::get_StitchComputationStart);
    r.StitchComputationEnd = get(d, &A::get_StitchComputationEnd);
    r.ExpectedInjectionLinear = get(d, &A::get_ExpectedInjectionLinear);
    r.SpeckleNoiseFor10nsPulse = get(d, &A::get_SpeckleNoiseFor10nsPulse);
    r.RepetitionPeriod = get(d, &A::get_RepetitionPeriod);
    r.ExcludedOffsetZoneStart = get(d, &A::get_ExcludedOffsetZoneStart);
    r.ExcludedOffsetZoneEnd = get(d, &A::get_ExcludedOffsetZoneEnd);
    r.TimeFromLaserToOutputConnector = get(d, &A::get_TimeFromLaserToOutputConnector);
    r.AnalysisDynamicRange = get(d, &A::get_AnalysisDynamicRange);
    r.TransitionLevelForRecoveryCheck = get(d, &A::get_TransitionLevelForRecoveryCheck);
    ConvertAdcPatch(d, r);
    // An empty result leaves the record's vector untouched rather than assigning an empty one. The
    // same goes for the offset samples.
    if (auto samples = FloatsOf(d, &A::get_SummedSamples); !samples.empty())
        r.m_SummedSamples = std::move(samples);
    if (auto samples = FloatsOf(d, &A::get_SummedOffsetSamples); !samples.empty())
        r.m_SummedOffsetSamples = std::move(samples);
    ConvertRecoveryTimes(d, r);
}

void ConvertAcquisitions(ISinglePulseTrace* trace, dsp::CTraceRecord& record)
{
    // Records are read repeatedly, for instance by put_Tolerance and then by Analyse. Without this
    // a trace with two acquisitions would hold four after the second read.
    record.ClearAcquisitions();
    auto acquisitions = get(trace, &ISinglePulseTrace::get_AcquisitionDatas);
    if (!acquisitions)
        return;
    forEachItem(acquisitions, [&](IAcquisitionData* item) {
        // An item without IAcquisitionData3 fails the whole conversion instead of being skipped,
        // so the record never passes on with a gap. The temporary interface pointer lives until
        // the call has returned.
        ConvertAcquisition(Require<IAcquisitionData3>(item).get(), record.AddAcquisition());
    });
}

// Two cases differ: a trace without IRawSamples leaves the record's samples as they are, while one
// that offers the interface but yields no USHORT data has them freed.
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
    record.m_Samples = std::move(samples);
}

} // namespace

// Falls back to kDefaultModelNumber when the module information does not offer
// IModuleOrcaInformation, so callers need no check of their own.
int ModelNumberOf(ITrace* trace)
{
    auto module = get(trace, &ITrace::get_ModuleInformation);
    auto orca = Query<IModuleOrcaInformation>(module.get());
    if (!orca)
        return kDefaultModelNumber;
    return get(orca.get(), &IModuleOrcaInformation::get_ModelNumber);
}

void ConvertTraceToRecord(ISinglePulseTrace* trace, dsp::CTraceRecord& record)
{
    // Required, not optional: a trace without acquisition settings is refused before any field of
    // the record changes.
    auto settings = Require<IAcquisitionSettings>(Deref(trace));
    record.m_Duration = get(settings.get(), &IAcquisitionSettings::get_Duration);
    record.m_FrontEndConnectorLoss = get(trace, &ISinglePulseTrace::get_CalibratedFrontEndConnectorLoss);
    record.m_ExpectedInjection = get(trace, &ISinglePulseTrace::get_ExpectedInjection);
    record.m_InjectionLevel = get(trace, &ITrace::get_InjectionLevel);
    record.m_SaturationLevel = get(trace, &ISinglePulseTrace::get_SaturationLevel);
    record.m_RmsNoise = get(trace, &ITrace::get_RmsNoise);
    record.m_RangeStart = get(trace, &ISinglePulseTrace::get_RangeStart);
    record.m_RangeEnd = get(trace, &ISinglePulseTrace::get_RangeEnd);
    record.m_DisplayRange = get(trace, &ITrace::get_DisplayRange);
    record.m_SamplingPeriod = get(trace, &ISinglePulseTrace::get_SamplingPeriod);
    // ITrace2 and ISinglePulseTrace2 are optional. Without them the three fields read here and
    // below keep the value the record already had.
    if (auto trace2 = Query<ITrace2>(trace)) {
        record.m_RbsInternalModuleFiber = get(trace2.get(), &ITrace2::get_RbsInternalModuleFiber);
        record.m_FiberCInjectionLevelCorrection = get(trace2.get(), &ITrace2::get_FiberCInjectionLevelCorrection);
    }
    if (auto pulse2 = Query<ISinglePulseTrace2>(trace))
        record.m_ScaleFactor = get(pulse2.get(), &ISinglePulseTrace2::get_ScaleFactor);
    record.m_ModelNumber = ModelNumberOf(trace);
    // Samples are stored as read, on the trace's own scale; m_ScaleFactor has to be set by the
    // time CompleteForEngines normalises them.
    ConvertSamples(trace, record);
    ConvertAcquisitions(trace, record);
}

// A null collection leaves the list as it is, so a caller reusing a list for another trace must
// clear it first. An existing but empty collection does clear it, and CompleteForEngines then
// makes a new one.
void ConvertFiberCharacteristics(IPhysicalFiberSectionCharacteristicsCollection* collection,
    dsp::CPhysicalFiberSectionCharacteristicsList& list)
{
    if (!collection)
        return;
    list.clear();
    using C = IPhysicalFiberSectionCharacteristics;
    forEachItem(collection, [&](C* item) {
        // Built anew for each item: where the optional interface is missing, FiberCode keeps its
        // default and not the code of the section before.
        dsp::CPhysicalFiberSectionCharacteristics section;
        section.StartPosition = get(item, &C::get_StartPosition);
        section.Ior = get(item, &C::get_Ior);
        section.HelixFactor = get(item, &C::get_HelixFactor);
        section.Rbs = get(item, &C::get_Rbs);
        if (auto item2 = Query<IPhysicalFiberSectionCharacteristics2>(item))
            section.FiberCode = get(item2.get(), &IPhysicalFiberSectionCharacteristics2::get_FiberCode);
        section.TypicalFiberAttenuation = get(item, &C::get_TypicalFiberAttenuation);
        section.MinimumFiberAttenuation = get(item, &C::get_MinimumFiberAttenuation);
        section.MaximumFiberAttenuation = get(item, &C::get_MaximumFiberAttenuation);
        list.push_back(section);
    });
}

// Makes only what is missing. With two acquisitions and no fibre sections just the list is made;
// with neither, both are; with both, the function ends after the scale and saturation steps.
void CompleteForEngines(ISinglePulseTrace* trace, dsp::CTraceRecord& record, dsp::CPhysicalFiberSectionCharacteristicsList& list)
{
    // Comes first because the comparison with kTopSample and the samples handed to the engine
    // input below depend on the normalised scale.
    record.NormaliseScale();
    // A trace spanning more than the engines' units hold reads its highest levels at their top: a
    // peak there is cut, and what is read of it a bound.
    if (std::ranges::find(record.m_Samples, trace_store::kTopSample) != record.m_Samples.end())
        record.m_SaturationLevel = std::min(record.m_SaturationLevel, trace_store::kTopLevel);
    // Both must be present to stop here; either one missing needs the engine input built below.
    if (record.AcquisitionCount() > 0 && !list.empty())
        return;
    auto settings = Require<IAcquisitionSettings>(trace);
    dsp::EngineInput input;
    input.samples = record.m_Samples;
    input.samplingPeriod = record.m_SamplingPeriod;
    input.rangeStart = record.m_RangeStart;
    input.pulseWidth = get(settings.get(), &IAcquisitionSettings::get_Pulse);
    input.wavelength = get(settings.get(), &IAcquisitionSettings::get_Wavelength);
    input.injectionLevel = record.m_InjectionLevel;
    input.expectedInjection = record.m_ExpectedInjection;
    input.rmsNoise = record.m_RmsNoise;
    // Taken after the cap above, so a made acquisition or fibre list starts from the lowered
    // saturation level.
    input.saturationLevel = record.m_SaturationLevel;
    if (record.AcquisitionCount() == 0) {
        // Made in a separate record so that just its acquisition is taken over. Writing into the
        // caller's record directly could replace values read from the trace.
        dsp::CTraceRecord made;
        dsp::MakeTraceRecord(input, made);
        record.AddAcquisition().CopyFrom(made.Acquisition(0), true);
    }
    // Tested separately from the acquisitions, so sections read from the trace are kept when only
    // the acquisition had to be made.
    if (list.empty())
        list = dsp::MakeCharacteristics(input);
}

} // namespace event_solver
