#include "model/TraceStore/SinglePulseTrace.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace trace_store {
namespace {

// Builds a one-dimensional array of doubles with lower bound 0.
SAFEARRAY* doubleArray(std::span<const double> values)
{
    SAFEARRAY* array = SafeArrayCreateVector(VT_R8, 0, static_cast<ULONG>(values.size()));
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

bool holdsElements(SAFEARRAY* array, VARTYPE wanted, UINT size)
{
    if (!array || SafeArrayGetDim(array) != 1)
        return false;
    VARTYPE vt = VT_EMPTY;
    if (SUCCEEDED(SafeArrayGetVartype(array, &vt)) && vt != VT_EMPTY)
        return vt == wanted;
    return SafeArrayGetElemsize(array) == size;
}

// Copies the elements of a one-dimensional array whatever its lower bound.
template <class T>
HRESULT readElements(SAFEARRAY* array, std::vector<T>& out)
{
    out.resize(array->rgsabound[0].cElements);
    if (out.empty())
        return S_OK;
    void* data = nullptr;
    if (HRESULT hr = SafeArrayAccessData(array, &data); FAILED(hr))
        return hr;
    std::memcpy(out.data(), data, out.size() * sizeof(T));
    return SafeArrayUnaccessData(array);
}

} // namespace

USHORT SinglePulseTrace::rawFromLevel(double level, double scaleFactor)
{
    const double product = level * scaleFactor;
    if (!(product > 0.0))
        return 0;
    if (product >= 65535.0)
        return 65535;
    return static_cast<USHORT>(product);
}

bool SinglePulseTrace::isFlag(size_t field)
{
    return field == kRealTime || field == kHighResolution || field == kUsedAsReference ||
        field == kRemovedUnmatchedEvents || field == kTemplateSuccess;
}

// ---------------------------------------------------------------- samples

HRESULT SinglePulseTrace::get_Samples(SAFEARRAY** out)
{
    return methodFrame(this, IID_ISinglePulseTrace, [&] {
        if (!out)
            throwError(E_POINTER);
        *out = nullptr;
        const auto raw = m_rawSamples.values();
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
        if (array && !holdsElements(array, VT_R8, sizeof(double)))
            throwError(E_INVALIDARG);
        std::vector<double> levels;
        if (array)
            ThrowIfFailed(readElements(array, levels));
        ThrowIfFailed(m_rawSamples.resize(static_cast<ULONG>(levels.size())));
        const double scaleFactor = fields().number(kScaleFactor);
        auto raw = m_rawSamples.values();
        for (size_t i = 0; i < levels.size(); ++i)
            raw[i] = rawFromLevel(levels[i], scaleFactor);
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
    VariantInit(out);
    out->vt = VT_ARRAY | VT_R8;
    out->parray = array;
    return S_OK;
}

HRESULT SinglePulseTrace::put_Samples(VARIANT value)
{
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
    HRESULT hr = levels ? readElements(levels, values) : S_OK;
    if (levels)
        SafeArrayDestroy(levels);
    if (FAILED(hr))
        return reportError(IID__ISinglePulseTrace, hr);
    SAFEARRAY* array = SafeArrayCreateVector(VT_VARIANT, 0, static_cast<ULONG>(values.size()));
    if (!array)
        return reportError(IID__ISinglePulseTrace, E_OUTOFMEMORY);
    for (LONG i = 0; i < static_cast<LONG>(values.size()); ++i) {
        VARIANT element{};
        element.vt = VT_R8;
        element.dblVal = values[static_cast<size_t>(i)];
        SafeArrayPutElement(array, &i, &element);
    }
    VariantClear(out);
    out->vt = VT_ARRAY | VT_VARIANT;
    out->parray = array;
    return S_OK;
}

HRESULT SinglePulseTrace::put_SamplesVariant(VARIANT value)
{
    if (value.vt != (VT_ARRAY | VT_VARIANT) || !holdsElements(value.parray, VT_VARIANT, sizeof(VARIANT)))
        return reportError(IID__ISinglePulseTrace, E_INVALIDARG);
    std::vector<VARIANT> elements;
    if (HRESULT hr = readElements(value.parray, elements); FAILED(hr))
        return reportError(IID__ISinglePulseTrace, hr);
    // Shallow copies of the caller's elements: read, never cleared.
    std::vector<double> levels(elements.size());
    for (size_t i = 0; i < elements.size(); ++i) {
        VARIANT converted{};
        HRESULT hr = VariantChangeType(&converted, &elements[i], 0, VT_R8);
        if (FAILED(hr))
            return reportError(IID__ISinglePulseTrace, hr);
        levels[i] = converted.dblVal;
    }
    SAFEARRAY* array = doubleArray(levels);
    if (!array)
        return reportError(IID__ISinglePulseTrace, E_OUTOFMEMORY);
    HRESULT hr = put_Samples(array);
    SafeArrayDestroy(array);
    return hr;
}

// ---------------------------------------------------------------- flags, presence, dispatch children

HRESULT SinglePulseTrace::getFlag(REFIID iid, size_t field, VARIANT_BOOL* out)
{
    return methodFrame(this, iid, [&] {
        if (!out)
            throwError(E_POINTER);
        *out = fields().int32(field) ? VARIANT_TRUE : VARIANT_FALSE;
    });
}

HRESULT SinglePulseTrace::putFlag(size_t field, VARIANT_BOOL value)
{
    ObjectLock::Guard guard(objectLock());
    fields().int32(field) = value ? 1 : 0;
    changed();
    return S_OK;
}

HRESULT SinglePulseTrace::getDispatchOrNull(size_t field, IDispatch** out)
{
    if (!out)
        return reportError(IID__ISinglePulseTrace, E_POINTER);
    *out = nullptr;
    ComPtr<IUnknown> child;
    {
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

// ---------------------------------------------------------------- stream form

void SinglePulseTrace::loadStream(StreamReader& in, DWORD version)
{
    for (size_t field = 0; field < std::size(kFields); ++field)
        if (kFields[field].inVersion(version))
            loadStreamField(in, field);
}

void SinglePulseTrace::saveStream(StreamWriter& out, BOOL clearDirty)
{
    for (size_t field = 0; field < std::size(kFields); ++field)
        if (kFields[field].inVersion(kStreamVersion))
            saveStreamField(out, field, clearDirty);
}

void SinglePulseTrace::loadStreamField(StreamReader& in, size_t field)
{
    FieldValues& values = fields();
    if (field == kRawSamples) {
        loadRawSamples(in);
        return;
    }
    if (isFlag(field)) {
        values.int32(field) = in.read<BYTE>();
        return;
    }
    switch (kFields[field].kind) {
    case FieldKind::Int32:
        values.int32(field) = in.read<LONG>();
        break;
    case FieldKind::Double:
    case FieldKind::Date:
        values.number(field) = in.read<double>();
        break;
    case FieldKind::String:
        values.string(field) = nullptr;
        values.string(field) = in.readString();
        break;
    case FieldKind::Child:
        values.child(field) = loadChild(in, *kFields[field].childInterface);
        break;
    case FieldKind::ByteBlock: {
        const auto length = in.read<LONG>();
        if (length <= 0) {
            values.block(field).clear();
            break;
        }
        ThrowIfFailed(values.block(field).assign(in.readBytes(static_cast<ULONG>(length))));
        break;
    }
    }
    // Version 3 knows one temperature: the APD is taken to be at the module's.
    if (field == kModuleTemperature)
        values.number(kApdTemperature) = values.number(kModuleTemperature);
}

void SinglePulseTrace::loadRawSamples(StreamReader& in)
{
    const auto count = in.read<DWORD>();
    const ULONGLONG size = ULONGLONG{count} * sizeof(USHORT);
    in.requireAvailable(size);
    if (size > 0xFFFFFFFFull)
        ThrowError(E_OUTOFMEMORY);
    const std::vector<BYTE> bytes = in.readBytes(static_cast<ULONG>(size));
    ThrowIfFailed(m_rawSamples.resize(count));
    if (count)
        std::memcpy(m_rawSamples.values().data(), bytes.data(), bytes.size());
}

void SinglePulseTrace::saveStreamField(StreamWriter& out, size_t field, BOOL clearDirty)
{
    FieldValues& values = fields();
    if (field == kRawSamples) {
        const auto raw = m_rawSamples.values();
        out.write(static_cast<DWORD>(raw.size()));
        if (!raw.empty())
            out.write(raw.data(), static_cast<ULONG>(raw.size_bytes()));
        return;
    }
    if (isFlag(field)) {
        out.write(static_cast<BYTE>(values.int32(field)));
        return;
    }
    switch (kFields[field].kind) {
    case FieldKind::Int32:
        out.write(values.int32(field));
        return;
    case FieldKind::Double:
    case FieldKind::Date:
        out.write(values.number(field));
        return;
    case FieldKind::String:
        out.writeString(values.string(field));
        return;
    case FieldKind::Child:
        saveChild(out, values.child(field).get(), clearDirty);
        return;
    case FieldKind::ByteBlock: {
        const auto bytes = values.block(field).values();
        out.write(static_cast<LONG>(bytes.size()));
        if (!bytes.empty())
            out.write(bytes.data(), static_cast<ULONG>(bytes.size()));
        return;
    }
    }
}

// ---------------------------------------------------------------- property-bag form

void SinglePulseTrace::saveBag(IPropertyBag* bag)
{
    for (size_t field = 0; field < std::size(kFields); ++field) {
        if (kFields[field].kind == FieldKind::Child && !fields().child(field))
            continue;
        Variant value = bagValue(field);
        WriteBagProperty(bag, kFields[field].name, value);
    }
}

Variant SinglePulseTrace::bagValue(size_t field)
{
    FieldValues& values = fields();
    Variant value;
    VARIANT* v = value.get();
    if (field == kRawSamples) {
        const auto raw = m_rawSamples.values();
        v->parray = SafeArrayCreateVector(VT_UI1, 0, static_cast<ULONG>(raw.size_bytes()));
        if (!v->parray)
            ThrowError(E_OUTOFMEMORY);
        v->vt = VT_ARRAY | VT_UI1;
        if (!raw.empty())
            std::memcpy(v->parray->pvData, raw.data(), raw.size_bytes());
        return value;
    }
    switch (kFields[field].kind) {
    case FieldKind::Int32:
        v->vt = VT_I4;
        v->lVal = values.int32(field);
        break;
    case FieldKind::Double:
        v->vt = VT_R8;
        v->dblVal = values.number(field);
        break;
    case FieldKind::Date:
        v->vt = VT_DATE;
        v->date = values.number(field);
        break;
    case FieldKind::String:
        v->vt = VT_BSTR;
        v->bstrVal = values.string(field).copy();
        break;
    case FieldKind::Child:
        v->vt = VT_UNKNOWN;
        v->punkVal = values.child(field).get();
        v->punkVal->AddRef();
        break;
    case FieldKind::ByteBlock:
        v->vt = VT_ARRAY | VT_UI1;
        ThrowIfFailed(values.block(field).copy(&v->parray));
        break;
    }
    return value;
}

void SinglePulseTrace::loadBag(IPropertyBag* bag, IErrorLog* log)
{
    for (size_t field = 0; field < std::size(kFields); ++field) {
        loadBagField(bag, log, field);
        // A bag without "ApdTemperature" gives the APD the module's temperature.
        if (field == kScaleFactor)
            fields().number(kApdTemperature) = fields().number(kModuleTemperature);
    }
}

void SinglePulseTrace::loadBagField(IPropertyBag* bag, IErrorLog* log, size_t field)
{
    const FieldDesc& desc = kFields[field];
    Variant value;
    if (desc.bagWithDefault) {
        Variant current = bagValue(field);
        value = ReadBagPropertyWithDefault(bag, desc.name, current, log);
    } else {
        value = ReadBagProperty(bag, desc.name, log);
    }
    if (value.vt() == VT_EMPTY && desc.oldName)
        value = ReadBagProperty(bag, desc.oldName, log);
    if (value.vt() != VT_EMPTY)
        takeBagValue(field, value);
}

// A scalar of another type than Save writes is converted; one that does not convert leaves the
// field as it was.
void SinglePulseTrace::takeBagValue(size_t field, Variant& value)
{
    FieldValues& values = fields();
    if (field == kRawSamples) {
        takeBagRawSamples(value);
        return;
    }
    switch (kFields[field].kind) {
    case FieldKind::Child:
        if (value.vt() == VT_UNKNOWN || value.vt() == VT_DISPATCH)
            values.child(field) = objectOf(value, *kFields[field].childInterface);
        return;
    case FieldKind::ByteBlock:
        ThrowIfFailed(values.block(field).takeFrom(*value.get()));
        return;
    case FieldKind::Int32:
        if (FAILED(value.changeType(VT_I4)))
            return;
        values.int32(field) = isFlag(field) ? (value.int32Value() != 0 ? 1 : 0) : value.int32Value();
        return;
    case FieldKind::Double:
        if (SUCCEEDED(value.changeType(VT_R8)))
            values.number(field) = value.doubleValue();
        return;
    case FieldKind::Date:
        if (SUCCEEDED(value.changeType(VT_DATE)))
            values.number(field) = value.get()->date;
        return;
    case FieldKind::String:
        if (SUCCEEDED(value.changeType(VT_BSTR)))
            values.string(field) = copyUpToNul(value.bstrValue());
        return;
    }
}

// Two bytes per sample, low byte first; an odd last byte is ignored.
void SinglePulseTrace::takeBagRawSamples(const Variant& value)
{
    SAFEARRAY* array = value.arrayValue();
    if (value.vt() != (VT_ARRAY | VT_UI1) || !holdsElements(array, VT_UI1, 1))
        ThrowError(E_INVALIDARG);
    std::vector<BYTE> bytes;
    ThrowIfFailed(readElements(array, bytes));
    const auto count = static_cast<ULONG>(bytes.size() / sizeof(USHORT));
    ThrowIfFailed(m_rawSamples.resize(count));
    if (count)
        std::memcpy(m_rawSamples.values().data(), bytes.data(), count * sizeof(USHORT));
}

} // namespace trace_store
