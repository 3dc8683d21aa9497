/*
 * Keeps the sinks of one event interface and calls them. Advise() stores the interface a sink
 * answered under a new cookie, and Unadvise() takes it out by that cookie. fire() and
 * EnumConnections() work on copies taken under the mutex, so no sink's Invoke runs while it is
 * held.
 */
#include "platform/dispatch/ConnectionPoint.h"

#include "platform/dispatch/ConnectionEnumerator.h"

std::vector<ComPtr<IUnknown>> ConnectionPoint::sinks() const
{
    std::lock_guard lock(m_mutex);
    std::vector<ComPtr<IUnknown>> result;
    result.reserve(m_sinks.size());
    for (const auto& [cookie, sink] : m_sinks)
        result.push_back(sink);
    return result;
}

HRESULT ConnectionPoint::fire(DISPID dispid, VARIANT* reversedArgs, UINT count) const
{
    if (!m_dispatchSinks)
        return E_NOTIMPL;
    // Invoke expects the last argument first, and the array is passed on as it comes, so the
    // caller must have reversed it.
    DISPPARAMS params{reversedArgs, nullptr, count, 0};
    // The cast holds because a dispatch point stores either its dispinterface, which has the
    // IDispatch layout, or IDispatch itself.
    for (const ComPtr<IUnknown>& sink : sinks())
        static_cast<IDispatch*>(sink.get())->Invoke(dispid, IID_NULL, 0, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr);
    return S_OK;
}

HRESULT ConnectionPoint::QueryInterface(REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    if (riid != IID_IUnknown && riid != IID_IConnectionPoint) {
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    *ppv = static_cast<IConnectionPoint*>(this);
    AddRef();
    return S_OK;
}

HRESULT ConnectionPoint::GetConnectionInterface(IID* iid)
{
    if (!iid)
        return E_POINTER;
    *iid = m_iid;
    return S_OK;
}

HRESULT ConnectionPoint::GetConnectionPointContainer(IConnectionPointContainer** container)
{
    if (!container)
        return E_POINTER;
    *container = m_container;
    m_container->AddRef();
    return S_OK;
}

HRESULT ConnectionPoint::Advise(IUnknown* sink, DWORD* cookie)
{
    if (!cookie)
        return E_POINTER;
    *cookie = 0;
    if (!sink)
        return E_POINTER;
    // The sink is queried before the lock is taken, as its code may call back into this point.
    void* answer = nullptr;
    if (FAILED(sink->QueryInterface(m_iid, &answer))) {
        answer = nullptr;
        if (!m_dispatchSinks || FAILED(sink->QueryInterface(IID_IDispatch, &answer)))
            return CONNECT_E_CANNOTCONNECT;
    }
    ComPtr<IUnknown> held;
    // QueryInterface already counted this reference, so attach takes it over without another
    // AddRef.
    held.attach(static_cast<IUnknown*>(answer));
    std::lock_guard lock(m_mutex);
    *cookie = m_nextCookie++;
    m_sinks.emplace(*cookie, std::move(held));
    return S_OK;
}

HRESULT ConnectionPoint::Unadvise(DWORD cookie)
{
    ComPtr<IUnknown> released;
    {
        std::lock_guard lock(m_mutex);
        auto it = m_sinks.find(cookie);
        if (it == m_sinks.end())
            return CONNECT_E_NOCONNECTION;
        released = std::move(it->second);
        m_sinks.erase(it);
    }
    // The sink is released outside the lock: its destructor may call back into this point.
    return S_OK;
}

HRESULT ConnectionPoint::EnumConnections(IEnumConnections** connections)
{
    if (!connections)
        return E_POINTER;
    std::vector<ConnectionEnumerator::Connection> snapshot;
    {
        std::lock_guard lock(m_mutex);
        for (const auto& [cookie, sink] : m_sinks)
            snapshot.push_back({sink, cookie});
    }
    return ConnectionEnumerator::create(std::move(snapshot), connections);
}
