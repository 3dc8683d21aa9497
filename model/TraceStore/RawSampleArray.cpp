/*
 * The zero-count cases are settled here with S_OK, and the others are left to LockedArray's copy
 * and to renew.
 */
#include "model/TraceStore/RawSampleArray.h"

namespace trace_store {

HRESULT RawSampleArray::copy(SAFEARRAY** out) const
{
    if (count() != 0)
        return LockedArray::copy(out);
    *out = nullptr;
    return S_OK;
}

HRESULT RawSampleArray::resize(ULONG elements)
{
    if (elements != 0)
        return renew(elements);
    clear();
    return S_OK;
}

} // namespace trace_store
