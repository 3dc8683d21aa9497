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
        Get(data, &IAcquisitionData2::get_MaximumPowerBeforeOscillationLinear);
    auto data4 = Query<IAcquisitionData4>(data);
    if (!data4)
        return;
    SafeArrayValue array;
    throwIfFailed(data4->get_SummedAddedEPForRepRateAnalysisSamples(array.put()), data4.get());
    if (auto values = array.toVector<float>(); values && !values->empty())
        record.m_SummedAddedEPSamples = std::move(*values);
    auto tailing = GetObject(data4.get(), &IAcquisitionData4::get_TailingCorrection);
    if (!tailing) {
        record.m_TailingCorrection.reset();
        return;
    }
    dsp::CTailingCorrection& t = record.GetTailingCorrection();
    t.SlopeCorrection = Get(tailing.get(), &ITailingCorrection::get_SlopeCorrection);
    t.OrdinateCorrection = Get(tailing.get(), &ITailingCorrection::get_OrdinateCorrection);
    t.OffsetCorrection = Get(tailing.get(), &ITailingCorrection::get_OffsetCorrection);
}

void PutFloats(IAcquisitionData* data, HRESULT (IAcquisitionData::*setter)(SAFEARRAY*), const std::vector<float>& values)
{
    if (values.empty())
        return;
    auto array = SafeArrayValue::fromSpan<float>(values);
    throwIfFailed((data->*setter)(array.get()), data);
}

void WriteAdcPatch(IAcquisitionData* data, const dsp::CAcquisitionRecord& r)
{
    if (!r.m_AdcPatch) {
        Put(data, &IAcquisitionData::put_AdcPatch, static_cast<IAdcPatch*>(nullptr));
        return;
    }
    const dsp::CAdcPatchRecord& p = *r.m_AdcPatch;
    auto patch = Create<IAdcPatch>(CLSID_AdcPatch);
    Put(patch.get(), &IAdcPatch::put_AdcPipelinePatchDurationToApply, p.AdcPipelinePatchDurationToApply);
    Put(patch.get(), &IAdcPatch::put_AdcPipelinePatchFilterBandwidth, p.AdcPipelinePatchFilterBandwidth);
    Put(patch.get(), &IAdcPatch::put_AdcPipelinePatchTriggerLevel, p.AdcPipelinePatchTriggerLevel);
    Bstr model = Bstr::fromUtf8(p.AdcModel);
    Put(patch.get(), &IAdcPatch::put_AdcModel, model.get());
    if (auto patch2 = Query<IAdcPatch2>(patch.get())) {
        Put(patch2.get(), &IAdcPatch2::put_RelativeGlitchAmplitude, p.RelativeGlitchAmplitude);
        Put(patch2.get(), &IAdcPatch2::put_HighSnrMaximumTraceDistortion, p.HighSnrMaximumTraceDistortion);
    }
    Put(data, &IAcquisitionData::put_AdcPatch, patch.get());
}

void WriteLaterValues(IAcquisitionData* data, const dsp::CAcquisitionRecord& r, bool rawArrays)
{
    if (auto data2 = Query<IAcquisitionData2>(data))
        Put(data2.get(), &IAcquisitionData2::put_MaximumPowerBeforeOscillationLinear, r.MaximumPowerBeforeOscillationLinear);
    if (auto data3 = Query<IAcquisitionData3>(data)) {
        ComPtr<IMinimumRecoveryTimeCollection> times;
        if (!r.m_RecoveryTimes.empty()) {
            times = Create<IMinimumRecoveryTimeCollection>(CLSID_MinimumRecoveryTimeCollection);
            for (const auto& entry : r.m_RecoveryTimes) {
                auto item = Create<IMinimumRecoveryTime>(CLSID_MinimumRecoveryTime);
                Put(item.get(), &IMinimumRecoveryTime::put_PeakToRbs, entry.PeakToRbs);
                Put(item.get(), &IMinimumRecoveryTime::put_MinimumRecoveryTime, entry.MinimumRecoveryTime);
                throwIfFailed(times->Add(item.get()), times.get());
            }
        }
        Put(data3.get(), &IAcquisitionData3::put_MinimumRecoveryTimeList, times.get());
    }
    auto data4 = Query<IAcquisitionData4>(data);
    if (!data4)
        return;
    if (rawArrays && !r.m_SummedAddedEPSamples.empty()) {
        auto array = SafeArrayValue::fromSpan<float>(r.m_SummedAddedEPSamples);
        throwIfFailed(data4->put_SummedAddedEPForRepRateAnalysisSamples(array.get()), data4.get());
    }
    ComPtr<ITailingCorrection> tailing;
    if (r.m_TailingCorrection) {
        tailing = Create<ITailingCorrection>(CLSID_TailingCorrection);
        Put(tailing.get(), &ITailingCorrection::put_SlopeCorrection, r.m_TailingCorrection->SlopeCorrection);
        Put(tailing.get(), &ITailingCorrection::put_OrdinateCorrection, r.m_TailingCorrection->OrdinateCorrection);
        Put(tailing.get(), &ITailingCorrection::put_OffsetCorrection, r.m_TailingCorrection->OffsetCorrection);
    }
    Put(data4.get(), &IAcquisitionData4::put_TailingCorrection, tailing.get());
}

