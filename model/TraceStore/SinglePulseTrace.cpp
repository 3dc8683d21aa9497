/*
 * Converts a trace's samples between the stored 16-bit values and the forms that callers and files
 * use. Levels in dB, raw values, script VARIANTs and both persistent forms all end in the one
 * array m_rawSamples. The script overloads check the VARIANT and hand over to the SAFEARRAY
 * methods, which do their work inside methodFrame. The loading steps also give the APD the
 * module's temperature when the input has none of its own.
 */
#include "model/TraceStore/SinglePulseTrace.h"

#include "model/TraceStore/ArrayElements.h"
#include "platform/com/VariantValue.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace trace_store {
namespace {

// Builds a one-dimensional array of doubles with lower bound 0.
SAFEARRAY* doubleArray(std::span<const double> values)
{
    SAFEARRAY* array = SafeArrayCreateVector(VT_R8, 0, static_cast<ULONG>(values.size()));
    // A zero-length vector is already complete, so a null result stands for a failure and not for
    // empty input.
    if (!array || values.empty())
        return array;
    void* data = nullptr;
    if (FAILED(SafeArrayAccessData(array, &data))) {
        SafeArrayDestroy(array);
        return nullptr;
    }
    std::memcpy(data, values.data(), values.size() * sizeof(double));
    SafeArrayUnaccessData(array);
    return array;
}

} // namespace

USHORT SinglePulseTrace::rawFromLevel(double level, double scaleFactor)
{
    const double product = level * scaleFactor;
    // Written as a negated comparison so that NaN, for which the comparison is false, leaves here
    // together with zero and negative products.
    if (!(product > 0.0))
        return 0;
    if (product >= 65535.0)
        return 65535;
    // The fraction is dropped: 1.2345 dB at 1024 gives 1264.128 and is stored as 1264. At 1024 the
    // division in get_Samples is exact, so a level read there is stored again as the same raw
    // value.
    return static_cast<USHORT>(product);
}

// ---------------------------------------------------------------- samples

HRESULT SinglePulseTrace::get_Samples(SAFEARRAY** out)
{
    return methodFrame(this, IID_ISinglePulseTrace, [&] {
        if (!out)
            throwError(E_POINTER);
        *out = nullptr;
        const auto raw = m_rawSamples.values();
        // A trace without samples succeeds with the null pointer set above; the VARIANT overload
        // turns that into a zero-length array.
        if (raw.empty())
            return;
        const double scaleFactor = fields().number(kScaleFactor);
        std::vector<double> levels(raw.size());
        for (size_t i = 0; i < raw.size(); ++i)
            levels[i] = raw[i] / scaleFactor;
        *out = doubleArray(levels);
        if (!*out)
            throwError(E_OUTOFMEMORY);
    });
}

HRESULT SinglePulseTrace::put_Samples(SAFEARRAY* array)
{
    return methodFrame(this, IID_ISinglePulseTrace, [&] {
        // A null array is accepted and empties the trace; another one must hold doubles.
        if (array && !holdsElements(array, VT_R8, sizeof(double)))
            throwError(E_INVALIDARG);
        std::vector<double> levels;
        if (array)
            ThrowIfFailed(readElements(array, levels));
        // The input has been checked and copied by now, so an unsuitable array leaves the stored
        // samples as they were.
        ThrowIfFailed(m_rawSamples.resize(static_cast<ULONG>(levels.size())));
        const double scaleFactor = fields().number(kScaleFactor);
        // Taken after the resize, so that the span covers the new length.
        auto raw = m_rawSamples.values();
        for (size_t i = 0; i < levels.size(); ++i)
            raw[i] = rawFromLevel(levels[i], scaleFactor);
        // Reached only when no step above has thrown, so a refused put does not count as a change.
        changed();
    });
}

HRESULT SinglePulseTrace::get_NumberOfSamples(LONG* out)
{
    return methodFrame(this, IID_ISinglePulseTrace, [&] {
        if (!out)
            throwError(E_POINTER);
        *out = static_cast<LONG>(m_rawSamples.count());
    });
}

HRESULT SinglePulseTrace::get_RawSamples(SAFEARRAY** out)
{
    return methodFrame(this, IID_IRawSamples, [&] {
        if (!out)
            throwError(E_POINTER);
        ThrowIfFailed(m_rawSamples.copy(out));
    });
}

HRESULT SinglePulseTrace::put_RawSamples(SAFEARRAY* array)
{
    return methodFrame(this, IID_IRawSamples, [&] {
        ThrowIfFailed(m_rawSamples.put(array));
        changed();
    });
}

