#include "SolverTestSupport.h"

#include "analysis/EventSolver/engine/FiberCharacteristics.h"
#include "analysis/EventSolver/engine/TraceRecord.h"
#include "analysis/EventSolver/engine/tests/SimulatedInput.h"
#include "platform/com/ErrorInfo.h"
#include "platform/com/SafeArrayValue.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace event_solver_test {

namespace dsp = DuveSignalProcessing;

namespace {

void check(HRESULT hr, const char* what)
{
    if (FAILED(hr))
        ADD_FAILURE() << what << " failed: " << std::hex << hr;
}

void putAcquisition(ISinglePulseTrace* trace, const dsp::CAcquisitionRecord& a)
{
    auto list = create<IAcquisitionDataCollection>(CLSID_AcquisitionDataCollection);
    auto d = create<IAcquisitionData>(CLSID_AcquisitionData);
    check(d->put_GainMode(static_cast<EGainMode>(a.m_GainMode)), "GainMode");
    check(d->put_RangeStart(a.RangeStart), "RangeStart");
    check(d->put_RangeEnd(a.RangeEnd), "RangeEnd");
    check(d->put_BaseClockPeriod(a.BaseClockPeriod), "BaseClockPeriod");
    check(d->put_NominalPulseWidth(a.NominalPulseWidth), "NominalPulseWidth");
    check(d->put_CalibratedPulseWidth(a.CalibratedPulseWidth), "CalibratedPulseWidth");
    check(d->put_PulseRiseTime(a.PulseRiseTime), "PulseRiseTime");
    check(d->put_PulseFallTime(a.PulseFallTime), "PulseFallTime");
    check(d->put_Bandwidth(a.Bandwidth), "Bandwidth");
    check(d->put_NominalWavelength(a.NominalWavelength), "NominalWavelength");
    check(d->put_ExactWavelength(a.ExactWavelength), "ExactWavelength");
    check(d->put_NumberOfAverages(a.NumberOfAverages), "NumberOfAverages");
    check(d->put_TypicalApdGain(a.TypicalApdGain), "TypicalApdGain");
    check(d->put_TypicalAnalogGain(a.TypicalAnalogGain), "TypicalAnalogGain");
    check(d->put_InternalModuleReflection(a.InternalModuleReflection), "InternalModuleReflection");
    check(d->put_BaseSumBits(a.BaseSumBits), "BaseSumBits");
    check(d->put_NormalizationExponent(a.NormalizationExponent), "NormalizationExponent");
    check(d->put_TimeToOutputConnector(a.TimeToOutputConnector), "TimeToOutputConnector");
    check(d->put_PulseSamplingDelay(a.PulseSamplingDelay), "PulseSamplingDelay");
    check(d->put_FilterTransitionPosition(a.FilterTransitionPosition), "FilterTransitionPosition");
    check(d->put_StitchComputationStart(a.StitchComputationStart), "StitchComputationStart");
    check(d->put_StitchComputationEnd(a.StitchComputationEnd), "StitchComputationEnd");
    check(d->put_RepetitionPeriod(a.RepetitionPeriod), "RepetitionPeriod");
    check(d->put_ExcludedOffsetZoneStart(a.ExcludedOffsetZoneStart), "ExcludedOffsetZoneStart");
    check(d->put_ExcludedOffsetZoneEnd(a.ExcludedOffsetZoneEnd), "ExcludedOffsetZoneEnd");
    check(d->put_TimeFromLaserToOutputConnector(a.TimeFromLaserToOutputConnector), "TimeFromLaser");
    check(d->put_NormalizationGainAppliedForStitch(a.NormalizationGainAppliedForStitch), "Stitch gain");
    check(d->put_UsedPortionStart(a.UsedPortionStart), "UsedPortionStart");
    check(d->put_UsedPortionEnd(a.UsedPortionEnd), "UsedPortionEnd");
    check(d->put_UnfilteredRawDataRmsNoise(a.UnfilteredRawDataRmsNoise), "UnfilteredRawDataRmsNoise");
    check(d->put_HighBandwidthFilteredRawDataRmsNoise(a.HighBandwidthFilteredRawDataRmsNoise), "High noise");
    check(d->put_LowBandwidthFilteredRawDataRmsNoise(a.LowBandwidthFilteredRawDataRmsNoise), "Low noise");
    check(d->put_FresnelCorrection(a.FresnelCorrection), "FresnelCorrection");
    check(d->put_SaturationLevelLinear(a.SaturationLevelLinear), "SaturationLevelLinear");
    check(d->put_NumberOfPhases(a.NumberOfPhases), "NumberOfPhases");
    check(d->put_NumberOfAddedSamplesDecimation(a.NumberOfAddedSamplesDecimation), "Decimation");
    check(d->put_HighBandwidthFilter(a.HighBandwidthFilter), "HighBandwidthFilter");
    check(d->put_LowBandwidthFilter(a.LowBandwidthFilter), "LowBandwidthFilter");
    check(d->put_ExpectedInjectionLinear(a.ExpectedInjectionLinear), "ExpectedInjectionLinear");
    check(d->put_SpeckleNoiseFor10nsPulse(a.SpeckleNoiseFor10nsPulse), "SpeckleNoise");
    check(d->put_AnalysisDynamicRange(a.AnalysisDynamicRange), "AnalysisDynamicRange");
    check(d->put_TransitionLevelForRecoveryCheck(a.TransitionLevelForRecoveryCheck), "TransitionLevel");
    if (!a.m_RecoveryTimes.empty()) {
        auto d3 = comQuery<IAcquisitionData3>(d.get());
        auto times = create<IMinimumRecoveryTimeCollection>(CLSID_MinimumRecoveryTimeCollection);
        for (const auto& entry : a.m_RecoveryTimes) {
            auto item = create<IMinimumRecoveryTime>(CLSID_MinimumRecoveryTime);
            check(item->put_PeakToRbs(entry.PeakToRbs), "PeakToRbs");
            check(item->put_MinimumRecoveryTime(entry.MinimumRecoveryTime), "MinimumRecoveryTime");
            check(times->Add(item.get()), "recovery time Add");
        }
        check(d3->put_MinimumRecoveryTimeList(times.get()), "MinimumRecoveryTimeList");
    }
    check(list->Add(d.get()), "acquisition Add");
    check(trace->put_AcquisitionDatas(list.get()), "AcquisitionDatas");
}

void putSections(ITrace* trace, const dsp::CPhysicalFiberSectionCharacteristicsList& sections)
{
    auto list = create<IPhysicalFiberSectionCharacteristicsCollection>(
        CLSID_PhysicalFiberSectionCharacteristicsCollection);
    for (const auto& s : sections) {
        auto item = create<IPhysicalFiberSectionCharacteristics>(CLSID_PhysicalFiberSectionCharacteristics);
        check(item->put_StartPosition(s.StartPosition), "StartPosition");
        check(item->put_Ior(s.Ior), "Ior");
        check(item->put_Rbs(s.Rbs), "Rbs");
        check(item->put_HelixFactor(s.HelixFactor), "HelixFactor");
        check(item->ChangeFiberAttenuation(s.MinimumFiberAttenuation, s.MaximumFiberAttenuation,
                  s.TypicalFiberAttenuation), "ChangeFiberAttenuation");
        if (auto item2 = comQuery<IPhysicalFiberSectionCharacteristics2>(item.get()))
            check(item2->put_FiberCode(static_cast<EFiberCode>(std::max(s.FiberCode, 0))), "FiberCode");
        check(list->Add(item.get()), "section Add");
    }
    check(trace->put_PhysicalFiberCharacteristics(list.get()), "PhysicalFiberCharacteristics");
}

void putModule(ITrace* trace, int modelNumber)
{
    auto module = create<IModuleOrcaInformation>(CLSID_ModuleOrcaInformation);
    check(module->put_ModelNumber(modelNumber), "ModelNumber");
    check(trace->put_ModuleInformation(module.get()), "ModuleInformation");
}

void putSamples(ISinglePulseTrace* trace, const std::vector<std::uint16_t>& samples, double scaleFactor)
{
    std::vector<USHORT> stored(samples.size());
    for (size_t i = 0; i < samples.size(); ++i)
        stored[i] = static_cast<USHORT>(std::lround(samples[i] * scaleFactor / 1024.0));
    auto array = SafeArrayValue::fromSpan<USHORT>(stored);
    check(comQuery<ISinglePulseTrace2>(trace)->put_ScaleFactor(scaleFactor), "ScaleFactor");
    check(comQuery<IRawSamples>(trace)->put_RawSamples(array.get()), "RawSamples");
}

} // namespace

