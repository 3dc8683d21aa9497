#pragma once
// The arrays that script and custom callers hand over: what they claim to hold is checked against
// their elements before a single element is read.

#include "platform/com/Variant.h"

#include <cstring>
#include <vector>

namespace trace_store {

// A one-dimensional array whose elements are of type `wanted`: by its element type when it records
// one, else by its element size.
bool holdsElements(SAFEARRAY* array, VARTYPE wanted, UINT size);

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

} // namespace trace_store
