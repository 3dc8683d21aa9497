#pragma once

#include "platform/com/ComError.h"
#include "platform/com/ErrorInfo.h"
#include "platform/server/ComApi.h"

// Creates a parameter object by its class, through whatever server the registry names for it.
// A failure is raised with the error object the creation left, or one naming the class.
template <class I>
ComPtr<I> createSorObject(REFCLSID clsid)
{
    SetErrorInfo(0, nullptr);
    ComPtr<I> object;
    const HRESULT hr = CoCreateInstance(clsid, nullptr, CLSCTX_ALL, uuidof<I>(), object.putVoid());
    if (FAILED(hr))
        throwCreationError(clsid, hr);
    return object;
}

// finalConstruct of an owner: creates a sub-object, or answers the failure with its error object.
template <class I>
HRESULT createSubObject(REFCLSID clsid, ComPtr<I>& object)
{
    try {
        object = createSorObject<I>(clsid);
        return S_OK;
    } catch (const ComError& error) {
        SetErrorInfo(0, error.errorInfo());
        return error.code();
    }
}
