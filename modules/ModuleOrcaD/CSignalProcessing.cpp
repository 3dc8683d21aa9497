/*
 * Implements rebuilding, noise measurement and low-pass filtering for traces passed in by COM
 * clients. A rebuild goes through Rebuild: Prepare reads the trace object into a local CTraceData,
 * validates it and readies a local generator, a callback composes the result, and the data is
 * written back to the same object. The noise measures share noiseBetween, which turns distances in
 * metres into times with the trace's first fibre section. Late-bound overloads only convert their
 * arguments and forward to the typed ones. Checks signal failure by throwing, so they run inside a
 * frame body, which yields the HRESULT.
 */
#include "modules/ModuleOrcaD/CSignalProcessing.h"

#include "platform/physics/Units.h"
#include "modules/ModuleOrcaD/MemberSupport.h"
#include "modules/ModuleOrcaD/ObjectCalls.h"
#include "modules/ModuleOrcaD/ResultTrace.h"
#include "modules/ModuleOrcaD/engine/CSafeVector.h"
#include "modules/ModuleOrcaD/engine/RecordPositions.h"
#include "modules/ModuleOrcaD/tracegen/CTraceGenerator.h"
#include "modules/ModuleOrcaD/tracegen/TraceFilter.h"

#include <cmath>
#include <optional>

