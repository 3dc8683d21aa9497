/*
 * Reduces the result of checkVector to yes or no; callers need a yes before readElements, which
 * copies sizeof(T) bytes per element without checking the type.
 */
#include "model/TraceStore/ArrayElements.h"

#include "platform/com/SafeArrayView.h"

namespace trace_store {

bool holdsElements(SAFEARRAY* array, VARTYPE wanted, UINT size)
{
    return SUCCEEDED(checkVector(array, wanted, size, UntypedArrays::ByElementSize));
}

} // namespace trace_store
