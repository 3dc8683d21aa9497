#include "model/TraceStore/ArrayElements.h"

namespace trace_store {

bool holdsElements(SAFEARRAY* array, VARTYPE wanted, UINT size)
{
    if (!array || SafeArrayGetDim(array) != 1)
        return false;
    VARTYPE vt = VT_EMPTY;
    if (SUCCEEDED(SafeArrayGetVartype(array, &vt)) && vt != VT_EMPTY)
        return vt == wanted;
    return SafeArrayGetElemsize(array) == size;
}

} // namespace trace_store
