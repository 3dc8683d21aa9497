#pragma once
// How a control's property getters hand a value out: E_POINTER for a missing out-pointer, else
// the value (a bool as VARIANT_BOOL, a text as a new BSTR, an object with a reference) and S_OK.

#include "platform/activex/OleColor.h"
#include "platform/com/Bstr.h"
#include "platform/com/Unknown.h"

#include <string_view>

inline HRESULT flagOut(bool flag, VARIANT_BOOL* pVal)
{
    if (!pVal)
        return E_POINTER;
    *pVal = flag ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
}

inline HRESULT colorOut(OLE_COLOR color, ULONG* pVal)
{
    if (!pVal)
        return E_POINTER;
    *pVal = color;
    return S_OK;
}

template <class T>
HRESULT valueOut(T value, T* pVal)
{
    if (!pVal)
        return E_POINTER;
    *pVal = value;
    return S_OK;
}

template <class T>
HRESULT objectOut(const ComPtr<T>& object, T** pVal)
{
    if (!pVal)
        return E_POINTER;
    return object.copyTo(pVal);
}

inline HRESULT textOut(std::u16string_view text, BSTR* pVal)
{
    if (!pVal)
        return E_POINTER;
    *pVal = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    return S_OK;
}
