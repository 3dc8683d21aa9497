/*
 * Moves a single-pulse trace between its COM object and the engine's record, in both directions.
 * Reading lets the shared converter fill the record and then adds temperatures and later
 * acquisition values. Writing puts the samples and trace values one by one, then builds a new set
 * of acquisition objects and swaps it in at the end. Later interface versions are mostly optional:
 * they are queried for, and their values are passed over when the object lacks them.
 */
#include "analysis/EventSolver/SinglePulseTraceExchange.h"

#include "analysis/EventSolver/DataObjects.h"
#include "analysis/EventSolver/TraceConversion.h"
#include "platform/com/SafeArrayValue.h"

namespace event_solver {

namespace dsp = DuveSignalProcessing;

namespace {

void ReadExtras(IAcquisitionData3* data, dsp::CAcquisitionRecord& record)
{
    record.MaximumPowerBeforeOscillationLinear =
        get(data, &IAcquisitionData2::get_MaximumPowerBeforeOscillationLinear);
    // Data without this interface leaves the record's summed samples and tailing correction as
    // they were.
    auto data4 = Query<IAcquisitionData4>(data);
    if (!data4)
        return;
    SafeArrayValue array;
    throwIfFailed(data4->get_SummedAddedEPForRepRateAnalysisSamples(array.put()), data4.get());
    // An array that is missing, of another element type or without elements keeps the samples
    // already in the record.
    if (const auto samples = array.view<float>(); samples && !samples.values().empty())
        record.m_SummedAddedEPSamples.assign(samples.values().begin(), samples.values().end());
    auto tailing = get(data4.get(), &IAcquisitionData4::get_TailingCorrection);
    if (!tailing) {
        // Unlike the samples above, a missing correction is carried over: the record's own is
        // cleared.
        record.m_TailingCorrection.reset();
        return;
    }
    dsp::CTailingCorrection& t = record.GetTailingCorrection();
    t.SlopeCorrection = get(tailing.get(), &ITailingCorrection::get_SlopeCorrection);
    t.OrdinateCorrection = get(tailing.get(), &ITailingCorrection::get_OrdinateCorrection);
    t.OffsetCorrection = get(tailing.get(), &ITailingCorrection::get_OffsetCorrection);
}

void PutFloats(IAcquisitionData* data, HRESULT (IAcquisitionData::*setter)(SAFEARRAY*), const std::vector<float>& values)
{
    // The setter is not called for an empty list, so the new acquisition object keeps its initial
    // state for that array.
    if (values.empty())
        return;
    auto array = SafeArrayValue::fromSpan<float>(values);
    // get() only lends the array; it is freed here when the function ends.
    throwIfFailed((data->*setter)(array.get()), data);
}

void WriteAdcPatch(IAcquisitionData* data, const dsp::CAcquisitionRecord& r)
{
    if (!r.m_AdcPatch) {
        // An explicit null tells the acquisition that there is no patch. The cast gives put the
        // interface type, which a bare nullptr does not carry.
        put(data, &IAcquisitionData::put_AdcPatch, static_cast<IAdcPatch*>(nullptr));
        return;
    }
    const dsp::CAdcPatchRecord& p = *r.m_AdcPatch;
    auto patch = Create<IAdcPatch>(CLSID_AdcPatch);
    put(patch.get(), &IAdcPatch::put_AdcPipelinePatchDurationToApply, p.AdcPipelinePatchDurationToApply);
    put(patch.get(), &IAdcPatch::put_AdcPipelinePatchFilterBandwidth, p.AdcPipelinePatchFilterBandwidth);
    put(patch.get(), &IAdcPatch::put_AdcPipelinePatchTriggerLevel, p.AdcPipelinePatchTriggerLevel);
    // Kept in a local so that the string lives through the call below.
    Bstr model = Bstr::fromUtf8(p.AdcModel);
    put(patch.get(), &IAdcPatch::put_AdcModel, model.get());
    // The two later values are written only when the created patch object knows them.
    if (auto patch2 = Query<IAdcPatch2>(patch.get())) {
        put(patch2.get(), &IAdcPatch2::put_RelativeGlitchAmplitude, p.RelativeGlitchAmplitude);
        put(patch2.get(), &IAdcPatch2::put_HighSnrMaximumTraceDistortion, p.HighSnrMaximumTraceDistortion);
    }
    // Attached last, so that the acquisition gets a patch with its values already set.
    put(data, &IAcquisitionData::put_AdcPatch, patch.get());
}

void WriteLaterValues(IAcquisitionData* data, const dsp::CAcquisitionRecord& r, bool rawArrays)
{
    if (auto data2 = Query<IAcquisitionData2>(data))
        put(data2.get(), &IAcquisitionData2::put_MaximumPowerBeforeOscillationLinear, r.MaximumPowerBeforeOscillationLinear);
    if (auto data3 = Query<IAcquisitionData3>(data)) {
        // Stays null when the record has no recovery times, and the put below then writes null
        // rather than an empty collection.
        ComPtr<IMinimumRecoveryTimeCollection> times;
        if (!r.m_RecoveryTimes.empty()) {
            times = Create<IMinimumRecoveryTimeCollection>(CLSID_MinimumRecoveryTimeCollection);
            for (const auto& entry : r.m_RecoveryTimes) {
                auto item = Create<IMinimumRecoveryTime>(CLSID_MinimumRecoveryTime);
                put(item.get(), &IMinimumRecoveryTime::put_PeakToRbs, entry.PeakToRbs);
                put(item.get(), &IMinimumRecoveryTime::put_MinimumRecoveryTime, entry.MinimumRecoveryTime);
                throwIfFailed(times->Add(item.get()), times.get());
            }
        }
        put(data3.get(), &IAcquisitionData3::put_MinimumRecoveryTimeList, times.get());
    }
    auto data4 = Query<IAcquisitionData4>(data);
    if (!data4)
        return;
    // The summed samples count as raw data and follow the caller's flag, whereas the tailing
    // correction below is written either way.
    if (rawArrays && !r.m_SummedAddedEPSamples.empty()) {
        auto array = SafeArrayValue::fromSpan<float>(r.m_SummedAddedEPSamples);
        throwIfFailed(data4->put_SummedAddedEPForRepRateAnalysisSamples(array.get()), data4.get());
    }
    // Null unless the record has a correction, so that absence is written back just as ReadExtras
    // reads it.
    ComPtr<ITailingCorrection> tailing;
    if (r.m_TailingCorrection) {
        tailing = Create<ITailingCorrection>(CLSID_TailingCorrection);
        put(tailing.get(), &ITailingCorrection::put_SlopeCorrection, r.m_TailingCorrection->SlopeCorrection);
        put(tailing.get(), &ITailingCorrection::put_OrdinateCorrection, r.m_TailingCorrection->OrdinateCorrection);
        put(tailing.get(), &ITailingCorrection::put_OffsetCorrection, r.m_TailingCorrection->OffsetCorrection);
    }
    put(data4.get(), &IAcquisitionData4::put_TailingCorrection, tailing.get());
}

// Fills one newly created acquisition object from its record. Since the object starts out new, a
// value left out here is lost to the trace and does not survive from the old acquisition.
void WriteAcquisitionData(const dsp::CAcquisitionRecord& r, IAcquisitionData* d, bool rawArrays)
{
    using A = IAcquisitionData;
    put(d, &A::put_GainMode, static_cast<EGainMode>(r.m_GainMode));
    // Without the flag the summed arrays are left out, and the new object has none.
    if (rawArrays) {
        PutFloats(d, &A::put_SummedOffsetSamples, r.m_SummedOffsetSamples);
        PutFloats(d, &A::put_SummedSamples, r.m_SummedSamples);
    }
    put(d, &A::put_RangeStart, r.RangeStart);
    put(d, &A::put_RangeEnd, r.RangeEnd);
    put(d, &A::put_BaseClockPeriod, r.BaseClockPeriod);
    put(d, &A::put_NominalPulseWidth, r.NominalPulseWidth);
    put(d, &A::put_CalibratedPulseWidth, r.CalibratedPulseWidth);
    put(d, &A::put_PulseRiseTime, r.PulseRiseTime);
    put(d, &A::put_PulseFallTime, r.PulseFallTime);
    put(d, &A::put_Bandwidth, r.Bandwidth);
    put(d, &A::put_TypicalApdGain, r.TypicalApdGain);
    put(d, &A::put_TypicalAnalogGain, r.TypicalAnalogGain);
    put(d, &A::put_NominalWavelength, r.NominalWavelength);
    put(d, &A::put_ExactWavelength, r.ExactWavelength);
    put(d, &A::put_InternalModuleReflection, r.InternalModuleReflection);
    put(d, &A::put_NumberOfAverages, r.NumberOfAverages);
    put(d, &A::put_BaseSumBits, r.BaseSumBits);
    put(d, &A::put_NormalizationExponent, r.NormalizationExponent);
    put(d, &A::put_NormalizationGainAppliedForStitch, r.NormalizationGainAppliedForStitch);
    put(d, &A::put_TimeToOutputConnector, r.TimeToOutputConnector);
    put(d, &A::put_UsedPortionStart, r.UsedPortionStart);
    put(d, &A::put_UsedPortionEnd, r.UsedPortionEnd);
    put(d, &A::put_UnfilteredRawDataRmsNoise, r.UnfilteredRawDataRmsNoise);
    put(d, &A::put_HighBandwidthFilteredRawDataRmsNoise, r.HighBandwidthFilteredRawDataRmsNoise);
    put(d, &A::put_LowBandwidthFilteredRawDataRmsNoise, r.LowBandwidthFilteredRawDataRmsNoise);
    put(d, &A::put_FresnelCorrection, r.FresnelCorrection);
    put(d, &A::put_SaturationLevelLinear, r.SaturationLevelLinear);
    put(d, &A::put_PulseSamplingDelay, r.PulseSamplingDelay);
    put(d, &A::put_NumberOfPhases, r.NumberOfPhases);
    put(d, &A::put_NumberOfAddedSamplesDecimation, r.NumberOfAddedSamplesDecimation);
    put(d, &A::put_HighBandwidthFilter, r.HighBandwidthFilter);
    put(d, &A::put_LowBandwidthFilter, r.LowBandwidthFilter);
    put(d, &A::put_FilterTransitionPosition, r.FilterTransitionPosition);
    put(d, &A::put_StitchComputationStart, r.StitchComputationStart);
    put(d, &A::put_StitchComputationEnd, r.StitchComputationEnd);
    put(d, &A::put_ExpectedInjectionLinear, r.ExpectedInjectionLinear);
    put(d, &A::put_SpeckleNoiseFor10nsPulse, r.SpeckleNoiseFor10nsPulse);
    put(d, &A::put_RepetitionPeriod, r.RepetitionPeriod);
    put(d, &A::put_ExcludedOffsetZoneStart, r.ExcludedOffsetZoneStart);
    put(d, &A::put_ExcludedOffsetZoneEnd, r.ExcludedOffsetZoneEnd);
    put(d, &A::put_TimeFromLaserToOutputConnector, r.TimeFromLaserToOutputConnector);
    put(d, &A::put_AnalysisDynamicRange, r.AnalysisDynamicRange);
    put(d, &A::put_TransitionLevelForRecoveryCheck, r.TransitionLevelForRecoveryCheck);
    // These two need objects or interfaces of their own, so they are kept apart from the plain
    // values above.
    WriteAdcPatch(d, r);
    WriteLaterValues(d, r, rawArrays);
}

} // namespace

// Besides what the analysis reads: the temperatures and the values of the later acquisition
// interfaces. An empty sample array keeps the record's samples.
void ReadSinglePulseTrace(ISinglePulseTrace* trace, dsp::CTraceRecord& record)
{
    // Used only as a test: a null trace or one without raw samples raises before the record is
    // changed.
    Require<IRawSamples>(Deref(trace));
    // Copied first because the converter fills this same record. If it holds 3 samples and the
    // trace brings none, the 3 are put back.
    auto previous = record.m_Samples;
    ConvertTraceToRecord(trace, record);
    if (record.m_Samples.empty())
        record.m_Samples = std::move(previous);
    // Without the interface the record keeps the temperature it had; the same goes for the next
    // one.
    if (auto trace3 = Query<ITrace3>(trace))
        record.m_ModuleTemperature = get(trace3.get(), &ITrace3::get_ModuleTemperature);
    if (auto trace4 = Query<ITrace4>(trace))
        record.m_ApdTemperature = get(trace4.get(), &ITrace4::get_ApdTemperature);
    auto acquisitions = get(trace, &ISinglePulseTrace::get_AcquisitionDatas);
    // The converter has already created the acquisitions in the record, so item k of the
    // collection completes Acquisition(k). A null collection skips the loop.
    for (int k = 0; acquisitions && k < record.AcquisitionCount(); ++k) {
        auto item = get(acquisitions.get(), &IAcquisitionDataCollection::get_Item, k);
        // IAcquisitionData3 is compulsory here, and an item without it fails the whole read,
        // whereas IAcquisitionData4 is optional in ReadExtras.
        ReadExtras(Require<IAcquisitionData3>(item.get()).get(), record.Acquisition(k));
    }
}

// The trace is changed step by step, so a put that raises leaves those before it in place.
void WriteSinglePulseTrace(const dsp::CTraceRecord& record, ISinglePulseTrace* trace, bool rawArrays)
{
    // A record without samples leaves the raw samples of the trace alone.
    if (record.SampleCount() > 0) {
        auto raw = Require<IRawSamples>(trace);
        // Makes a 16-bit unsigned copy, the element type in which the raw samples are handed over.
        std::vector<USHORT> samples(record.m_Samples.begin(), record.m_Samples.end());
        auto array = SafeArrayValue::fromSpan<USHORT>(samples);
        throwIfFailed(raw->put_RawSamples(array.get()), raw.get());
    }
    auto settings = Require<IAcquisitionSettings>(trace);
    put(trace, &ISinglePulseTrace::put_ExpectedInjection, record.m_ExpectedInjection);
    put(trace, &ISinglePulseTrace::put_CalibratedFrontEndConnectorLoss, record.m_FrontEndConnectorLoss);
    put(trace, &ITrace::put_RmsNoise, record.m_RmsNoise);
    put(trace, &ITrace::put_DisplayRange, record.m_DisplayRange);
    put(trace, &ISinglePulseTrace::put_RangeStart, record.m_RangeStart);
    put(trace, &ISinglePulseTrace::put_RangeEnd, record.m_RangeEnd);
    put(trace, &ISinglePulseTrace::put_SamplingPeriod, record.m_SamplingPeriod);
    put(trace, &ISinglePulseTrace::put_SaturationLevel, record.m_SaturationLevel);
    put(settings.get(), &IAcquisitionSettings::put_Duration, record.m_Duration);
    if (auto trace2 = Query<ITrace2>(trace)) {
        put(trace2.get(), &ITrace2::put_RbsInternalModuleFiber, record.m_RbsInternalModuleFiber);
        put(trace2.get(), &ITrace2::put_FiberCInjectionLevelCorrection, record.m_FiberCInjectionLevelCorrection);
    }
    if (auto trace3 = Query<ITrace3>(trace))
        put(trace3.get(), &ITrace3::put_ModuleTemperature, record.m_ModuleTemperature);
    if (auto trace4 = Query<ITrace4>(trace))
        put(trace4.get(), &ITrace4::put_ApdTemperature, record.m_ApdTemperature);
    if (auto pulse2 = Query<ISinglePulseTrace2>(trace))
        put(pulse2.get(), &ISinglePulseTrace2::put_ScaleFactor, record.m_ScaleFactor);
    if (record.AcquisitionCount() == 0) {
        // No acquisitions in the record means none in the trace: the old collection is removed,
        // not kept.
        put(trace, &ISinglePulseTrace::put_AcquisitionDatas, static_cast<IAcquisitionDataCollection*>(nullptr));
        return;
    }
    // Always a new collection with new objects, so pointers a client still holds to the old
    // acquisitions do not see the new values.
    auto collection = Create<IAcquisitionDataCollection>(CLSID_AcquisitionDataCollection);
    for (int k = 0; k < record.AcquisitionCount(); ++k) {
        auto data = Create<IAcquisitionData>(CLSID_AcquisitionData);
        WriteAcquisitionData(record.Acquisition(k), data.get(), rawArrays);
        // Added in record order, so that a later read finds the same acquisition at the same
        // index.
        throwIfFailed(collection->Add(data.get()), collection.get());
    }
    // Put only once complete; a failure while building leaves the old collection in the trace.
    put(trace, &ISinglePulseTrace::put_AcquisitionDatas, collection.get());
}

} // namespace event_solver
