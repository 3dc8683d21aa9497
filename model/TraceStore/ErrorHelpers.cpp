#include "model/TraceStore/ErrorHelpers.h"

#include "platform/com/ErrorInfo.h"
#include "platform/server/ComApi.h"

namespace trace_store {

ComPtr<IUnknown> CreateInstanceOrThrow(REFCLSID clsid, IUnknown* outer, DWORD classContext, REFIID iid)
{
    // A stale error object of an earlier call must not pass for the creation's own.
    SetErrorInfo(0, nullptr);
    ComPtr<IUnknown> object;
    HRESULT hr = CoCreateInstance(clsid, outer, classContext, iid, object.putVoid());
    if (FAILED(hr))
        throwCreationError(clsid, hr);
    if (!object)
        ThrowError(E_POINTER);
    return object;
}

void ThrowIfFailed(HRESULT hr)
{
    if (FAILED(hr))
        ThrowError(hr);
}

void ThrowIfFailed(HRESULT hr, IUnknown* object, REFIID iid)
{
    throwIfFailed(hr, object, iid);
}

} // namespace trace_store
