/*
 * Implements the parts of a COM record that need more than a plain field read or write: three
 * float sample arrays, values computed from stored fields, and the loading and saving of those
 * arrays. Array calls find their FloatArray by field index through arrayOf, do their work inside
 * methodFrame, and end a successful write with changed(). Computed getters read the fields anew on
 * each call and store nothing. The stream form and the bag form of an array differ, so each has
 * its own read and write pair.
 */
#include "model/TraceStore/AcquisitionData.h"

#include "model/TraceStore/ArrayElements.h"
#include "platform/com/VariantValue.h"
#include "platform/persistence/BinaryBlock.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace trace_store {

// ---------------------------------------------------------------- accessors

HRESULT AcquisitionData::putPositive(size_t field, LONG value)
{
    // Zero is refused as well, since the fields set this way are divisors in normalizationFactor.
    // A refused value leaves the old one in place.
    if (value <= 0)
        return reportError(kIid, E_INVALIDARG);
    return putInt32(field, value);
}

FloatArray* AcquisitionData::arrayOf(size_t field)
{
    // Callers dereference the result without a test, so pass only these three fields. A further
    // array field needs a case here and a slot in m_arrays.
    switch (field) {
    case kSummedOffsetSamples:
        return &m_arrays[0];
    case kSummedSamples:
        return &m_arrays[1];
    case kSummedAddedEPForRepRateAnalysisSamples:
        return &m_arrays[2];
    default:
        return nullptr;
    }
}

HRESULT AcquisitionData::getArray(REFIID iid, size_t field, SAFEARRAY** out)
{
    return methodFrame(this, iid, [&] {
        if (!out)
            throwError(E_POINTER);
        ThrowIfFailed(arrayOf(field)->copy(out));
    });
}

HRESULT AcquisitionData::putArray(REFIID iid, size_t field, SAFEARRAY* array)
{
    return methodFrame(this, iid, [&] {
        if (HRESULT hr = arrayOf(field)->put(array); hr == E_INVALIDARG)
            throwError(E_INVALIDARG);
        else
            ThrowIfFailed(hr);
        // Reached only when put succeeded, so a rejected array does not mark the record as
        // changed.
        changed();
    });
}

// Never a null array: an empty single-precision array stands for none.
HRESULT AcquisitionData::getArrayVariant(size_t field, VARIANT* out)
{
    return methodFrame(this, IID__IAcquisitionData, [&] {
        if (!out)
            throwError(E_POINTER);
        SAFEARRAY* array = nullptr;
        ThrowIfFailed(arrayOf(field)->copy(&array));
        // copy can succeed and still leave array null; a zero-length VT_R4 vector then takes its
        // place, so a client can ask for its bounds.
        if (!array)
            array = SafeArrayCreateVector(VT_R4, 0, 0);
        if (!array)
            throwError(E_OUTOFMEMORY);
        *out = Variant(array).detach();
    });
}

HRESULT AcquisitionData::putArrayVariant(size_t field, const VARIANT& value)
{
    // The type must match exactly: a VT_BYREF array is refused, and so is an array of VARIANT,
    // which belongs in putScriptArray.
    if (value.vt != (VT_ARRAY | VT_R4))
        return reportError(IID__IAcquisitionData, E_INVALIDARG);
    return putArray(IID__IAcquisitionData, field, value.parray);
}

HRESULT AcquisitionData::getScriptArray(size_t field, VARIANT* out)
{
    return methodFrame(this, IID__IAcquisitionData, [&] {
        if (!out)
            throwError(E_POINTER);
        const auto values = arrayOf(field)->values();
        SAFEARRAY* array = SafeArrayCreateVector(VT_VARIANT, 0, static_cast<ULONG>(values.size()));
        if (!array)
            throwError(E_OUTOFMEMORY);
        void* data = nullptr;
        if (!values.empty() && SUCCEEDED(SafeArrayAccessData(array, &data))) {
            auto* elements = static_cast<VARIANT*>(data);
            // detach hands each VARIANT over to the array, so the temporary's destructor does not
            // clear what the array now owns.
            for (size_t i = 0; i < values.size(); ++i)
                elements[i] = Variant::fromFloat(values[i]).detach();
            SafeArrayUnaccessData(array);
        }
        *out = Variant(array).detach();
    });
}