void WriteAcquisitionData(const dsp::CAcquisitionRecord& r, IAcquisitionData* d, bool rawArrays)
{
    using A = IAcquisitionData;
    Put(d, &A::put_GainMode, static_cast<EGainMode>(r.m_GainMode));
    if (rawArrays) {
        PutFloats(d, &A::put_SummedOffsetSamples, r.m_SummedOffsetSamples);
        PutFloats(d, &A::put_SummedSamples, r.m_SummedSamples);
    }
    Put(d, &A::put_RangeStart, r.RangeStart);
    Put(d, &A::put_RangeEnd, r.RangeEnd);
    Put(d, &A::put_BaseClockPeriod, r.BaseClockPeriod);
    Put(d, &A::put_NominalPulseWidth, r.NominalPulseWidth);
    Put(d, &A::put_CalibratedPulseWidth, r.CalibratedPulseWidth);
    Put(d, &A::put_PulseRiseTime, r.PulseRiseTime);
    Put(d, &A::put_PulseFallTime, r.PulseFallTime);
    Put(d, &A::put_Bandwidth, r.Bandwidth);
    Put(d, &A::put_TypicalApdGain, r.TypicalApdGain);
    Put(d, &A::put_TypicalAnalogGain, r.TypicalAnalogGain);
    Put(d, &A::put_NominalWavelength, r.NominalWavelength);
    Put(d, &A::put_ExactWavelength, r.ExactWavelength);
    Put(d, &A::put_InternalModuleReflection, r.InternalModuleReflection);
    Put(d, &A::put_NumberOfAverages, r.NumberOfAverages);
    Put(d, &A::put_BaseSumBits, r.BaseSumBits);
    Put(d, &A::put_NormalizationExponent, r.NormalizationExponent);
    Put(d, &A::put_NormalizationGainAppliedForStitch, r.NormalizationGainAppliedForStitch);
    Put(d, &A::put_TimeToOutputConnector, r.TimeToOutputConnector);
    Put(d, &A::put_UsedPortionStart, r.UsedPortionStart);
    Put(d, &A::put_UsedPortionEnd, r.UsedPortionEnd);
    Put(d, &A::put_UnfilteredRawDataRmsNoise, r.UnfilteredRawDataRmsNoise);
    Put(d, &A::put_HighBandwidthFilteredRawDataRmsNoise, r.HighBandwidthFilteredRawDataRmsNoise);
    Put(d, &A::put_LowBandwidthFilteredRawDataRmsNoise, r.LowBandwidthFilteredRawDataRmsNoise);
    Put(d, &A::put_FresnelCorrection, r.FresnelCorrection);
    Put(d, &A::put_SaturationLevelLinear, r.SaturationLevelLinear);
    Put(d, &A::put_PulseSamplingDelay, r.PulseSamplingDelay);
    Put(d, &A::put_NumberOfPhases, r.NumberOfPhases);
    Put(d, &A::put_NumberOfAddedSamplesDecimation, r.NumberOfAddedSamplesDecimation);
    Put(d, &A::put_HighBandwidthFilter, r.HighBandwidthFilter);
    Put(d, &A::put_LowBandwidthFilter, r.LowBandwidthFilter);
    Put(d, &A::put_FilterTransitionPosition, r.FilterTransitionPosition);
    Put(d, &A::put_StitchComputationStart, r.StitchComputationStart);
    Put(d, &A::put_StitchComputationEnd, r.StitchComputationEnd);
    Put(d, &A::put_ExpectedInjectionLinear, r.ExpectedInjectionLinear);
    Put(d, &A::put_SpeckleNoiseFor10nsPulse, r.SpeckleNoiseFor10nsPulse);
    Put(d, &A::put_RepetitionPeriod, r.RepetitionPeriod);
    Put(d, &A::put_ExcludedOffsetZoneStart, r.ExcludedOffsetZoneStart);
    Put(d, &A::put_ExcludedOffsetZoneEnd, r.ExcludedOffsetZoneEnd);
    Put(d, &A::put_TimeFromLaserToOutputConnector, r.TimeFromLaserToOutputConnector);
    Put(d, &A::put_AnalysisDynamicRange, r.AnalysisDynamicRange);
    Put(d, &A::put_TransitionLevelForRecoveryCheck, r.TransitionLevelForRecoveryCheck);
    WriteAdcPatch(d, r);
    WriteLaterValues(d, r, rawArrays);
}

} // namespace

