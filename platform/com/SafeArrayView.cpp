/*
 * Decides whether an array can be read as a vector of one element type.
 */
#include "platform/com/SafeArrayView.h"

HRESULT checkVector(SAFEARRAY* array, VARTYPE vt, UINT size, UntypedArrays untyped)
{
    if (!array)
        return E_POINTER;
    if (SafeArrayGetDim(array) != 1)
        return DISP_E_BADINDEX;
    VARTYPE recorded = VT_EMPTY;
    // A recorded type settles the answer; the element size counts only for an array without one.
    if (SUCCEEDED(SafeArrayGetVartype(array, &recorded)) && recorded != VT_EMPTY)
        return recorded == vt ? S_OK : DISP_E_TYPEMISMATCH;
    if (untyped == UntypedArrays::ByElementSize && SafeArrayGetElemsize(array) == size)
        return S_OK;
    return DISP_E_TYPEMISMATCH;
}
