#pragma once
// The measurement objects' way with COM: a failed call or creation is raised as the program's
// COM error (with the object's error information), a missing interface as E_POINTER.

#include "platform/com/ComError.h"
#include "platform/server/ComApi.h"

namespace com_calls {

template <class I>
ComPtr<I> Create(REFCLSID clsid)
{
    ComPtr<I> object;
    const HRESULT hr = createInstance(clsid, object);
    if (FAILED(hr))
        throwCreationError(clsid, hr);
    return object;
}

// The interface when the object offers it; any failure but E_NOINTERFACE is raised.
template <class I>
ComPtr<I> Query(IUnknown* object)
{
    ComPtr<I> result;
    if (!object)
        return result;
    const HRESULT hr = object->QueryInterface(uuidof<I>(), result.putVoid());
    if (FAILED(hr) && hr != E_NOINTERFACE)
        throwIfFailed(hr);
    return result;
}

// The interface the step cannot do without.
template <class I>
ComPtr<I> Require(IUnknown* object)
{
    ComPtr<I> result = Query<I>(object);
    if (!result)
        throwIfFailed(E_POINTER);
    return result;
}

template <class I>
void Check(HRESULT hr, I* object)
{
    throwIfFailed(hr, object);
}

} // namespace com_calls