HRESULT SinglePulseTrace::get_Samples(VARIANT* out)
{
    if (!out)
        return reportError(IID__ISinglePulseTrace, E_POINTER);
    SAFEARRAY* array = nullptr;
    if (HRESULT hr = get_Samples(&array); FAILED(hr))
        return hr;
    if (!array)
        array = SafeArrayCreateVector(VT_R8, 0, 0);
    if (!array)
        return reportError(IID__ISinglePulseTrace, E_OUTOFMEMORY);
    *out = Variant(array).detach();
    return S_OK;
}

HRESULT SinglePulseTrace::put_Samples(VARIANT value)
{
    // Compared for equality, so an array passed by reference, with VT_BYREF set, is refused just
    // like one of another element type.
    if (value.vt != (VT_ARRAY | VT_R8))
        return reportError(IID__ISinglePulseTrace, E_INVALIDARG);
    return put_Samples(value.parray);
}

HRESULT SinglePulseTrace::get_RawSamples(VARIANT* out)
{
    if (!out)
        return reportError(IID__ISinglePulseTrace, E_POINTER);
    SAFEARRAY* array = nullptr;
    if (HRESULT hr = get_RawSamples(&array); FAILED(hr))
        return hr;
    VariantInit(out);
    out->vt = VT_ARRAY | VT_UI2;
    out->parray = array;
    return S_OK;
}

HRESULT SinglePulseTrace::put_RawSamples(VARIANT value)
{
    if (value.vt != (VT_ARRAY | VT_UI2))
        return reportError(IID__ISinglePulseTrace, E_INVALIDARG);
    return put_RawSamples(value.parray);
}

HRESULT SinglePulseTrace::get_SamplesVariant(VARIANT* out)
{
    if (!out)
        return reportError(IID__ISinglePulseTrace, E_POINTER);
    SAFEARRAY* levels = nullptr;
    if (HRESULT hr = get_Samples(&levels); FAILED(hr))
        return hr;
    std::vector<double> values;
    // A null array means no samples and goes on as an empty vector, so the script receives a
    // zero-length array.
    HRESULT hr = levels ? readElements(levels, values) : S_OK;
    // Destroyed before hr is examined, so that the error return below releases it too.
    if (levels)
        SafeArrayDestroy(levels);
    if (FAILED(hr))
        return reportError(IID__ISinglePulseTrace, hr);
    SAFEARRAY* array = SafeArrayCreateVector(VT_VARIANT, 0, static_cast<ULONG>(values.size()));
    if (!array)
        return reportError(IID__ISinglePulseTrace, E_OUTOFMEMORY);
    for (LONG i = 0; i < static_cast<LONG>(values.size()); ++i) {
        Variant element(values[static_cast<size_t>(i)]);
        SafeArrayPutElement(array, &i, element.get());
    }
    VariantClear(out);
    *out = Variant(array).detach();
    return S_OK;
}

HRESULT SinglePulseTrace::put_SamplesVariant(VARIANT value)
{
    // The type is tested first because parray has a meaning only when VT_ARRAY is set.
    if (value.vt != (VT_ARRAY | VT_VARIANT) || !holdsElements(value.parray, VT_VARIANT, sizeof(VARIANT)))
        return reportError(IID__ISinglePulseTrace, E_INVALIDARG);
    std::vector<VARIANT> elements;
    if (HRESULT hr = readElements(value.parray, elements); FAILED(hr))
        return reportError(IID__ISinglePulseTrace, hr);
    // Shallow copies of the caller's elements: read, never cleared.
    std::vector<double> levels(elements.size());
    for (size_t i = 0; i < elements.size(); ++i) {
        VARIANT converted{};
        // Integers and numeric strings are taken as well: a VT_I4 of 3 becomes 3.0. The whole
        // array is converted before put_Samples runs, so one element that cannot be converted
        // leaves the trace unchanged.
        HRESULT hr = VariantChangeType(&converted, &elements[i], 0, VT_R8);
        if (FAILED(hr))
            return reportError(IID__ISinglePulseTrace, hr);
        // A VT_R8 VARIANT owns no memory, so converted needs no VariantClear.
        levels[i] = converted.dblVal;
    }
    SAFEARRAY* array = doubleArray(levels);
    if (!array)
        return reportError(IID__ISinglePulseTrace, E_OUTOFMEMORY);
    HRESULT hr = put_Samples(array);
    // put_Samples copies the values out, so the temporary array is released here whether or not
    // the put succeeded.
    SafeArrayDestroy(array);
    return hr;
}

