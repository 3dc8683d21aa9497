/*
 * Ties the monitor to the platform manager: connect creates the stub, subscribes to its events and
 * registers the window, and disconnect undoes the subscription. The members set by connect are
 * what disconnect works from, so a non-null m_point must mean that m_cookie is valid.
 */
#include "app/ModuleMonitor/PlatformManagerLink.h"

#include "platform/shell/LaunchTicketDispids.h"
#include "platform/dispatch/EventArgs.h"
#include "platform/server/ComApi.h"

HRESULT PlatformManagerLink::connect(LONG appId, LONG window)
{
    ComPtr<IShellAppRegistry> stub;
    HRESULT hr = CoCreateInstance(CLSID_ShellAppRegistry, nullptr, CLSCTX_ALL, IShellAppRegistry::iid, stub.putVoid());
    // No platform manager on this platform: the program runs unregistered.
    if (hr == REGDB_E_CLASSNOTREG)
        return S_FALSE;
    if (FAILED(hr))
        return hr;
    m_sink = DispatchSink<_ILaunchTicketEvents>::create();
    // The handler is in place before Advise, and Advise comes before registration, so a question
    // raised as soon as the window is registered already finds its answer. An argument that holds
    // no ticket is passed over and not counted.
    m_sink->on(dispid::_ILaunchTicketEvents::QueryEndSession, [this](const EventArgs& args) {
        const VARIANT& answer = args[0];
        IDispatch* holder = answer.vt == VT_DISPATCH ? answer.pdispVal : nullptr;
        ComPtr<IScaleShifter> ticket;
        if (holder && SUCCEEDED(holder->QueryInterface(IScaleShifter::iid, ticket.putVoid()))) {
            ticket->SetAnswer(VARIANT_TRUE);
            ++m_answered;
        }
    });
    ComPtr<IConnectionPointContainer> container;
    hr = stub->QueryInterface(IConnectionPointContainer::iid, container.putVoid());
    if (SUCCEEDED(hr))
        hr = container->FindConnectionPoint(_ILaunchTicketEvents::iid, m_point.put());
    if (SUCCEEDED(hr))
        hr = m_point->Advise(static_cast<IDispatch*>(m_sink.get()), &m_cookie);
    if (FAILED(hr)) {
        // Without this, disconnect would call Unadvise with a cookie that Advise never gave.
        m_point = nullptr;
        return hr;
    }
    m_oAppStub = stub;
    hr = m_oAppStub->RegisterApplication(appId, window);
    if (FAILED(hr))
        disconnect();
    return hr;
}

void PlatformManagerLink::disconnect()
{
    if (m_point)
        m_point->Unadvise(m_cookie);
    m_point = nullptr;
    m_oAppStub = nullptr;
    m_sink = nullptr;
}
