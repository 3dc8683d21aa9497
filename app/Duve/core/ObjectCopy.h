#pragma once
// A copy of a data object by value: a new object of the same class loaded from what the source
// saves into a memory stream.

#include "model/TraceStore/TraceStore.h"
#include "platform/com/Unknown.h"
#include "platform/server/ComApi.h"

// A class different from the source's after loading fails with E_UNEXPECTED.
ComPtr<IUnknown> CopyDataObject(IUnknown* source);

// The source saved into a memory stream (its modified flag kept) and loaded into `destination`:
// a new object of the source's class (aggregated in `outer`, created in `context`) when it is
// empty, else the object it holds, which must be of the source's class (E_UNEXPECTED).
void CloneObjectThroughStream(IUnknown* source, ComPtr<ITrace>& destination, IUnknown* outer = nullptr,
    DWORD context = CLSCTX_INPROC_SERVER);

// A document of its own for one trace of a fibre: a copy of the fibre's own values whose traces
// are a copy of that trace alone.
ComPtr<ITraceStore> SingleTraceDocument(IFiber* fiber, ITrace* trace);

// The object's modified state cleared, as a save into its file clears it: for an object whose
// copies were written in its stead.
void MarkSaved(IUnknown* object);

template <class I>
ComPtr<I> CopyDataObjectAs(I* source)
{
    return CopyDataObject(source).template as<I>();
}
