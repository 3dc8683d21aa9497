#pragma once
// An event sink for C++ clients: answers the dispinterface Sink and IDispatch, and routes each
// Invoke by dispatch identifier to a callback.
//
//   auto sink = DispatchSink<_ISampleEvents>::create();
//   sink->on(1, [&](const EventArgs& args) { seen = args.toLong(0); });
//   point->Advise(sink.get(), &cookie);
//
// It carries no type information: names are not known and GetTypeInfo answers E_NOTIMPL.

#include "platform/com/ComObject.h"
#include "platform/dispatch/EventHandlers.h"

template <class Sink>
class DispatchSink : public ObjectRoot, public Sink {
public:
    using Interfaces = InterfaceList<Sink, Entry<IDispatch, Sink>>;

    static ComPtr<DispatchSink> create() { return ComObject<DispatchSink>::make(); }

    DispatchSink& on(DISPID dispid, EventHandlers::Handler handler)
    {
        m_handlers.set(dispid, std::move(handler));
        return *this;
    }

    HRESULT GetTypeInfoCount(UINT* count) override
    {
        if (!count)
            return E_POINTER;
        *count = 0;
        return S_OK;
    }
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo** typeInfo) override
    {
        if (typeInfo)
            *typeInfo = nullptr;
        return E_NOTIMPL;
    }
    HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT count, LCID, DISPID* dispids) override
    {
        for (UINT i = 0; dispids && i < count; ++i)
            dispids[i] = DISPID_UNKNOWN;
        return DISP_E_UNKNOWNNAME;
    }
    HRESULT Invoke(DISPID dispid, REFIID riid, LCID, WORD, DISPPARAMS* params, VARIANT* result, EXCEPINFO*,
        UINT*) override
    {
        if (riid != IID_NULL)
            return DISP_E_UNKNOWNINTERFACE;
        if (result)
            VariantInit(result);
        return m_handlers.invoke(dispid, params);
    }

private:
    EventHandlers m_handlers;
};
