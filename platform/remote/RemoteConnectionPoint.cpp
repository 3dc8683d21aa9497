/*
 * Brings a published object's events to the client's sinks. Each successful Advise opens a
 * connection of its own, subscribes on it and starts a thread that turns arriving frames into
 * Invoke calls on the sink, through the poster if there is one. Unadvise and the destructor both
 * end a subscription with stop, which joins that thread because it uses this object. A
 * subscription's live flag tells deliveries still waiting in the poster that they are no longer
 * wanted.
 */
#include "platform/remote/RemoteConnectionPoint.h"

#include "platform/com/Variant.h"
#include "platform/remote/DispatchMessages.h"

namespace remote {

namespace {

// One event as it arrived, kept until the poster delivers it.
struct ArrivedEvent {
    DISPID dispid = 0;
    std::vector<VARIANT> arguments;
    ~ArrivedEvent() { clearArguments(arguments); }
};

} // namespace

RemoteConnectionPoint::~RemoteConnectionPoint()
{
    for (auto& [cookie, subscription] : m_subscriptions)
        stop(*subscription);
}

void RemoteConnectionPoint::setUp(IConnectionPointContainer* container, std::u16string runningName, const IID& events,
    EventPoster poster)
{
    m_container = container;
    m_runningName = std::move(runningName);
    m_events = events;
    m_poster = std::move(poster);
}

HRESULT RemoteConnectionPoint::GetConnectionInterface(IID* iid)
{
    if (!iid)
        return E_POINTER;
    *iid = m_events;
    return S_OK;
}

HRESULT RemoteConnectionPoint::GetConnectionPointContainer(IConnectionPointContainer** container)
{
    if (!container)
        return E_POINTER;
    *container = ComPtr<IConnectionPointContainer>(m_container).detach();
    return S_OK;
}

HRESULT RemoteConnectionPoint::subscribe(Channel& channel)
{
    HRESULT hr = Channel::connect(m_runningName, channel);
    if (SUCCEEDED(hr))
        hr = greetPublisher(channel, m_runningName);
    if (FAILED(hr))
        return hr;
    WireWriter request;
    request.u8(std::uint8_t(Request::Subscribe));
    request.guid(m_events);
    std::vector<std::uint8_t> answer;
    if (!channel.send(request.bytes()) || !channel.receive(answer))
        return RPC_E_DISCONNECTED;
    WireReader in(answer);
    std::int32_t code = 0;
    return in.i32(code) ? HRESULT(code) : RPC_E_DISCONNECTED;
}

HRESULT RemoteConnectionPoint::Advise(IUnknown* sink, DWORD* cookie)
{
    if (!sink || !cookie)
        return E_POINTER;
    *cookie = 0;
    ComPtr<IDispatch> dispatch;
    // The sink's own event interface is tried first, then plain IDispatch; either way events reach
    // it through Invoke.
    if (FAILED(sink->QueryInterface(m_events, dispatch.putVoid()))
        && FAILED(sink->QueryInterface(IID_IDispatch, dispatch.putVoid())))
        return CONNECT_E_CANNOTCONNECT;
    auto subscription = std::make_unique<Subscription>();
    const HRESULT hr = subscribe(subscription->channel);
    if (FAILED(hr))
        return hr;
    Subscription& started = *subscription;
    // Held until the thread is stored, so Unadvise cannot find an entry without its reader. The
    // started reference stays valid because moving the unique_ptr into the map does not move the
    // Subscription.
    std::lock_guard lock(m_mutex);
    *cookie = m_nextCookie++;
    m_subscriptions.emplace(*cookie, std::move(subscription));
    started.reader = std::thread([this, &started, dispatch] { readEvents(started, dispatch); });
    return S_OK;
}

void RemoteConnectionPoint::readEvents(Subscription& subscription, ComPtr<IDispatch> sink)
{
    std::vector<std::uint8_t> frame;
    while (subscription.channel.receive(frame)) {
        // Shared because a std::function must be copyable; the arguments are cleared once, when
        // the last copy goes.
        auto event = std::make_shared<ArrivedEvent>();
        WireReader in(frame);
        // A malformed frame, or one with bytes left over, ends the thread; the entry stays in the
        // map until Unadvise or the destructor.
        if (!in.i32(event->dispid) || !readArguments(in, event->arguments) || !in.atEnd())
            return;
        // Holds its own sink and live flag, since the poster may run it after the subscription is
        // gone.
        auto deliver = [sink, event, live = subscription.live] {
            if (!*live)
                return;
            DISPPARAMS params {event->arguments.data(), nullptr, UINT(event->arguments.size()), 0};
            sink->Invoke(event->dispid, IID_NULL, 0, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr);
        };
        if (m_poster)
            m_poster(std::move(deliver));
        else
            deliver();
    }
}

void RemoteConnectionPoint::stop(Subscription& subscription)
{
    *subscription.live = false;
    // Wakes a reader blocked in receive; without this the join below might never return.
    subscription.channel.shutdown();
    if (subscription.reader.joinable())
        subscription.reader.join();
}

HRESULT RemoteConnectionPoint::Unadvise(DWORD cookie)
{
    std::unique_ptr<Subscription> subscription;
    {
        std::lock_guard lock(m_mutex);
        auto found = m_subscriptions.find(cookie);
        if (found == m_subscriptions.end())
            return CONNECT_E_NOCONNECTION;
        // Taken out under the lock but stopped after it, because the join may wait for a delivery
        // while other threads need the map. A second Unadvise with the same cookie gets
        // CONNECT_E_NOCONNECTION.
        subscription = std::move(found->second);
        m_subscriptions.erase(found);
    }
    stop(*subscription);
    return S_OK;
}

HRESULT RemoteConnectionPoint::EnumConnections(IEnumConnections** connections)
{
    if (connections)
        *connections = nullptr;
    return E_NOTIMPL;
}

} // namespace remote
