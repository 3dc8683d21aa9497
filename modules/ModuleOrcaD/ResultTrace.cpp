#include "modules/ModuleOrcaD/ResultTrace.h"

#include "modules/ModuleOrcaD/MemberSupport.h"
#include "modules/ModuleOrcaD/ObjectCalls.h"
#include "modules/ModuleOrcaD/engine/CSafeVector.h"
#include "platform/server/ComApi.h"

#include <algorithm>

namespace module_orcad {

namespace {

// The scalars of a record, in the order they are written.
#define ORCAD_RECORD_SCALARS(X)                                                                          \
    X(RangeStart) X(RangeEnd) X(BaseClockPeriod) X(NominalPulseWidth) X(CalibratedPulseWidth)            \
    X(PulseRiseTime) X(PulseFallTime) X(Bandwidth) X(TypicalApdGain) X(TypicalAnalogGain)                \
    X(NominalWavelength) X(ExactWavelength) X(InternalModuleReflection) X(NumberOfAverages) X(BaseSumBits) \
    X(NormalizationExponent) X(NormalizationGainAppliedForStitch) X(TimeToOutputConnector)                \
    X(UsedPortionStart) X(UsedPortionEnd) X(UnfilteredRawDataRmsNoise)                                   \
    X(HighBandwidthFilteredRawDataRmsNoise) X(LowBandwidthFilteredRawDataRmsNoise) X(FresnelCorrection)  \
    X(SaturationLevelLinear) X(HighBandwidthFilter) X(LowBandwidthFilter) X(FilterTransitionPosition)     \
    X(PulseSamplingDelay) X(NumberOfPhases) X(NumberOfAddedSamplesDecimation) X(StitchComputationStart)  \
    X(StitchComputationEnd) X(ExpectedInjectionLinear) X(SpeckleNoiseFor10nsPulse) X(RepetitionPeriod)   \
    X(ExcludedOffsetZoneStart) X(ExcludedOffsetZoneEnd) X(TimeFromLaserToOutputConnector)                \
    X(AnalysisDynamicRange) X(TransitionLevelForRecoveryCheck)

// The values put as a one-dimensional array of their type, which the object copies.
template <class I, class T>
void putArray(I* object, HRESULT (I::*put)(SAFEARRAY*), const std::vector<T>& values)
{
    CSafeVector<T> array;
    array.Assign(values.data(), static_cast<ULONG>(values.size()));
    call(object, put, array.Array());
}

// The array got, which the vector then owns; none gives no values, another type E_INVALIDARG.
template <class I, class T>
void readArray(I* object, HRESULT (I::*get)(SAFEARRAY**), std::vector<T>& values)
{
    SAFEARRAY* got = nullptr;
    call(object, get, &got);
    CSafeVector<T> array;
    array.Attach(got, false, true);
    values.assign(array.Data(), array.Data() + array.GetCount());
}

void writeAdcPatch(const CAcquisitionData& record, IAcquisitionData* object)
{
    const CAdcPatch* patch = record.AdcPatch.get();
    if (!patch) {
        call(object, &IAcquisitionData::put_AdcPatch, nullptr);
        return;
    }
    auto target = createDataObject<IAdcPatch>(CLSID_AdcPatch);
    call(target.get(), &IAdcPatch::put_AdcPipelinePatchDurationToApply, patch->AdcPipelinePatchDurationToApply);
    call(target.get(), &IAdcPatch::put_AdcPipelinePatchFilterBandwidth, patch->AdcPipelinePatchFilterBandwidth);
    call(target.get(), &IAdcPatch::put_AdcPipelinePatchTriggerLevel, patch->AdcPipelinePatchTriggerLevel);
    Bstr model = Bstr::attach(ansiBstr(patch->AdcModel.data()));
    call(target.get(), &IAdcPatch::put_AdcModel, model.get());
    if (auto second = comQuery<IAdcPatch2>(target.get())) {
        call(second.get(), &IAdcPatch2::put_RelativeGlitchAmplitude, patch->RelativeGlitchAmplitude);
        call(second.get(), &IAdcPatch2::put_HighSnrMaximumTraceDistortion, patch->HighSnrMaximumTraceDistortion);
    }
    call(object, &IAcquisitionData::put_AdcPatch, target.get());
}

void readAdcPatch(IAcquisitionData* object, CAcquisitionData& record)
{
    ComPtr<IAdcPatch> source;
    call(object, &IAcquisitionData::get_AdcPatch, source.put());
    if (!source) {
        record.AdcPatch.reset();
        return;
    }
    CAdcPatch& patch = record.AdcPatch.make();
    call(source.get(), &IAdcPatch::get_AdcPipelinePatchDurationToApply, &patch.AdcPipelinePatchDurationToApply);
    call(source.get(), &IAdcPatch::get_AdcPipelinePatchFilterBandwidth, &patch.AdcPipelinePatchFilterBandwidth);
    call(source.get(), &IAdcPatch::get_AdcPipelinePatchTriggerLevel, &patch.AdcPipelinePatchTriggerLevel);
    Bstr model;
    call(source.get(), &IAdcPatch::get_AdcModel, model.put());
    patch.SetAdcModel(narrowText(model.get()).c_str());
    if (auto second = comQuery<IAdcPatch2>(source.get())) {
        call(second.get(), &IAdcPatch2::get_RelativeGlitchAmplitude, &patch.RelativeGlitchAmplitude);
        call(second.get(), &IAdcPatch2::get_HighSnrMaximumTraceDistortion, &patch.HighSnrMaximumTraceDistortion);
    }
}

void writeRecoveryTimes(const CAcquisitionData& record, IAcquisitionData3* object)
{
    if (record.MinimumRecoveryTimes.empty()) {
        call(object, &IAcquisitionData3::put_MinimumRecoveryTimeList, nullptr);
        return;
    }
    auto list = createDataObject<IMinimumRecoveryTimeCollection>(CLSID_MinimumRecoveryTimeCollection);
    for (const CMinimumRecoveryTime& entry : record.MinimumRecoveryTimes) {
        auto item = createDataObject<IMinimumRecoveryTime>(CLSID_MinimumRecoveryTime);
        call(item.get(), &IMinimumRecoveryTime::put_PeakToRbs, entry.PeakToRbs);
        call(item.get(), &IMinimumRecoveryTime::put_MinimumRecoveryTime, entry.MinimumRecoveryTime);
        call(list.get(), &IMinimumRecoveryTimeCollection::Add, item.get());
    }
    call(object, &IAcquisitionData3::put_MinimumRecoveryTimeList, list.get());
}

void readRecoveryTimes(IAcquisitionData3* object, CAcquisitionData& record)
{
    record.MinimumRecoveryTimes.clear();
    ComPtr<IMinimumRecoveryTimeCollection> list;
    call(object, &IAcquisitionData3::get_MinimumRecoveryTimeList, list.put());
    if (!list)
        return;
    const LONG count = countOf(list.get());
    for (LONG i = 0; i < count; ++i) {
        ComPtr<IMinimumRecoveryTime> item;
        call(list.get(), &IMinimumRecoveryTimeCollection::get_Item, i, item.put());
        if (!item)
            ThrowError(E_POINTER);
        CMinimumRecoveryTime& entry = record.MinimumRecoveryTimes.emplace_back();
        call(item.get(), &IMinimumRecoveryTime::get_PeakToRbs, &entry.PeakToRbs);
        call(item.get(), &IMinimumRecoveryTime::get_MinimumRecoveryTime, &entry.MinimumRecoveryTime);
    }
}

void writeTailing(const CAcquisitionData& record, IAcquisitionData4* object)
{
    const CAcquisitionTailingCorrection* tailing = record.TailingCorrection.get();
    if (!tailing) {
        call(object, &IAcquisitionData4::put_TailingCorrection, nullptr);
        return;
    }
    auto target = createDataObject<ITailingCorrection>(CLSID_TailingCorrection);
    call(target.get(), &ITailingCorrection::put_SlopeCorrection, tailing->SlopeCorrection);
    call(target.get(), &ITailingCorrection::put_OrdinateCorrection, tailing->OrdinateCorrection);
    call(target.get(), &ITailingCorrection::put_OffsetCorrection, tailing->OffsetCorrection);
    call(object, &IAcquisitionData4::put_TailingCorrection, target.get());
}

void readTailing(IAcquisitionData4* object, CAcquisitionData& record)
{
    ComPtr<ITailingCorrection> source;
    call(object, &IAcquisitionData4::get_TailingCorrection, source.put());
    if (!source) {
        record.TailingCorrection.reset();
        return;
    }
    CAcquisitionTailingCorrection& tailing = record.TailingCorrection.make();
    call(source.get(), &ITailingCorrection::get_SlopeCorrection, &tailing.SlopeCorrection);
    call(source.get(), &ITailingCorrection::get_OrdinateCorrection, &tailing.OrdinateCorrection);
    call(source.get(), &ITailingCorrection::get_OffsetCorrection, &tailing.OffsetCorrection);
}

} // namespace

ComPtr<IUnknown> Create(REFCLSID clsid, REFIID iid)
{
    ComPtr<IUnknown> object;
    const HRESULT hr = CoCreateInstance(clsid, nullptr, CLSCTX_ALL, iid, object.putVoid());
    if (FAILED(hr))
        ThrowError(hr);
    return object;
}

void WriteAcquisitionData(const CAcquisitionData& record, IAcquisitionData* object, bool withArrays)
{
    call(object, &IAcquisitionData::put_GainMode, static_cast<::EGainMode>(record.GainMode));
    if (withArrays && !record.SummedOffsetSamples.empty())
        putArray(object, &IAcquisitionData::put_SummedOffsetSamples, record.SummedOffsetSamples);
    if (withArrays && !record.SummedSamples.empty())
        putArray(object, &IAcquisitionData::put_SummedSamples, record.SummedSamples);
#define ORCAD_PUT(name) call(object, &IAcquisitionData::put_##name, record.name);
    ORCAD_RECORD_SCALARS(ORCAD_PUT)
#undef ORCAD_PUT
    writeAdcPatch(record, object);
    if (auto second = comQuery<IAcquisitionData2>(object))
        call(second.get(), &IAcquisitionData2::put_MaximumPowerBeforeOscillationLinear,
            record.MaximumPowerBeforeOscillationLinear);
    if (auto third = comQuery<IAcquisitionData3>(object))
        writeRecoveryTimes(record, third.get());
    if (auto fourth = comQuery<IAcquisitionData4>(object)) {
        if (withArrays && !record.SummedAddedEPForRepRateAnalysisSamples.empty()) {
            putArray(fourth.get(), &IAcquisitionData4::put_SummedAddedEPForRepRateAnalysisSamples,
                record.SummedAddedEPForRepRateAnalysisSamples);
        }
        writeTailing(record, fourth.get());
    }
}

void ReadAcquisitionData(IAcquisitionData* object, CAcquisitionData& record)
{
    ::EGainMode gainMode = ::LowGain;
    call(object, &IAcquisitionData::get_GainMode, &gainMode);
    record.GainMode = gainMode;
    readArray(object, &IAcquisitionData::get_SummedOffsetSamples, record.SummedOffsetSamples);
    readArray(object, &IAcquisitionData::get_SummedSamples, record.SummedSamples);
#define ORCAD_GET(name) call(object, &IAcquisitionData::get_##name, &record.name);
    ORCAD_RECORD_SCALARS(ORCAD_GET)
#undef ORCAD_GET
    readAdcPatch(object, record);
    if (auto second = comQuery<IAcquisitionData2>(object))
        call(second.get(), &IAcquisitionData2::get_MaximumPowerBeforeOscillationLinear,
            &record.MaximumPowerBeforeOscillationLinear);
    if (auto third = comQuery<IAcquisitionData3>(object))
        readRecoveryTimes(third.get(), record);
    if (auto fourth = comQuery<IAcquisitionData4>(object)) {
        readArray(fourth.get(), &IAcquisitionData4::get_SummedAddedEPForRepRateAnalysisSamples,
            record.SummedAddedEPForRepRateAnalysisSamples);
        readTailing(fourth.get(), record);
    }
}

void WriteTraceObject(const CTraceData& traceData, ISinglePulseTrace* trace, bool withArrays)
{
    if (!traceData.Samples.empty()) {
        auto raw = requireInterface<IRawSamples>(trace);
        putArray(raw.get(), &IRawSamples::put_RawSamples, traceData.Samples);
    }
    call(trace, &ISinglePulseTrace::put_ExpectedInjection, traceData.ExpectedInjection);
    call(trace, &ISinglePulseTrace::put_CalibratedFrontEndConnectorLoss, traceData.CalibratedFrontEndConnectorLoss);
    call(trace, &ITrace::put_RmsNoise, traceData.RmsNoise);
    call(trace, &ITrace::put_DisplayRange, traceData.DisplayRange);
    call(trace, &ISinglePulseTrace::put_RangeStart, traceData.RangeStart);
    call(trace, &ISinglePulseTrace::put_RangeEnd, traceData.RangeEnd);
    call(trace, &ISinglePulseTrace::put_SamplingPeriod, traceData.SamplingPeriod);
    call(trace, &ISinglePulseTrace::put_SaturationLevel, traceData.SaturationLevel);
    auto settings = requireInterface<IAcquisitionSettings>(trace);
    call(settings.get(), &IAcquisitionSettings::put_Duration, traceData.Duration);
    if (auto second = comQuery<ITrace2>(trace)) {
        call(second.get(), &ITrace2::put_RbsInternalModuleFiber, traceData.RbsInternalModuleFiber);
        call(second.get(), &ITrace2::put_FiberCInjectionLevelCorrection, traceData.FiberCInjectionLevelCorrection);
    }
    if (auto third = comQuery<ITrace3>(trace))
        call(third.get(), &ITrace3::put_ModuleTemperature, traceData.ModuleTemperature);
    if (auto fourth = comQuery<ITrace4>(trace))
        call(fourth.get(), &ITrace4::put_ApdTemperature, traceData.ApdTemperature);
    if (auto scaled = comQuery<ISinglePulseTrace2>(trace))
        call(scaled.get(), &ISinglePulseTrace2::put_ScaleFactor, traceData.ScaleFactor);
    if (traceData.AcquisitionDataCount() == 0) {
        call(trace, &ISinglePulseTrace::put_AcquisitionDatas, nullptr);
        return;
    }
    auto list = createDataObject<IAcquisitionDataCollection>(CLSID_AcquisitionDataCollection);
    for (size_t i = 0; i < traceData.AcquisitionDataCount(); ++i) {
        auto object = createDataObject<IAcquisitionData>(CLSID_AcquisitionData);
        WriteAcquisitionData(traceData.AcquisitionData(i), object.get(), withArrays);
        call(list.get(), &IAcquisitionDataCollection::Add, object.get());
    }
    call(trace, &ISinglePulseTrace::put_AcquisitionDatas, list.get());
}

void ReadTraceObject(ISinglePulseTrace* trace, CTraceData& traceData)
{
    if (!trace)
        ThrowError(E_POINTER);
    if (auto raw = comQuery<IRawSamples>(trace))
        readArray(raw.get(), &IRawSamples::get_RawSamples, traceData.Samples);
    call(trace, &ISinglePulseTrace::get_ExpectedInjection, &traceData.ExpectedInjection);
    call(trace, &ISinglePulseTrace::get_CalibratedFrontEndConnectorLoss, &traceData.CalibratedFrontEndConnectorLoss);
    call(trace, &ITrace::get_RmsNoise, &traceData.RmsNoise);
    call(trace, &ITrace::get_DisplayRange, &traceData.DisplayRange);
    call(trace, &ISinglePulseTrace::get_RangeStart, &traceData.RangeStart);
    call(trace, &ISinglePulseTrace::get_RangeEnd, &traceData.RangeEnd);
    call(trace, &ISinglePulseTrace::get_SamplingPeriod, &traceData.SamplingPeriod);
    call(trace, &ISinglePulseTrace::get_SaturationLevel, &traceData.SaturationLevel);
    auto settings = requireInterface<IAcquisitionSettings>(trace);
    call(settings.get(), &IAcquisitionSettings::get_Duration, &traceData.Duration);
    if (auto second = comQuery<ITrace2>(trace)) {
        call(second.get(), &ITrace2::get_RbsInternalModuleFiber, &traceData.RbsInternalModuleFiber);
        call(second.get(), &ITrace2::get_FiberCInjectionLevelCorrection, &traceData.FiberCInjectionLevelCorrection);
    }
    if (auto third = comQuery<ITrace3>(trace))
        call(third.get(), &ITrace3::get_ModuleTemperature, &traceData.ModuleTemperature);
    if (auto fourth = comQuery<ITrace4>(trace))
        call(fourth.get(), &ITrace4::get_ApdTemperature, &traceData.ApdTemperature);
    if (auto scaled = comQuery<ISinglePulseTrace2>(trace))
        call(scaled.get(), &ISinglePulseTrace2::get_ScaleFactor, &traceData.ScaleFactor);
    traceData.ClearAcquisitionData();
    ComPtr<IAcquisitionDataCollection> list;
    call(trace, &ISinglePulseTrace::get_AcquisitionDatas, list.put());
    if (!list)
        return;
    const LONG count = countOf(list.get());
    for (LONG i = 0; i < count; ++i) {
        ComPtr<IAcquisitionData> object;
        call(list.get(), &IAcquisitionDataCollection::get_Item, i, object.put());
        if (!object)
            ThrowError(E_POINTER);
        ReadAcquisitionData(object.get(), traceData.AddAcquisitionData());
    }
}

} // namespace module_orcad
