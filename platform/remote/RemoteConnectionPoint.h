#pragma once
// A connection point of a published object, seen from the client: each Advise opens a
// connection of its own on which the publisher sends the events; a thread reads them and hands
// each to the poster, which calls the sink. Unadvise ends the connection and waits for its
// thread; an event already posted for a sink that is no longer advised is dropped.

#include "platform/com/ComObject.h"
#include "platform/remote/DispatchProxy.h"

#include <atomic>
#include <map>
#include <memory>
#include <thread>

namespace remote {

class RemoteConnectionPoint : public ObjectRoot, public IConnectionPoint {
public:
    using Interfaces = InterfaceList<IConnectionPoint>;
    static constexpr bool kKeepsServerLoaded = false;

    ~RemoteConnectionPoint();

    void setUp(IConnectionPointContainer* container, std::u16string runningName, const IID& events,
        EventPoster poster);

    HRESULT GetConnectionInterface(IID* iid) override;
    HRESULT GetConnectionPointContainer(IConnectionPointContainer** container) override;
    HRESULT Advise(IUnknown* sink, DWORD* cookie) override;
    HRESULT Unadvise(DWORD cookie) override;
    HRESULT EnumConnections(IEnumConnections** connections) override;

private:
    struct Subscription {
        Channel channel;
        std::thread reader;
        std::shared_ptr<std::atomic<bool>> live = std::make_shared<std::atomic<bool>>(true);
    };

    HRESULT subscribe(Channel& channel);
    void readEvents(Subscription& subscription, ComPtr<IDispatch> sink);
    static void stop(Subscription& subscription);

    ComPtr<IConnectionPointContainer> m_container;
    std::u16string m_runningName;
    IID m_events {};
    EventPoster m_poster;
    std::mutex m_mutex;
    std::map<DWORD, std::unique_ptr<Subscription>> m_subscriptions;
    DWORD m_nextCookie = 1;
};

} // namespace remote
