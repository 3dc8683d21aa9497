/*
 * Runs the engine on a plain input structure and hands back a plain result. MakeTraceRecord turns
 * the input into a trace record with one acquisition, MakeCharacteristics completes the fibre
 * sections, and AnalyseTrace validates the record, binds both to the engine with an empty event
 * list, runs it and copies the events out. The engine only borrows these objects, so it is unbound
 * again before they go out of scope.
 */
#include "analysis/EventSolver/engine/EngineInput.h"

#include "platform/physics/DuveDefaults.h"
#include "analysis/EventSolver/engine/EventListMng.h"
#include "analysis/EventSolver/engine/SignalProcessing.h"
#include "analysis/EventSolver/engine/TraceRecord.h"

#include <cmath>
#include <numbers>

namespace DuveSignalProcessing {

namespace {

constexpr int kSingleMode = 0; // EFiberCode FiberB

// Trace levels are 5·log10 figures, so 5 dB is a factor of 10 and 10 dB a factor of 100.
double Linear(double levelDb) { return std::pow(10.0, levelDb / 5.0); }

// Copies everything by value, since the event list dies with the call. Distances are counted from
// sample 0, so the length is the difference of two such distances.
EngineEvent ToEngineEvent(const CPhysicalEvent& event, const CPhysicalFiberSectionCharacteristicsList& list, double T)
{
    EngineEvent out;
    out.type = event.m_Type;
    out.status = event.m_Status;
    out.subCursorA = event.m_SubCursorA;
    out.cursorA = event.m_CursorA;
    out.cursorB = event.m_CursorB;
    out.subCursorB = event.m_SubCursorB;
    out.position = IndexToDistance(list, T, 0, 0.0, event.m_CursorA);
    out.length = IndexToDistance(list, T, 0, 0.0, event.m_CursorB) - out.position;
    out.loss = event.m_Loss;
    out.reflectance = event.m_Reflectance;
    out.curveLevel = event.m_CurveLevel;
    for (const auto& sub : event.m_SubEvents) {
        EngineSubEvent s;
        s.positionIndex = sub.m_PositionIndex;
        s.peakIndex = sub.m_PeakPositionIndex;
        s.position = IndexToDistance(list, T, 0, 0.0, sub.m_PositionIndex);
        s.reflectance = sub.m_Reflectance;
        s.status = sub.m_Status;
        out.subEvents.push_back(s);
    }
    return out;
}

} // namespace

void MakeTraceRecord(const EngineInput& input, CTraceRecord& record)
{
    const double T = input.samplingPeriod;
    const int n = static_cast<int>(input.samples.size());
    record.m_ModelNumber = input.modelNumber;
    record.m_Samples = input.samples;
    record.m_ScaleFactor = input.scaleFactor;
    // Needs the samples and scale factor set above. CEchoFinder and EstimateInjectionLevel divide
    // samples by a fixed 1024 without reading m_ScaleFactor, so they depend on the record being at
    // that scale.
    record.NormaliseScale();
    record.m_InjectionLevel = input.injectionLevel;
    record.m_ExpectedInjection = std::isfinite(input.expectedInjection) ? input.expectedInjection : input.injectionLevel;
    record.m_RmsNoise = input.rmsNoise;
    record.m_SaturationLevel = input.saturationLevel;
    record.m_SamplingPeriod = T;
    record.m_RangeStart = input.rangeStart;
    record.m_RangeEnd = input.rangeStart + (n > 0 ? n - 1 : 0) * T;
    record.m_DisplayRange = input.saturationLevel - input.rmsNoise;

    // A record used before would otherwise keep its old acquisitions beside the new one.
    record.ClearAcquisitions();
    CAcquisitionRecord& a = record.AddAcquisition();
    a.m_GainMode = 1;
    a.RangeStart = input.rangeStart;
    a.RangeEnd = record.m_RangeEnd;
    a.BaseClockPeriod = T;
    a.NominalPulseWidth = a.CalibratedPulseWidth = input.pulseWidth;
    a.PulseRiseTime = input.riseTime;
    a.PulseFallTime = input.fallTime;
    // The receiver's bandwidth from its rise time constant.
    a.Bandwidth = a.HighBandwidthFilter = a.LowBandwidthFilter =
        input.riseTime > 0.0 ? 1.0 / (2.0 * std::numbers::pi * input.riseTime) : 1.0 / T;
    a.NominalWavelength = a.ExactWavelength = input.wavelength;
    a.NumberOfAverages = 1;
    a.UsedPortionStart = input.rangeStart;
    // One period past the last sample, unlike RangeEnd: 1000 samples of 10 ns from 0 end at 9.99
    // us there and at 10 us here. GetPulseWidthNs wants an end index above the sample's own, so
    // the last sample needs the extra period.
    a.UsedPortionEnd = input.rangeStart + n * T;
    a.UnfilteredRawDataRmsNoise = a.HighBandwidthFilteredRawDataRmsNoise = a.LowBandwidthFilteredRawDataRmsNoise =
        Linear(input.rmsNoise);
    a.FresnelCorrection = input.fresnelCorrection;
    a.SaturationLevelLinear = Linear(input.saturationLevel);
    // Taken from the record, not the input, so that the fallback for a non-finite expected
    // injection applies here too.
    a.ExpectedInjectionLinear = Linear(record.m_ExpectedInjection);
    a.SpeckleNoiseFor10nsPulse = input.speckleNoise;
    a.m_RecoveryTimes = input.recoveryTimes;
}

// The list returned is never empty, which CDuveTraceMeasurements::IsBound requires. Only the
// section made here gets a computed Rbs; sections the caller supplies keep theirs.
CPhysicalFiberSectionCharacteristicsList MakeCharacteristics(const EngineInput& input)
{
    const double lambda = input.wavelength;
    auto list = input.sections;
    if (list.empty()) {
        CPhysicalFiberSectionCharacteristics section;
        section.FiberCode = kSingleMode;
        section.Rbs = GetNormalizedRbs(lambda, section.FiberCode);
        list.push_back(section);
    }
    for (auto& section : list) {
        const int code = section.FiberCode < 0 ? 0 : section.FiberCode;
        // Written as !(x > 0) so that NaN is replaced by the default along with zero and negative
        // values.
        if (!(section.Ior > 0.0))
            section.Ior = GetDefaultIor(lambda, code);
        if (!(section.TypicalFiberAttenuation > 0.0))
            section.TypicalFiberAttenuation = GetDefaultFiberAttenuation(lambda, code);
        if (!(section.MinimumFiberAttenuation > 0.0))
            section.MinimumFiberAttenuation = GetMinimumFiberAttenuation(lambda, code);
        if (!(section.MaximumFiberAttenuation > 0.0))
            section.MaximumFiberAttenuation = GetMaximumFiberAttenuation(lambda, code);
    }
    return list;
}

EngineResult AnalyseTrace(const EngineInput& input)
{
    CSignalProcessing engine;
    return AnalyseTrace(input, engine);
}

EngineResult AnalyseTrace(const EngineInput& input, CSignalProcessing& engine)
{
    EngineResult result;
    CTraceRecord record;
    MakeTraceRecord(input, record);
    // GetInjectionLevel reads a level of 0 as unknown and estimates one. Validation therefore sees
    // the expected level instead, and the input's own value is put back before the engine runs.
    if (record.m_InjectionLevel == 0.0)
        record.m_InjectionLevel = record.m_ExpectedInjection;
    result.code = ValidateTraceRecord(record);
    // On a failed validation the engine passed in has not been touched, and the result carries the
    // code and no events.
    if (result.code != 0)
        return result;
    record.m_InjectionLevel = input.injectionLevel;
    const auto list = MakeCharacteristics(input);
    CEventListMng events;
    engine.SetTrace(&record);
    engine.SetEvents(&events);
    engine.SetFiberCharacteristics(&list);
    engine.SetSpliceLossThreshold(input.spliceLossThreshold);
    engine.SetReflectanceThreshold(input.reflectanceThreshold);
    engine.SetEndOfFiberThreshold(input.endOfFiberThreshold);
    engine.Run();
    for (int i = 0; i < events.Count(); ++i)
        if (const CPhysicalEvent* event = events.PhysicalAt(i))
            result.events.push_back(ToEngineEvent(*event, list, input.samplingPeriod));
    // Read from the record after the run, so a level changed there during the analysis is the one
    // reported.
    result.injectionLevel = record.m_InjectionLevel;
    result.metresPerSample = HalfGroupVelocity(list) * input.samplingPeriod;
    // The engine outlives this call's record, list and characteristics.
    engine.SetTrace(nullptr);
    engine.SetEvents(nullptr);
    engine.SetFiberCharacteristics(nullptr);
    return result;
}

} // namespace DuveSignalProcessing