// ---------------------------------------------------------------- flags, presence, dispatch children

HRESULT SinglePulseTrace::getDispatchOrNull(size_t field, IDispatch** out)
{
    if (!out)
        return reportError(IID__ISinglePulseTrace, E_POINTER);
    *out = nullptr;
    ComPtr<IUnknown> child;
    {
        // The lock covers only taking a counted reference. QueryInterface then runs outside it, so
        // the child's code is not entered with this object locked, and the reference keeps the
        // child alive if another thread replaces it.
        ObjectLock::Guard guard(objectLock());
        child = fields().child(field);
    }
    if (child)
        child->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(out));
    return S_OK;
}

HRESULT SinglePulseTrace::isPresent(size_t field, VARIANT_BOOL* out)
{
    if (!out)
        return reportError(IID__ISinglePulseTrace, E_POINTER);
    ObjectLock::Guard guard(objectLock());
    *out = fields().child(field) ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
}

// ---------------------------------------------------------------- persistence

void SinglePulseTrace::loadStream(StreamReader& in, DWORD version)
{
    DataObject::loadStream(in, version);
    // True for version 3 alone: it has the module temperature but not the APD's, which starts at
    // 4. Versions 1 and 2 have neither, and version 4 has both.
    if (kFields[kModuleTemperature].inVersion(version) && !kFields[kApdTemperature].inVersion(version))
        fields().number(kApdTemperature) = fields().number(kModuleTemperature);
}

void SinglePulseTrace::loadBag(IPropertyBag* bag, IErrorLog* log)
{
    // A bag has no version to go by, so the fallback depends on whether the row itself was found.
    if (!loadBagRows(bag, log)[kApdTemperature])
        fields().number(kApdTemperature) = fields().number(kModuleTemperature);
}

void SinglePulseTrace::loadRow(StreamReader& in, size_t)
{
    const auto count = in.read<DWORD>();
    // Multiplied in 64 bits: a count of 0x80000000 needs 0x100000000 bytes, which would wrap to 0
    // in 32 bits and pass the checks below.
    const ULONGLONG size = ULONGLONG{count} * sizeof(USHORT);
    // A count that promises more than the stream still holds fails here, before memory is set
    // aside for it.
    in.requireAvailable(size);
    if (size > 0xFFFFFFFFull)
        ThrowError(E_OUTOFMEMORY);
    const std::vector<BYTE> bytes = in.readBytes(static_cast<ULONG>(size));
    // Resized only after the bytes have been read, so a failed read leaves the old samples in
    // place.
    ThrowIfFailed(m_rawSamples.resize(count));
    if (count)
        std::memcpy(m_rawSamples.values().data(), bytes.data(), bytes.size());
}

void SinglePulseTrace::saveRow(StreamWriter& out, size_t)
{
    const auto raw = m_rawSamples.values();
    // The count is in samples, not bytes, as loadRow expects: three samples are written as the
    // number 3 and then six bytes.
    out.write(static_cast<DWORD>(raw.size()));
    if (!raw.empty())
        out.write(raw.data(), static_cast<ULONG>(raw.size_bytes()));
}

// The bag form carries no count. Three samples become an array of six bytes, and takeBagValueOfRow
// works the count out from that length.
Variant SinglePulseTrace::bagValueOfRow(size_t)
{
    const auto raw = m_rawSamples.values();
    SAFEARRAY* bytes = SafeArrayCreateVector(VT_UI1, 0, static_cast<ULONG>(raw.size_bytes()));
    if (!bytes)
        ThrowError(E_OUTOFMEMORY);
    Variant value(bytes);
    if (!raw.empty())
        std::memcpy(bytes->pvData, raw.data(), raw.size_bytes());
    return value;
}

// Two bytes per sample, low byte first; an odd last byte is ignored.
void SinglePulseTrace::takeBagValueOfRow(size_t, Variant& value)
{
    SAFEARRAY* array = value.arrayValue();
    if (value.vt() != (VT_ARRAY | VT_UI1) || !holdsElements(array, VT_UI1, 1))
        ThrowError(E_INVALIDARG);
    std::vector<BYTE> bytes;
    ThrowIfFailed(readElements(array, bytes));
    // Whole samples only: seven bytes give a count of 3, and the copy below takes six of them.
    const auto count = static_cast<ULONG>(bytes.size() / sizeof(USHORT));
    ThrowIfFailed(m_rawSamples.resize(count));
    if (count)
        std::memcpy(m_rawSamples.values().data(), bytes.data(), count * sizeof(USHORT));
}

} // namespace trace_store
