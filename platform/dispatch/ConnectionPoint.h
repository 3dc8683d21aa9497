#pragma once
// One outgoing interface of an object: the sinks advised to it, by cookie. It is a part of its
// container's object: its AddRef and Release count on the container, so a client holding the
// point keeps the whole object alive.

#include "platform/com/Interfaces.h"

#include <map>
#include <mutex>
#include <vector>

class ConnectionPoint final : public IConnectionPoint {
public:
    // dispatchSinks: the interface is a dispinterface, so a sink may answer IDispatch instead.
    ConnectionPoint(REFIID iid, bool dispatchSinks) : m_iid(iid), m_dispatchSinks(dispatchSinks) { }
    ConnectionPoint(const ConnectionPoint&) = delete;
    ConnectionPoint& operator=(const ConnectionPoint&) = delete;

    void setContainer(IConnectionPointContainer* container) { m_container = container; }
    const IID& iid() const { return m_iid; }

    // The advised sinks at this moment, as the interface they answered; callers use the copy
    // without a lock, so a sink may Unadvise while it is being called.
    std::vector<ComPtr<IUnknown>> sinks() const;
    // Calls Invoke(DISPATCH_METHOD) on every sink; sinks' failures do not stop the others.
    HRESULT fire(DISPID dispid, VARIANT* reversedArgs, UINT count) const;

    HRESULT QueryInterface(REFIID riid, void** ppv) override;
    ULONG AddRef() override { return m_container->AddRef(); }
    ULONG Release() override { return m_container->Release(); }
    using IUnknown::QueryInterface;

    HRESULT GetConnectionInterface(IID* iid) override;
    HRESULT GetConnectionPointContainer(IConnectionPointContainer** container) override;
    HRESULT Advise(IUnknown* sink, DWORD* cookie) override;
    HRESULT Unadvise(DWORD cookie) override;
    HRESULT EnumConnections(IEnumConnections** connections) override;

private:
    IID m_iid;
    bool m_dispatchSinks;
    IConnectionPointContainer* m_container = nullptr;
    mutable std::mutex m_mutex;
    std::map<DWORD, ComPtr<IUnknown>> m_sinks;
    DWORD m_nextCookie = 1;
};