HRESULT analyse(ITrace* trace)
{
    auto analysis = create<IEventAnalysis>(CLSID_EventAnalysis);
    const HRESULT hr = analysis->put_Trace(trace);
    return FAILED(hr) ? hr : analysis->Analyse();
}

std::vector<EventReading> eventReadings(IEventCollection* table)
{
    std::vector<EventReading> events;
    for (const auto& event : physicalEvents(table)) {
        EventReading e;
        EEventType type {};
        event->get_Type(&type);
        e.type = type;
        event->get_Status(&e.status);
        event->get_CursorA(&e.cursorA);
        event->get_Loss(&e.loss);
        event->get_Reflectance(&e.reflectance);
        events.push_back(e);
    }
    return events;
}

std::vector<EventReading> analysedReadings(ITrace* trace)
{
    if (const HRESULT hr = analyse(trace); FAILED(hr)) {
        ADD_FAILURE() << "analysis failed: " << takeError().description;
        return {};
    }
    ComPtr<IEventCollection> table;
    if (trace->get_EventTable(table.put()) != S_OK || !table) {
        ADD_FAILURE() << "no event table";
        return {};
    }
    return eventReadings(table.get());
}

std::string describe(const std::vector<EventReading>& readings)
{
    std::ostringstream text;
    for (const auto& f : readings)
        text << "\n  type " << f.type << " status " << f.status << " A " << f.cursorA << " loss " << f.loss
             << " reflectance " << f.reflectance;
    return text.str();
}