// Besides what the analysis reads: the temperatures and the values of the later acquisition
// interfaces. An empty sample array keeps the record's samples.
void ReadSinglePulseTrace(ISinglePulseTrace* trace, dsp::CTraceRecord& record)
{
    Require<IRawSamples>(Deref(trace));
    auto previous = record.m_Samples;
    ConvertTraceToRecord(trace, record);
    if (record.m_Samples.empty())
        record.m_Samples = std::move(previous);
    if (auto trace3 = Query<ITrace3>(trace))
        record.m_ModuleTemperature = Get(trace3.get(), &ITrace3::get_ModuleTemperature);
    if (auto trace4 = Query<ITrace4>(trace))
        record.m_ApdTemperature = Get(trace4.get(), &ITrace4::get_ApdTemperature);
    auto acquisitions = GetObject(trace, &ISinglePulseTrace::get_AcquisitionDatas);
    for (int k = 0; acquisitions && k < record.AcquisitionCount(); ++k) {
        auto item = GetItem(acquisitions.get(), &IAcquisitionDataCollection::get_Item, k);
        ReadExtras(Require<IAcquisitionData3>(item.get()).get(), record.Acquisition(k));
    }
}

void WriteSinglePulseTrace(const dsp::CTraceRecord& record, ISinglePulseTrace* trace, bool rawArrays)
{
    if (record.SampleCount() > 0) {
        auto raw = Require<IRawSamples>(trace);
        std::vector<USHORT> samples(record.m_Samples.begin(), record.m_Samples.end());
        auto array = SafeArrayValue::fromSpan<USHORT>(samples);
        throwIfFailed(raw->put_RawSamples(array.get()), raw.get());
    }
    auto settings = Require<IAcquisitionSettings>(trace);
    Put(trace, &ISinglePulseTrace::put_ExpectedInjection, record.m_ExpectedInjection);
    Put(trace, &ISinglePulseTrace::put_CalibratedFrontEndConnectorLoss, record.m_FrontEndConnectorLoss);
    Put(trace, &ITrace::put_RmsNoise, record.m_RmsNoise);
    Put(trace, &ITrace::put_DisplayRange, record.m_DisplayRange);
    Put(trace, &ISinglePulseTrace::put_RangeStart, record.m_RangeStart);
    Put(trace, &ISinglePulseTrace::put_RangeEnd, record.m_RangeEnd);
    Put(trace, &ISinglePulseTrace::put_SamplingPeriod, record.m_SamplingPeriod);
    Put(trace, &ISinglePulseTrace::put_SaturationLevel, record.m_SaturationLevel);
    Put(settings.get(), &IAcquisitionSettings::put_Duration, record.m_Duration);
    if (auto trace2 = Query<ITrace2>(trace)) {
        Put(trace2.get(), &ITrace2::put_RbsInternalModuleFiber, record.m_RbsInternalModuleFiber);
        Put(trace2.get(), &ITrace2::put_FiberCInjectionLevelCorrection, record.m_FiberCInjectionLevelCorrection);
    }
    if (auto trace3 = Query<ITrace3>(trace))
        Put(trace3.get(), &ITrace3::put_ModuleTemperature, record.m_ModuleTemperature);
    if (auto trace4 = Query<ITrace4>(trace))
        Put(trace4.get(), &ITrace4::put_ApdTemperature, record.m_ApdTemperature);
    if (auto pulse2 = Query<ISinglePulseTrace2>(trace))
        Put(pulse2.get(), &ISinglePulseTrace2::put_ScaleFactor, record.m_ScaleFactor);
    if (record.AcquisitionCount() == 0) {
        Put(trace, &ISinglePulseTrace::put_AcquisitionDatas, static_cast<IAcquisitionDataCollection*>(nullptr));
        return;
    }
    auto collection = Create<IAcquisitionDataCollection>(CLSID_AcquisitionDataCollection);
    for (int k = 0; k < record.AcquisitionCount(); ++k) {
        auto data = Create<IAcquisitionData>(CLSID_AcquisitionData);
        WriteAcquisitionData(record.Acquisition(k), data.get(), rawArrays);
        throwIfFailed(collection->Add(data.get()), collection.get());
    }
    Put(trace, &ISinglePulseTrace::put_AcquisitionDatas, collection.get());
}

} // namespace event_solver