// Each element goes through the standard conversion; one that fails leaves the held array.
HRESULT AcquisitionData::putScriptArray(size_t field, const VARIANT& value)
{
    return methodFrame(this, IID__IAcquisitionData, [&] {
        // An array that holds anything but VARIANTs would be read past its end.
        SAFEARRAY* source = value.parray;
        if (value.vt != (VT_ARRAY | VT_VARIANT) || !holdsElements(source, VT_VARIANT, sizeof(VARIANT)))
            throwError(E_INVALIDARG);
        // The check above has to come first, because source is dereferenced here.
        std::vector<float> values(source->rgsabound[0].cElements);
        if (!values.empty()) {
            void* data = nullptr;
            ThrowIfFailed(SafeArrayAccessData(source, &data));
            const auto* elements = static_cast<const VARIANT*>(data);
            HRESULT hr = S_OK;
            // Stops at the first failure. With the elements 3 and "abc", 3 becomes 3.0f, then the
            // text fails to convert and nothing is stored. A VT_R4 owns no memory, so single needs
            // no VariantClear.
            for (size_t i = 0; i < values.size() && SUCCEEDED(hr); ++i) {
                VARIANT single{};
                hr = VariantChangeType(&single, &elements[i], 0, VT_R4);
                values[i] = single.fltVal;
            }
            // Unlocks before hr can throw; otherwise the caller's array would stay locked.
            SafeArrayUnaccessData(source);
            ThrowIfFailed(hr);
        }
        SAFEARRAY* array = SafeArrayCreateVector(VT_R4, 0, static_cast<ULONG>(values.size()));
        if (!array)
            throwError(E_OUTOFMEMORY);
        void* data = nullptr;
        if (!values.empty() && SUCCEEDED(SafeArrayAccessData(array, &data))) {
            std::memcpy(data, values.data(), values.size() * sizeof(float));
            SafeArrayUnaccessData(array);
        }
        const HRESULT hr = arrayOf(field)->put(array);
        // Destroyed before hr is tested, so a failed put does not leak the temporary array.
        SafeArrayDestroy(array);
        ThrowIfFailed(hr);
        changed();
    });
}

// ---------------------------------------------------------------- computed values

template <class Compute>
HRESULT AcquisitionData::computed(double* out, Compute&& compute)
{
    return methodFrame(this, kIid, [&] {
        if (!out)
            throwError(E_POINTER);
        *out = compute();
    });
}

double AcquisitionData::normalizationExponentOverBase()
{
    // An exponent of 20 with 16 base bits gives 4, a scale of 2^4 = 16. A NaN exponent makes the
    // result NaN.
    return fields().number(kNormalizationExponent) - static_cast<double>(fields().int32(kBaseSumBits));
}

double AcquisitionData::normalizationFactor()
{
    const LONG averages = fields().int32(kNumberOfAverages);
    const LONG decimation = fields().int32(kNumberOfAddedSamplesDecimation);
    if (averages <= 0 || decimation <= 0)
        return 0.0;
    // A difference of 4, 4 averages, decimation 2 and gain 1.0 give 16 / 4 / 2 * 1.0 = 2. pow
    // returns a double, so neither division truncates.
    return std::pow(2.0, normalizationExponentOverBase()) / averages / decimation
        * fields().number(kNormalizationGainAppliedForStitch);
}

// Neither the averages nor the decimation count divide here, unlike the normalisation factor.
double AcquisitionData::levelOf(double linear)
{
    const double gain = fields().number(kNormalizationGainAppliedForStitch);
    // A difference of 4, gain 1.0 and linear 6.25 give 5 * log10(100) = 10. A linear value of zero
    // gives minus infinity.
    return 5.0 * std::log10(std::pow(2.0, normalizationExponentOverBase()) * gain * linear);
}

HRESULT AcquisitionData::get_DeltaT(double* value)
{
    return computed(value, [&] {
        // The phase count is set without a positive check, so zero is caught here. Decimation 4, a
        // period of 1e-8 and 2 phases give 2e-8.
        const LONG phases = fields().int32(kNumberOfPhases);
        if (phases == 0)
            return 0.0;
        return fields().int32(kNumberOfAddedSamplesDecimation) * fields().number(kBaseClockPeriod) / phases;
    });
}

HRESULT AcquisitionData::get_NormalizationFactor(double* value)
{
    return computed(value, [&] { return normalizationFactor(); });
}

HRESULT AcquisitionData::get_SaturationLevel(double* value)
{
    return computed(value, [&] { return levelOf(fields().number(kSaturationLevelLinear)); });
}