ComPtr<ISinglePulseTrace> makeTrace(const TraceRecipe& recipe)
{
    dsp::CTraceRecord record;
    dsp::MakeTraceRecord(recipe.input, record);
    auto trace = create<ISinglePulseTrace>(CLSID_SinglePulseTrace);
    check(trace->put_SamplingPeriod(record.m_SamplingPeriod), "SamplingPeriod");
    check(trace->put_RangeStart(record.m_RangeStart), "RangeStart");
    check(trace->put_RangeEnd(record.m_RangeEnd), "RangeEnd");
    check(trace->put_ExpectedInjection(record.m_ExpectedInjection), "ExpectedInjection");
    check(trace->put_InjectionLevel(record.m_InjectionLevel), "InjectionLevel");
    check(trace->put_RmsNoise(record.m_RmsNoise), "RmsNoise");
    check(trace->put_DisplayRange(record.m_DisplayRange), "DisplayRange");
    check(trace->put_SaturationLevel(record.m_SaturationLevel), "SaturationLevel");
    putSamples(trace.get(), recipe.input.samples, recipe.scaleFactor);
    // The module's own fibre is of the link's kind: the injection bounds sit on the expected level.
    auto trace2 = comQuery<ITrace2>(trace.get());
    check(trace2->put_RbsInternalModuleFiber(dsp::MakeCharacteristics(recipe.input).front().Rbs), "RbsInternal");
    check(trace2->put_FiberCInjectionLevelCorrection(0.0), "FiberCInjectionLevelCorrection");
    auto settings = comQuery<IAcquisitionSettings>(trace.get());
    const double metresPerSecond = dsp::HalfGroupVelocity(dsp::MakeCharacteristics(recipe.input));
    check(settings->put_Range(record.m_RangeEnd * metresPerSecond), "Range");
    check(settings->put_Pulse(recipe.input.pulseWidth), "Pulse");
    check(settings->put_Wavelength(recipe.input.wavelength), "Wavelength");
    check(settings->put_Duration(10), "Duration");
    if (recipe.withThresholds) {
        auto thresholds = comQuery<IEventDetectionThresholds>(trace.get());
        check(thresholds->put_SpliceLoss(0.02), "SpliceLoss");
        check(thresholds->put_Reflectance(-72.0), "Reflectance");
        check(thresholds->put_EndOfFiber(5.0), "EndOfFiber");
    }
    if (recipe.withAcquisition)
        putAcquisition(trace.get(), record.Acquisition(0));
    if (recipe.withSections)
        putSections(trace.get(), dsp::MakeCharacteristics(recipe.input));
    if (recipe.withModule)
        putModule(trace.get(), recipe.modelNumber);
    return trace;
}

TraceRecipe simulatedRecipe(const simulation::SimulatedTrace& trace, const simulation::Link& link)
{
    TraceRecipe recipe;
    recipe.input = dsp::testing::SimulatedInput(trace, link);
    return recipe;
}

TraceRecipe linkRecipe(const char* link, double pulseWidth, double samplingPeriod, int sampleCount)
{
    TraceRecipe recipe;
    recipe.input = dsp::testing::ShippedLinkInput(link, pulseWidth, samplingPeriod, sampleCount);
    return recipe;
}

TraceRecipe spanRecipe()
{
    return linkRecipe("span-25km", 100e-9, 40e-9, 8192);
}

TraceRecipe handBuiltRecipe(std::vector<std::uint16_t> samples, const HandBuiltTrace& trace)
{
    TraceRecipe recipe;
    auto& input = recipe.input;
    input.samples = std::move(samples);
    input.samplingPeriod = trace.samplingPeriod;
    input.pulseWidth = trace.pulseWidth;
    input.injectionLevel = trace.injection;
    input.expectedInjection = trace.injection;
    input.rmsNoise = trace.rmsNoise;
    input.saturationLevel = 64.0;
    DuveSignalProcessing::CPhysicalFiberSectionCharacteristics section;
    section.Ior = trace.groupIndex;
    section.Rbs = trace.backscatter;
    section.TypicalFiberAttenuation = trace.attenuation / 1000.0;
    input.sections.push_back(section);
    return recipe;
}

} // namespace event_solver_test