namespace module_orcad {

namespace {

// Stored gain modes are accepted from 0 to 2.
constexpr LONG kGainModes = 3;
constexpr LONG kSumBits = 32;

// Attenuations stay per metre here, as read from the section; applySection converts them to per
// second with SecondsPerMetre.
struct FiberSection {
    double SecondsPerMetre = 0.0;
    double Typical = 0.0;
    double Maximum = 0.0;
    double Minimum = 0.0;
};

bool finite(double value)
{
    // Rejects NaN and both infinities. A plain "> 0.0" test would let positive infinity through,
    // so the checks below pair the two.
    return std::isfinite(value);
}

void require(bool condition)
{
    if (!condition)
        ThrowError(E_INVALIDARG);
}

void validateRecord(const CAcquisitionData& record)
{
    // The order matters: the counts and the clock period are proved positive before SampleSpacing
    // is computed from the record and used as a divisor.
    require(record.GainMode >= 0 && record.GainMode < kGainModes);
    require(record.NumberOfPhases >= 1 && record.NumberOfAddedSamplesDecimation >= 1 && record.NumberOfAverages >= 1);
    require(record.BaseSumBits >= 0 && record.BaseSumBits < kSumBits);
    require(finite(record.BaseClockPeriod) && record.BaseClockPeriod > 0.0);
    require(finite(record.RangeStart) && finite(record.RangeEnd) && record.RangeEnd > record.RangeStart);
    require(finite(record.TimeToOutputConnector) && finite(record.PulseSamplingDelay));
    // The rebuild reads the record over its whole range, one sample per spacing.
    const double span = (record.RangeEnd - record.RangeStart) / SampleSpacing(record);
    // The bound is strict because the sample at the end of the range is read too. A range of 10000
    // spacings needs at least 10001 samples, while one of 9.5 spacings needs 10, with indexes 0 to
    // 9. The finite test catches a quotient that overflowed.
    require(finite(span) && !record.SummedSamples.empty() && span < static_cast<double>(record.SummedSamples.size()));
    // There must be at least one offset sample for each phase.
    require(!record.SummedOffsetSamples.empty()
        && record.SummedOffsetSamples.size() >= static_cast<size_t>(record.NumberOfPhases));
    // The start is tested for being negative and then against the end, so the end cannot be
    // negative when it is cast to size_t. The end may equal the sample count, and equal bounds
    // pass: with 100 offset samples, 90 to 100 is accepted and 90 to 101 is refused.
    require(record.ExcludedOffsetZoneStart >= 0 && record.ExcludedOffsetZoneStart <= record.ExcludedOffsetZoneEnd
        && static_cast<size_t>(record.ExcludedOffsetZoneEnd) <= record.SummedOffsetSamples.size());
}

// The first fibre section of the trace; none when it carries no sections, E_POINTER without a list.
std::optional<FiberSection> firstSection(ISinglePulseTrace* trace, bool required)
{
    // With required set, this either returns a section or throws, so the caller may dereference
    // the result directly. Without it, a missing or empty list is a normal outcome and gives
    // nullopt.
    ComPtr<IPhysicalFiberSectionCharacteristicsCollection> sections;
    call(trace, &ITrace::get_PhysicalFiberCharacteristics, sections.put());
    if (!sections) {
        if (required)
            ThrowError(E_POINTER);
        return std::nullopt;
    }
    // The count is consulted only in the optional case. A required section goes straight to item
    // 0, and an empty list is left for that call to report.
    if (!required && countOf(sections.get()) < 1)
        return std::nullopt;
    ComPtr<IPhysicalFiberSectionCharacteristics> section;
    call(sections.get(), &IPhysicalFiberSectionCharacteristicsCollection::get_Item, LONG(0), section.put());
    if (!section)
        ThrowError(E_POINTER);
    double ior = 0.0, helix = 0.0;
    FiberSection result;
    call(section.get(), &IPhysicalFiberSectionCharacteristics::get_Ior, &ior);
    call(section.get(), &IPhysicalFiberSectionCharacteristics::get_HelixFactor, &helix);
    call(section.get(), &IPhysicalFiberSectionCharacteristics::get_TypicalFiberAttenuation, &result.Typical);
    call(section.get(), &IPhysicalFiberSectionCharacteristics::get_MaximumFiberAttenuation, &result.Maximum);
    call(section.get(), &IPhysicalFiberSectionCharacteristics::get_MinimumFiberAttenuation, &result.Minimum);
    result.SecondsPerMetre = physics::secondsPerMetre(ior, helix);
    // The value is later a divisor in applySection and a factor in noiseBetween, so zero, negative
    // and non-finite results are stopped here.
    require(finite(result.SecondsPerMetre) && result.SecondsPerMetre > 0.0);
    return result;
}

void applySection(const FiberSection& section, CTraceGenerator& generator)
{
    // The generator works along time, not distance. Dividing a loss per metre by seconds per metre
    // gives a loss per second: 0.0002 at 5e-9 s/m becomes 40000.
    const double k = section.SecondsPerMetre;
    generator.SetFiberAttenuation(section.Typical / k, section.Maximum / k, section.Minimum / k);
}

// The trace face of a late-bound argument: none when the object is no trace, so the member refuses it.
HRESULT traceOf(IDispatch* object, ComPtr<ISinglePulseTrace>& trace)
{
    // A null object is not an error at this point: the pointer stays empty and the typed overload
    // decides what to return.
    if (!object)
        return S_OK;
    const HRESULT hr = object->QueryInterface(uuidof<ISinglePulseTrace>(), trace.putVoid());
    // Only E_NOINTERFACE is turned into success with an empty pointer. Any other QueryInterface
    // failure reaches the client unchanged.
    return hr == E_NOINTERFACE ? S_OK : hr;
}

// The float array a variant holds by value or by reference, also behind a variant reference.
SAFEARRAY* floatArrayOf(const VARIANT& value)
{
    // Follows the reference and examines the variant behind it; a null reference gives no array.
    if (value.vt == (VT_BYREF | VT_VARIANT))
        return value.pvarVal ? floatArrayOf(*value.pvarVal) : nullptr;
    // The type must match exactly. An array of doubles or of variants is not converted and ends in
    // the final nullptr.
    if (value.vt == (VT_ARRAY | VT_R4))
        return value.parray;
    if (value.vt == (VT_BYREF | VT_ARRAY | VT_R4))
        return value.pparray ? *value.pparray : nullptr;
    return nullptr;
}

} // namespace

void ValidateStoredTrace(const CTraceData& traceData)
{
    // The scale factor belongs to the whole trace, so it is checked once, before the records.
    require(finite(traceData.ScaleFactor) && traceData.ScaleFactor > 0.0);
    for (size_t i = 0; i < traceData.AcquisitionDataCount(); ++i)
        validateRecord(traceData.AcquisitionData(i));
}

namespace {

// A noise measure of a stored trace between two distances (metres), taken by a generator set to
// the trace's first section, over the times the distances give.
template <class Measure>
auto noiseBetween(ISinglePulseTrace* trace, double start, double end, Measure measure)
{
    // Dereferencing is valid because a required section is never returned as nullopt.
    const FiberSection section = *firstSection(trace, true);
    // Equal distances are refused, and so is NaN in either one, since the comparison is then
    // false.
    require(end > start);
    CTraceData traceData;
    ReadTraceObject(trace, traceData);
    ValidateStoredTrace(traceData);
    CTraceGenerator generator;
    applySection(section, generator);
    // Distances become times here: 1000 m at 5e-9 s/m is 5 microseconds. The measure callbacks
    // therefore receive seconds, not metres.
    return measure(generator, traceData, start * section.SecondsPerMetre, end * section.SecondsPerMetre);
}

} // namespace

const ErrorSource& CSignalProcessing::errorSource()
{
    // Built once, on the first call, and shared by all instances, so the returned reference stays
    // valid after the call.
    static const ErrorSource source{CLSID_SignalProcessing, &messageTable()};
    return source;
}

void CSignalProcessing::Prepare(ISinglePulseTrace* trace, CTraceData& traceData, CTraceGenerator& generator,
    bool skipFilter)
{
    // Validation must directly follow the read, since everything after it relies on the checked
    // counts, ranges and array sizes.
    ReadTraceObject(trace, traceData);
    ValidateStoredTrace(traceData);
    for (size_t i = 0; i < traceData.AcquisitionDataCount(); ++i) {
        CAcquisitionData& record = traceData.AcquisitionData(i);
        // Each record starts again with its full range in use and an empty stitch window, so
        // values stored in the trace by earlier work do not influence this rebuild.
        record.UsedPortionStart = record.RangeStart;
        record.UsedPortionEnd = record.RangeEnd;
        record.StitchComputationStart = record.StitchComputationEnd = 0.0;
        // The sampling delay is passed on only when the connector time does not exceed it. A
        // connector time of 30 ns with a delay of 50 ns gives 50 ns; 80 ns with the same delay
        // gives 0.
        generator.SetOutputConnectorTime(
            record.TimeToOutputConnector <= record.PulseSamplingDelay ? record.PulseSamplingDelay : 0.0);
    }
    // A trace without fibre sections can still be rebuilt; the generator then keeps its own
    // attenuation settings and the raised threshold is not requested.
    if (const auto section = firstSection(trace, false)) {
        applySection(*section, generator);
        generator.SetRaisedThreshold(true);
    }
    // This is a second pass because the generator must have its connector time and attenuations
    // before any record is prepared.
    for (size_t i = 0; i < traceData.AcquisitionDataCount(); ++i) {
        const CAcquisitionData& record = traceData.AcquisitionData(i);
        // Keep this order within a record. CorrectPhaseOffsets and ComputeTailingCorrection are
        // not given the record, so they depend on the PrepareRecord call made just before them.
        generator.PrepareRecord(record, traceData, skipFilter);
        generator.CorrectPhaseOffsets(traceData);
        generator.FindStitchPositions(record, traceData);
        if (record.TailingCorrection)
            generator.ComputeTailingCorrection(traceData);
    }
}

template <class Compose>
HRESULT CSignalProcessing::Rebuild(REFIID iid, ISinglePulseTrace* trace, VARIANT_BOOL skipFilter, Compose&& compose)
{
    // A null trace is refused before the frame is entered. Late-bound callers whose object is no
    // trace end up here as well.
    if (!trace)
        return E_INVALIDARG;
    // Data and generator are local to the call. The trace object is written only after compose has
    // returned, so a failure while reading, checking or composing leaves it unwritten.
    return frame(iid, [&] {
        CTraceData traceData;
        CTraceGenerator generator;
        // Any non-zero value counts as true, not just VARIANT_TRUE, which is -1.
        Prepare(trace, traceData, generator, skipFilter != 0);
        compose(generator, traceData);
        WriteTraceObject(traceData, trace, true);
    });
}

HRESULT CSignalProcessing::GenerateDuveTrace(ISinglePulseTrace* trace, VARIANT_BOOL skipFilter)
{
    return Rebuild(uuidof<ISignalProcessing>(), trace, skipFilter,
        [](CTraceGenerator& generator, CTraceData& traceData) { generator.ComposeTrace(traceData); });
}

HRESULT CSignalProcessing::ComputeDuveTraceInForcedGainMode(ISinglePulseTrace* trace, EGainMode gainMode,
    VARIANT_BOOL skipFilter)
{
    // Capturing gainMode by reference is fine because compose runs before Rebuild returns.
    return Rebuild(uuidof<ISignalProcessing>(), trace, skipFilter, [&](CTraceGenerator& generator, CTraceData& data) {
        generator.ComposeInForcedGainMode(gainMode, data);
    });
}

HRESULT CSignalProcessing::ComputeDuveTraceForceHighStitch(ISinglePulseTrace* trace, VARIANT_BOOL skipFilter)
{
    return Rebuild(uuidof<ISignalProcessing2>(), trace, skipFilter,
        [](CTraceGenerator& generator, CTraceData& traceData) { generator.ComposeWithForcedHighStitch(traceData); });
}

HRESULT CSignalProcessing::ComputeCloneDuveTrace(ISinglePulseTrace* referenceTrace, ISinglePulseTrace* resultingTrace)
{
    if (!referenceTrace || !resultingTrace)
        return E_INVALIDARG;
    return frame(uuidof<ISignalProcessing2>(), [&] {
        // The reference is read and validated first, so a bad one is refused before the resulting
        // trace is read. It is not prepared or written back.
        CTraceData reference;
        ReadTraceObject(referenceTrace, reference);
        ValidateStoredTrace(reference);
        CTraceData traceData;
        CTraceGenerator generator;
        // The resulting trace gets an ordinary rebuild with filtering on, and only then is the
        // clone composed from it and the reference. ComposeCloneTrace therefore has to come after
        // ComposeTrace.
        Prepare(resultingTrace, traceData, generator, false);
        generator.ComposeTrace(traceData);
        generator.ComposeCloneTrace(reference, traceData);
        WriteTraceObject(traceData, resultingTrace, false);
    });
}

HRESULT CSignalProcessing::NormalizeInjectionDuveTrace(ISinglePulseTrace* resultingTrace, double addToInjection)
{
    if (!resultingTrace)
        return E_INVALIDARG;
    return frame(uuidof<ISignalProcessing2>(), [&] {
        // Works on the trace as it was read: there is no Prepare and no compose step before the
        // normalisation.
        CTraceData traceData;
        ReadTraceObject(resultingTrace, traceData);
        CTraceGenerator generator;
        generator.NormalizeInjection(traceData, addToInjection);
        WriteTraceObject(traceData, resultingTrace, true);
    });
}

HRESULT CSignalProcessing::ComputeFilteredRmsNoise(ISinglePulseTrace* trace, EGainMode gainMode, double start,
    double end, double* normalizedRmsNoise, double* rawRmsNoise, double* normalizedZeroCorrected,
    double* rawZeroCorrected, double* rawZeroCorrectionOneAverage)
{
    // Output pointers are tested before the trace, so a call with both missing gets E_POINTER
    // rather than E_INVALIDARG.
    if (!normalizedRmsNoise || !rawRmsNoise || !normalizedZeroCorrected || !rawZeroCorrected
        || !rawZeroCorrectionOneAverage)
        return E_POINTER;
    if (!trace)
        return E_INVALIDARG;
    return frame(uuidof<ISignalProcessing>(), [&] {
        // The outputs are assigned together after the measurement succeeds; if it throws, the
        // caller's variables keep their old values.
        const FilteredRmsNoise noise = noiseBetween(trace, start, end,
            [&](CTraceGenerator& generator, CTraceData& traceData, double from, double to) {
                return generator.ComputeFilteredRmsNoise(traceData, gainMode, from, to);
            });
        *normalizedRmsNoise = noise.NormalizedRmsNoise;
        *rawRmsNoise = noise.RawRmsNoise;
        *normalizedZeroCorrected = noise.NormalizedRMSNoiseZeroCorrectedDbDuve;
        *rawZeroCorrected = noise.RawRMSNoiseZeroCorrectedDbDuve;
        *rawZeroCorrectionOneAverage = noise.RawZeroCorrectionOneAverage;
    });
}

HRESULT CSignalProcessing::ComputeFiltered98PercentNoise(ISinglePulseTrace* trace, EGainMode gainMode, double start,
    double end, double* normalizedNoise, double* rawNoise)
{
    // Same precedence as in ComputeFilteredRmsNoise: missing outputs first, then the trace.
    if (!normalizedNoise || !rawNoise)
        return E_POINTER;
    if (!trace)
        return E_INVALIDARG;
    return frame(uuidof<ISignalProcessing>(), [&] {
        const Filtered98PercentNoise noise = noiseBetween(trace, start, end,
            [&](CTraceGenerator& generator, CTraceData& traceData, double from, double to) {
                return generator.ComputeFiltered98PercentNoise(traceData, gainMode, from, to);
            });
        *normalizedNoise = noise.NormalizedNoise;
        *rawNoise = noise.RawNoise;
    });
}

HRESULT CSignalProcessing::LowPassFilter(SAFEARRAY* samples, double bandwidth, double samplingRate, SAFEARRAY** pVal)
{
    if (!samples || !pVal)
        return E_POINTER;
    *pVal = nullptr;
    return frame(uuidof<ISignalProcessing>(), [&] {
        CSafeVector<float> input;
        input.Attach(samples, true, true);
        // An empty array is refused with E_INVALIDARG instead of giving an empty result.
        require(input.GetCount() > 0);
        // The samples are copied, so the filter writes to a separate buffer and the client's array
        // is not overwritten. The output has as many samples as the input.
        const std::vector<float> values(input.Data(), input.Data() + input.GetCount());
        std::vector<float> filtered(values.size());
        // Without a set for that ratio the samples pass unfiltered, as the trace generator does.
        if (const auto coefficients = SelectCoefficients(bandwidth, samplingRate))
            FilterInto(*coefficients, 1.0, values, filtered);
        else
            ScaleInto(1.0, values, filtered);
        // The caller's pointer was cleared on entry and is set only by the last step, so a failure
        // before that leaves it null.
        CSafeVector<float> result;
        result.Assign(filtered.data(), static_cast<ULONG>(filtered.size()));
        *pVal = result.Detach();
    });
}

// ---------------------------------------------------------------- late-bound members

HRESULT CSignalProcessing::GenerateDuveTrace(IDispatch* trace, VARIANT_BOOL skipFilter)
{
    ComPtr<ISinglePulseTrace> single;
    if (HRESULT hr = traceOf(trace, single); FAILED(hr))
        return hr;
    // The pointer type selects the typed overload. An empty pointer, from a null object or one
    // that is no trace, comes back as E_INVALIDARG.
    return GenerateDuveTrace(single.get(), skipFilter);
}

HRESULT CSignalProcessing::ComputeFilteredRmsNoise(IDispatch* trace, EGainMode gainMode, double start, double end,
    double* normalizedRmsNoise, double* rawRmsNoise, double* normalizedZeroCorrected, double* rawZeroCorrected,
    double* rawZeroCorrectionOneAverage)
{
    ComPtr<ISinglePulseTrace> single;
    if (HRESULT hr = traceOf(trace, single); FAILED(hr))
        return hr;
    // The typed overload still tests the outputs first, so a missing output wins over an object
    // that is no trace.
    return ComputeFilteredRmsNoise(single.get(), gainMode, start, end, normalizedRmsNoise, rawRmsNoise,
        normalizedZeroCorrected, rawZeroCorrected, rawZeroCorrectionOneAverage);
}

HRESULT CSignalProcessing::ComputeFiltered98PercentNoise(IDispatch* trace, EGainMode gainMode, double start,
    double end, double* normalizedNoise, double* rawNoise)
{
    ComPtr<ISinglePulseTrace> single;
    if (HRESULT hr = traceOf(trace, single); FAILED(hr))
        return hr;
    return ComputeFiltered98PercentNoise(single.get(), gainMode, start, end, normalizedNoise, rawNoise);
}

HRESULT CSignalProcessing::ComputeDuveTraceInForcedGainMode(IDispatch* trace, EGainMode gainMode,
    VARIANT_BOOL skipFilter)
{
    ComPtr<ISinglePulseTrace> single;
    if (HRESULT hr = traceOf(trace, single); FAILED(hr))
        return hr;
    return ComputeDuveTraceInForcedGainMode(single.get(), gainMode, skipFilter);
}

HRESULT CSignalProcessing::LowPassFilter(VARIANT samples, double bandwidth, double samplingRate, SAFEARRAY** pVal)
{
    // The array is borrowed from the variant, not copied; the typed overload makes its own copy of
    // the samples.
    SAFEARRAY* array = floatArrayOf(samples);
    if (!array)
        return E_INVALIDARG;
    return LowPassFilter(array, bandwidth, samplingRate, pVal);
}

HRESULT CSignalProcessing::ComputeDuveTraceForceHighStitch(IDispatch* trace, VARIANT_BOOL skipFilter)
{
    ComPtr<ISinglePulseTrace> single;
    if (HRESULT hr = traceOf(trace, single); FAILED(hr))
        return hr;
    return ComputeDuveTraceForceHighStitch(single.get(), skipFilter);
}

HRESULT CSignalProcessing::ComputeCloneDuveTrace(IDispatch* referenceTrace, IDispatch* resultingTrace)
{
    ComPtr<ISinglePulseTrace> reference;
    ComPtr<ISinglePulseTrace> resulting;
    // The reference is converted first, so its QueryInterface failure is the one reported when
    // both fail. If either object is merely no trace, the typed overload refuses the pair.
    if (HRESULT hr = traceOf(referenceTrace, reference); FAILED(hr))
        return hr;
    if (HRESULT hr = traceOf(resultingTrace, resulting); FAILED(hr))
        return hr;
    return ComputeCloneDuveTrace(reference.get(), resulting.get());
}

HRESULT CSignalProcessing::NormalizeInjectionDuveTrace(IDispatch* resultingTrace, double addToInjection)
{
    ComPtr<ISinglePulseTrace> single;
    if (HRESULT hr = traceOf(resultingTrace, single); FAILED(hr))
        return hr;
    return NormalizeInjectionDuveTrace(single.get(), addToInjection);
}

} // namespace module_orcad
