/*
 * Runs each trace operation on a private copy: the trace is read into a record, a generator is
 * built on that record, and the changed record is written back to the trace. The noise measures
 * follow the same path but only return numbers, and the sample filter needs no trace at all.
 * Helpers in the unnamed namespace raise errors, and the methods run them inside methodFrame,
 * which gives the HRESULT. The IDispatch overloads query for the typed interface and forward to
 * the typed overloads.
 */
#include "analysis/EventSolver/SignalProcessingObj.h"

#include "platform/physics/Units.h"
#include "analysis/EventSolver/DataObjects.h"
#include "analysis/EventSolver/SinglePulseTraceExchange.h"
#include "analysis/EventSolver/TraceConversion.h"
#include "platform/physics/LowPassFilter.h"
#include "analysis/EventSolver/engine/TraceGenerator.h"
#include "platform/com/SafeArrayValue.h"

#include <cmath>

namespace event_solver {

namespace dsp = DuveSignalProcessing;

namespace {

using Step = dsp::CTraceGenerator::LastStep;

// Zero alone counts as success; any other generator result is raised as an HRESULT with the same
// bits.
void RaiseGeneratorResult(int result)
{
    if (result != 0)
        RaiseError(static_cast<HRESULT>(result));
}

// Seconds per metre of light going and coming back along the first section.
double SecondsPerMetre(const dsp::CPhysicalFiberSectionCharacteristicsList& list)
{
    // front() needs a non-empty list, which both callers test beforehand. Only the first section
    // counts, even when the fibre has several.
    return physics::secondsPerMetre(list.front().Ior, list.front().HelixFactor);
}

// Turns attenuation per metre into attenuation per second by dividing by the seconds per metre k:
// 0.0002 per metre at k = 1e-8 becomes 20000 per second. Only the first section is used.
void SetAttenuation(dsp::CTraceGenerator& generator, const dsp::CPhysicalFiberSectionCharacteristicsList& list, double k)
{
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // values; the generator then keeps the attenuation it already had.
    if (list.empty() || !(k > 0.0))
        return;
    const auto& first = list.front();
    // The order is typical, maximum, minimum.
    generator.SetFiberAttenuation(first.TypicalFiberAttenuation / k, first.MaximumFiberAttenuation / k,
        first.MinimumFiberAttenuation / k);
}

// Missing fibre characteristics are accepted here, and the generator goes on with its own
// attenuation. MeasureNoise cannot do that, as it has no other way to turn metres into time.
void PrepareGenerator(ISinglePulseTrace* trace, dsp::CTraceGenerator& generator)
{
    dsp::CPhysicalFiberSectionCharacteristicsList list;
    ConvertFiberCharacteristics(get(trace, &ITrace::get_PhysicalFiberCharacteristics).get(), list);
    if (!list.empty())
        SetAttenuation(generator, list, SecondsPerMetre(list));
}

// A noise measure of the generator over a window given in metres (from, to), the generator's
// answer raised when it fails; the trace needs its fibre characteristics for the metres.
template <class Measure>
void MeasureNoise(ISinglePulseTrace* trace, double from, double to, Measure&& measure)
{
    // The two failures have different codes: E_INVALIDARG for no trace, E_POINTER for a trace
    // without fibre sections.
    if (!trace)
        RaiseError(E_INVALIDARG);
    dsp::CPhysicalFiberSectionCharacteristicsList list;
    ConvertFiberCharacteristics(get(trace, &ITrace::get_PhysicalFiberCharacteristics).get(), list);
    if (list.empty())
        RaiseError(E_POINTER);
    const double k = SecondsPerMetre(list);
    dsp::CTraceRecord record;
    ReadSinglePulseTrace(trace, record);
    dsp::CTraceGenerator generator(record);
    SetAttenuation(generator, list, k);
    // The generator works in time, so the window is scaled by k: at 1e-8 seconds per metre, 1000 m
    // to 2000 m becomes 1e-5 s to 2e-5 s.
    RaiseGeneratorResult(measure(generator, from * k, to * k));
}

// Generation with one last step, written back only when it succeeded.
void GenerateInto(ISinglePulseTrace* trace, bool skipFilter, Step step, int gain = 1)
{
    if (!trace)
        RaiseError(E_INVALIDARG);
    dsp::CTraceRecord record;
    ReadSinglePulseTrace(trace, record);
    dsp::CTraceGenerator generator(record);
    // The attenuation has to be set before Generate runs.
    PrepareGenerator(trace, generator);
    // A failure raises here, ahead of the write, so the trace keeps its old contents.
    RaiseGeneratorResult(generator.Generate(skipFilter, step, gain));
    WriteSinglePulseTrace(record, trace, true);
}

ComPtr<ISinglePulseTrace> PulseTraceOf(IDispatch* object)
{
    // An object without the interface gives a null pointer, which the typed overloads then handle
    // as a missing trace.
    return Query<ISinglePulseTrace>(object);
}

// Returns as many samples as it gets.
std::vector<float> Filter(const std::vector<float>& samples, double bandwidth, double samplingRate)
{
    if (samples.empty())
        RaiseError(E_INVALIDARG);
    // Starts as a copy of the input, so when no coefficients exist for this bandwidth and sampling
    // rate the samples come back unchanged and no error is raised.
    std::vector<float> out(samples);
    if (auto coefficients = dsp::SelectLowPassCoefficients(bandwidth, samplingRate))
        dsp::ApplyIirFilter(*coefficients, coefficients->gain, samples.data(), out.data(), static_cast<int>(samples.size()));
    return out;
}

} // namespace

HRESULT CSignalProcessingObj::GenerateDuveTrace(ISinglePulseTrace* trace, VARIANT_BOOL skipFilter)
{
    return methodFrame(this, IID_ISignalProcessing, [&] { GenerateInto(trace, skipFilter != 0, Step::Normalize); });
}

HRESULT CSignalProcessingObj::ComputeDuveTraceInForcedGainMode(ISinglePulseTrace* trace, EGainMode gainMode,
    VARIANT_BOOL skipFilter)
{
    // The gain is passed on only in this mode; the other generation calls leave it at the default
    // of 1.
    return methodFrame(this, IID_ISignalProcessing,
        [&] { GenerateInto(trace, skipFilter != 0, Step::ForcedGain, static_cast<int>(gainMode)); });
}

HRESULT CSignalProcessingObj::ComputeDuveTraceForceHighStitch(ISinglePulseTrace* trace, VARIANT_BOOL skipFilter)
{
    return methodFrame(this, IID_ISignalProcessing, [&] { GenerateInto(trace, skipFilter != 0, Step::ForceHighStitch); });
}

HRESULT CSignalProcessingObj::ComputeFilteredRmsNoise(ISinglePulseTrace* trace, EGainMode gainMode, double start,
    double end, double* normalizedRmsNoise, double* rawRmsNoise, double* normalizedZeroCorrected,
    double* rawZeroCorrected, double* rawZeroCorrectionOneAverage)
{
    return methodFrame(this, IID_ISignalProcessing, [&] {
        // All five pointers are checked before the costly work, and they are filled only after the
        // measure has succeeded.
        for (double* out : {normalizedRmsNoise, rawRmsNoise, normalizedZeroCorrected, rawZeroCorrected,
                 rawZeroCorrectionOneAverage})
            CheckOut(out);
        dsp::RmsNoiseResult result;
        MeasureNoise(trace, start, end, [&](dsp::CTraceGenerator& generator, double from, double to) {
            return generator.ComputeRmsNoise(gainMode, from, to, result);
        });
        *normalizedRmsNoise = result.normalizedRmsNoise;
        *rawRmsNoise = result.rawRmsNoise;
        *normalizedZeroCorrected = result.normalizedZeroCorrected;
        *rawZeroCorrected = result.rawZeroCorrected;
        *rawZeroCorrectionOneAverage = result.rawZeroCorrectionOneAverage;
    });
}

HRESULT CSignalProcessingObj::ComputeFiltered98PercentNoise(ISinglePulseTrace* trace, EGainMode gainMode, double start,
    double end, double* normalizedNoise, double* rawNoise)
{
    return methodFrame(this, IID_ISignalProcessing, [&] {
        CheckOut(normalizedNoise);
        CheckOut(rawNoise);
        // Locals take the generator's output, so a failed measure does not reach the caller's
        // variables.
        double normalized = 1.0, raw = 1.0;
        MeasureNoise(trace, start, end, [&](dsp::CTraceGenerator& generator, double from, double to) {
            return generator.Compute98PercentNoise(gainMode, from, to, normalized, raw);
        });
        *normalizedNoise = normalized;
        *rawNoise = raw;
    });
}

HRESULT CSignalProcessingObj::LowPassFilter(SAFEARRAY* samples, double bandwidth, double samplingRate, SAFEARRAY** value)
{
    return methodFrame(this, IID_ISignalProcessing, [&] {
        CheckOut(value);
        if (!samples)
            RaiseError(E_POINTER);
        SafeArrayValue input;
        // The filter works on a copy of the array, and the caller keeps ownership of the one
        // passed in.
        throwIfFailed(SafeArrayCopy(samples, input.put()), nullptr, IID_ISignalProcessing);
        // No value means that the array could not be read as floats; an array without elements
        // gets past this test and is turned away in Filter with the same E_INVALIDARG.
        auto values = input.toVector<float>();
        if (!values)
            RaiseError(E_INVALIDARG);
        const auto filtered = Filter(*values, bandwidth, samplingRate);
        *value = SafeArrayValue::fromSpan<float>(filtered).detach();
    });
}

HRESULT CSignalProcessingObj::ComputeCloneDuveTrace(ISinglePulseTrace* reference, ISinglePulseTrace* resulting)
{
    return methodFrame(this, IID_ISignalProcessing, [&] {
        if (!resulting)
            RaiseError(E_INVALIDARG);
        // Without a reference its record stays as constructed, and NormalizeToReference still gets
        // it.
        dsp::CTraceRecord referenceRecord, record;
        if (reference)
            ReadSinglePulseTrace(reference, referenceRecord);
        ReadSinglePulseTrace(resulting, record);
        dsp::CTraceGenerator generator(record);
        PrepareGenerator(resulting, generator);
        RaiseGeneratorResult(generator.Generate(false, Step::Normalize));
        // Comes after Generate, since it works on the generated result.
        generator.NormalizeToReference(referenceRecord);
        // With false the acquisitions written back carry no summed sample arrays, unlike those of
        // the other generating methods.
        WriteSinglePulseTrace(record, resulting, false);
    });
}

HRESULT CSignalProcessingObj::NormalizeInjectionDuveTrace(ISinglePulseTrace* resulting, double dB)
{
    return methodFrame(this, IID_ISignalProcessing, [&] {
        if (!resulting)
            RaiseError(E_INVALIDARG);
        dsp::CTraceRecord record;
        ReadSinglePulseTrace(resulting, record);
        dsp::CTraceGenerator generator(record);
        PrepareGenerator(resulting, generator);
        // Scales the acquisitions before generation, so that the rebuilt trace includes the change
        // of injection.
        generator.ScaleAcquisitions(dB);
        RaiseGeneratorResult(generator.Generate(false, Step::Normalize));
        WriteSinglePulseTrace(record, resulting, true);
    });
}

HRESULT CSignalProcessingObj::NormalizeInjectionAndStitchingGainsDuveTrace(ISinglePulseTrace* reference,
    ISinglePulseTrace* resulting, double dB)
{
    return methodFrame(this, IID_ISignalProcessing, [&] {
        if (!resulting)
            RaiseError(E_INVALIDARG);
        dsp::CTraceRecord referenceRecord, record;
        if (reference)
            ReadSinglePulseTrace(reference, referenceRecord);
        ReadSinglePulseTrace(resulting, record);
        dsp::CTraceGenerator generator(record);
        PrepareGenerator(resulting, generator);
        // The level change enters through the normalization exponent here, where
        // NormalizeInjectionDuveTrace scales the acquisitions. It has to come before Generate, and
        // the match to the reference after it.
        generator.AddNormalizationExponent(dB);
        RaiseGeneratorResult(generator.Generate(false, Step::Normalize));
        generator.NormalizeToReference(referenceRecord);
        WriteSinglePulseTrace(record, resulting, true);
    });
}

HRESULT CSignalProcessingObj::GenerateDuveTrace(IDispatch* trace, VARIANT_BOOL skipFilter)
{
    // The temporary smart pointer lives until the full expression ends, so the trace is held for
    // the whole forwarded call.
    return GenerateDuveTrace(PulseTraceOf(trace).get(), skipFilter);
}

HRESULT CSignalProcessingObj::ComputeFilteredRmsNoise(IDispatch* trace, EGainMode gainMode, double start, double end,
    double* a, double* b, double* c, double* d, double* e)
{
    return ComputeFilteredRmsNoise(PulseTraceOf(trace).get(), gainMode, start, end, a, b, c, d, e);
}

HRESULT CSignalProcessingObj::ComputeFiltered98PercentNoise(IDispatch* trace, EGainMode gainMode, double start,
    double end, double* normalizedNoise, double* rawNoise)
{
    return ComputeFiltered98PercentNoise(PulseTraceOf(trace).get(), gainMode, start, end, normalizedNoise, rawNoise);
}

HRESULT CSignalProcessingObj::ComputeDuveTraceInForcedGainMode(IDispatch* trace, EGainMode gainMode,
    VARIANT_BOOL skipFilter)
{
    return ComputeDuveTraceInForcedGainMode(PulseTraceOf(trace).get(), gainMode, skipFilter);
}

// The samples as an array of floats, directly, by reference, or through a VARIANT reference.
HRESULT CSignalProcessingObj::LowPassFilter(VARIANT samples, double bandwidth, double samplingRate, VARIANT* value)
{
    return methodFrame(this, IID_ISignalProcessing, [&] {
        CheckOut(value);
        const VARIANT* v = &samples;
        // Follows one level of reference only. A null reference is not followed, fits neither
        // array type below and ends in E_INVALIDARG.
        if (v->vt == (VT_BYREF | VT_VARIANT) && v->pvarVal)
            v = v->pvarVal;
        SAFEARRAY* array = nullptr;
        // The type must match exactly: an array of doubles or of variants is refused, not
        // converted.
        if (v->vt == (VT_ARRAY | VT_R4))
            array = v->parray;
        else if (v->vt == (VT_BYREF | VT_ARRAY | VT_R4) && v->pparray)
            array = *v->pparray;
        else
            RaiseError(E_INVALIDARG);
        SAFEARRAY* result = nullptr;
        // A null array inside a matching VARIANT is caught by the typed overload, whose E_POINTER
        // is raised again here.
        throwIfFailed(LowPassFilter(array, bandwidth, samplingRate, &result), static_cast<ISignalProcessing*>(this));
        // The output is touched only after success. VariantInit does not free earlier contents,
        // and from here on the caller owns the array through the VARIANT.
        VariantInit(value);
        value->vt = VT_ARRAY | VT_R4;
        value->parray = result;
    });
}

HRESULT CSignalProcessingObj::ComputeDuveTraceForceHighStitch(IDispatch* trace, VARIANT_BOOL skipFilter)
{
    return ComputeDuveTraceForceHighStitch(PulseTraceOf(trace).get(), skipFilter);
}

HRESULT CSignalProcessingObj::ComputeCloneDuveTrace(IDispatch* reference, IDispatch* resulting)
{
    // A reference object that is not a single-pulse trace becomes null and counts as no reference,
    // whereas the same for the resulting trace gives E_INVALIDARG.
    return ComputeCloneDuveTrace(PulseTraceOf(reference).get(), PulseTraceOf(resulting).get());
}

HRESULT CSignalProcessingObj::NormalizeInjectionDuveTrace(IDispatch* resulting, double dB)
{
    return NormalizeInjectionDuveTrace(PulseTraceOf(resulting).get(), dB);
}

HRESULT CSignalProcessingObj::NormalizeInjectionAndStitchingGainsDuveTrace(IDispatch* reference, IDispatch* resulting,
    double dB)
{
    return NormalizeInjectionAndStitchingGainsDuveTrace(PulseTraceOf(reference).get(), PulseTraceOf(resulting).get(), dB);
}

} // namespace event_solver
