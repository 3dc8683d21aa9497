#pragma once
// IDispatch for a class, served from the generated description of its dual interface I:
//
//   class CSample : public ObjectRoot, public DispatchImpl<ISample> {
//   public:
//       using Interfaces = InterfaceList<ISample, Entry<IDispatch, ISample>>;
//       HRESULT get_Name(BSTR* name) override;
//       ...
//   };

#include "platform/dispatch/TypeInfo.h"

template <class I>
class DispatchImpl : public I {
public:
    HRESULT GetTypeInfoCount(UINT* count) override
    {
        if (!count)
            return E_POINTER;
        *count = 1;
        return S_OK;
    }

    HRESULT GetTypeInfo(UINT index, LCID, ITypeInfo** typeInfo) override
    {
        if (!typeInfo)
            return E_POINTER;
        *typeInfo = nullptr;
        if (index != 0)
            return DISP_E_BADINDEX;
        *typeInfo = &DispatchTraits<I>::typeInfo();
        (*typeInfo)->AddRef();
        return S_OK;
    }

    HRESULT GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID, DISPID* dispids) override
    {
        if (riid != IID_NULL)
            return DISP_E_UNKNOWNINTERFACE;
        return DispatchTraits<I>::typeInfo().GetIDsOfNames(names, count, dispids);
    }

    HRESULT Invoke(DISPID dispid, REFIID riid, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
        EXCEPINFO* excepInfo, UINT* argError) override
    {
        if (riid != IID_NULL)
            return DISP_E_UNKNOWNINTERFACE;
        I* self = this;
        return DispatchTraits<I>::typeInfo().Invoke(self, dispid, flags, params, result, excepInfo, argError);
    }
};