HRESULT AcquisitionData::get_ExpectedInjection(double* value)
{
    return computed(value, [&] { return levelOf(fields().number(kExpectedInjectionLinear)); });
}

HRESULT AcquisitionData::get_UnfilteredRmsNoise(double* value)
{
    return computed(value, [&] {
        // Factor 2 and raw noise 0.05 give 5 * log10(0.1) = -5. When the factor is 0.0 and the raw
        // noise is finite, the level is minus infinity.
        return 5.0 * std::log10(normalizationFactor() * fields().number(kUnfilteredRawDataRmsNoise));
    });
}

HRESULT AcquisitionData::get_HighBandwidthFilteredRmsNoise(double* value)
{
    return computed(value, [&] {
        return 5.0 * std::log10(normalizationFactor() * fields().number(kHighBandwidthFilteredRawDataRmsNoise));
    });
}

HRESULT AcquisitionData::get_LowBandwidthFilteredRmsNoise(double* value)
{
    return computed(value, [&] {
        return 5.0 * std::log10(normalizationFactor() * fields().number(kLowBandwidthFilteredRawDataRmsNoise));
    });
}

// ---------------------------------------------------------------- persistence

void AcquisitionData::loadStream(StreamReader& in, DWORD version)
{
    // The base class reads the rows first, so the reset below has the last word.
    DataObject::loadStream(in, version);
    // A version-1 image has no recovery times: the record is left without any.
    if (version < 2)
        fields().child(kMinimumRecoveryTimeList) = nullptr;
}

void AcquisitionData::loadRow(StreamReader& in, size_t field)
{
    FloatArray& array = *arrayOf(field);
    const auto count = in.read<DWORD>();
    // Widened to 64 bits before multiplying: a count of 0x40000000 gives 0x100000000, which would
    // wrap to 0 in 32 bits.
    const ULONGLONG size = ULONGLONG{count} * sizeof(float);
    // Comes before the buffers are allocated, so a count that the stream cannot back is refused
    // before memory is asked for.
    in.requireAvailable(size);
    if (count == 0) {
        array.clear();
        return;
    }
    // readBytes takes a 32-bit length, and the cast below would cut a larger size.
    if (size > 0xFFFFFFFFull)
        throwError(E_OUTOFMEMORY);
    const std::vector<BYTE> bytes = in.readBytes(static_cast<ULONG>(size));
    std::vector<float> values(count);
    std::memcpy(values.data(), bytes.data(), bytes.size());
    array.assign(std::move(values));
}

void AcquisitionData::saveRow(StreamWriter& out, size_t field)
{
    const auto values = arrayOf(field)->values();
    // Written even when it is zero, since loadRow always reads a count. Three samples take 4 + 12
    // bytes.
    out.write(static_cast<DWORD>(values.size()));
    if (!values.empty())
        out.write(values.data(), static_cast<ULONG>(values.size_bytes()));
}

Variant AcquisitionData::bagValueOfRow(size_t field)
{
    const auto values = arrayOf(field)->values();
    SAFEARRAY* bytes = SafeArrayCreateVector(VT_UI1, 0, static_cast<ULONG>(values.size_bytes()));
    if (!bytes)
        ThrowError(E_OUTOFMEMORY);
    void* data = nullptr;
    if (!values.empty() && SUCCEEDED(SafeArrayAccessData(bytes, &data))) {
        std::memcpy(data, values.data(), values.size_bytes());
        SafeArrayUnaccessData(bytes);
    }
    // No count is stored beside the bytes, as their length gives it: 12 bytes for three samples.
    return Variant(bytes);
}

// Four bytes per sample, little-endian; leftover bytes are ignored. An empty byte array leaves
// an empty array held, not none.
void AcquisitionData::takeBagValueOfRow(size_t field, Variant& value)
{
    SAFEARRAY* bytes = value.arrayValue();
    if (!bytes || !persistence::BinaryBlock::accepts(bytes))
        ThrowError(E_INVALIDARG);
    // Ten bytes make two samples. The copy is sized from values, so the last two bytes are not
    // read.
    std::vector<float> values(bytes->rgsabound[0].cElements / sizeof(float));
    if (!values.empty()) {
        void* data = nullptr;
        ThrowIfFailed(SafeArrayAccessData(bytes, &data));
        std::memcpy(values.data(), data, values.size() * sizeof(float));
        SafeArrayUnaccessData(bytes);
    }
    // Unlike the property setters, this and loadRow store the samples without calling changed().
    arrayOf(field)->assign(std::move(values));
}

} // namespace trace_store
