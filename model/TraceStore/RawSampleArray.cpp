#include "model/TraceStore/RawSampleArray.h"

#include <cstring>

namespace trace_store {

RawSampleArray::~RawSampleArray()
{
    clear();
}

ULONG RawSampleArray::count() const
{
    return m_array ? m_array->rgsabound[0].cElements : 0;
}

std::span<const USHORT> RawSampleArray::values() const
{
    if (!m_data)
        return {};
    return {m_data, count()};
}

std::span<USHORT> RawSampleArray::values()
{
    if (!m_data)
        return {};
    return {m_data, count()};
}

bool RawSampleArray::isRawArray(SAFEARRAY* array)
{
    if (!array || SafeArrayGetDim(array) != 1)
        return false;
    VARTYPE vt = VT_EMPTY;
    if (SUCCEEDED(SafeArrayGetVartype(array, &vt)) && vt != VT_EMPTY)
        return vt == VT_UI2;
    return SafeArrayGetElemsize(array) == sizeof(USHORT);
}

HRESULT RawSampleArray::put(SAFEARRAY* array)
{
    if (!array) {
        clear();
        return S_OK;
    }
    if (!isRawArray(array))
        return E_INVALIDARG;
    const ULONG elements = array->rgsabound[0].cElements;
    if (m_array && elements == count()) {
        void* source = nullptr;
        if (HRESULT hr = SafeArrayAccessData(array, &source); FAILED(hr))
            return hr;
        if (elements)
            std::memcpy(m_data, source, elements * sizeof(USHORT));
        return SafeArrayUnaccessData(array);
    }
    SAFEARRAY* copied = nullptr;
    if (HRESULT hr = SafeArrayCopy(array, &copied); FAILED(hr))
        return hr;
    return hold(copied);
}

HRESULT RawSampleArray::copy(SAFEARRAY** out) const
{
    *out = nullptr;
    if (count() == 0)
        return S_OK;
    return SafeArrayCopy(m_array, out);
}

HRESULT RawSampleArray::resize(ULONG elements)
{
    if (elements == 0) {
        clear();
        return S_OK;
    }
    const LONG lowerBound = m_array ? m_array->rgsabound[0].lLbound : 0;
    SAFEARRAY* array = SafeArrayCreateVector(VT_UI2, lowerBound, elements);
    if (!array)
        return E_OUTOFMEMORY;
    return hold(array);
}

void RawSampleArray::clear()
{
    if (!m_array)
        return;
    SafeArrayUnaccessData(m_array);
    SafeArrayDestroy(m_array);
    m_array = nullptr;
    m_data = nullptr;
}

HRESULT RawSampleArray::hold(SAFEARRAY* array)
{
    void* data = nullptr;
    if (HRESULT hr = SafeArrayAccessData(array, &data); FAILED(hr)) {
        SafeArrayDestroy(array);
        return hr;
    }
    clear();
    m_array = array;
    m_data = static_cast<USHORT*>(data);
    return S_OK;
}

} // namespace trace_store
