#pragma once
// A copy of a data object by value: a new object of the same class loaded from what the source
// saves into a memory stream.

#include "platform/com/Unknown.h"

// A class different from the source's after loading fails with E_UNEXPECTED.
ComPtr<IUnknown> CopyDataObject(IUnknown* source);

template <class I>
ComPtr<I> CopyDataObjectAs(I* source)
{
    return CopyDataObject(source).template as<I>();
}
