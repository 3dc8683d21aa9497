#pragma once

#include "platform/com/ComError.h"
#include "platform/com/ErrorInfo.h"
#include "platform/server/ObjectCalls.h"

// finalConstruct of an owner: creates a sub-object, or answers the failure with its error object.
template <class I>
HRESULT createSubObject(REFCLSID clsid, ComPtr<I>& object)
{
    try {
        object = object_calls::Create<I>(clsid);
        return S_OK;
    } catch (const ComError& error) {
        SetErrorInfo(0, error.errorInfo());
        return error.code();
    }
}
