#pragma once
// The error convention of the data classes: ThrowError raises a code with the server's message
// text; CreateInstanceOrThrow creates another object or raises its creation failure. The class's
// ReportError and ReportComError are the ReportsErrors hooks of DataObject.

#include "model/TraceStore/TraceStoreModule.h"
#include "platform/com/ComError.h"

#include <utility>

namespace trace_store {

template <class... Inserts>
[[noreturn]] void ThrowError(HRESULT code, Inserts&&... inserts)
{
    throwError(&messageTable(), code, std::forward<Inserts>(inserts)...);
}

// Asks for `iid`; the answer is the interface pointer seen as IUnknown.
ComPtr<IUnknown> CreateInstanceOrThrow(REFCLSID clsid, IUnknown* outer, DWORD classContext, REFIID iid);

// Raises a failed code of the runtime (arrays, strings) with its system text.
void ThrowIfFailed(HRESULT hr);
// Raises a failed call of `object` through `iid` with its error object when it supports one.
void ThrowIfFailed(HRESULT hr, IUnknown* object, REFIID iid);

} // namespace trace_store
