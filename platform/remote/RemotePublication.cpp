/*
 * Serves one object to other processes over a local stream socket. publish() binds the path
 * derived from the running name and starts an acceptor thread, which gives each connection a
 * thread of its own. That thread demands a greeting, then answers requests one after another until
 * a subscription turns it into a one-way sender of events. Connections run side by side, so the
 * object can be called from several threads at once. Shutdown sets m_stopping and then wakes the
 * blocked waits: the acceptor through an eventfd, the connections by shutting down their channels.
 */
#include "platform/remote/RemotePublication.h"

#include "platform/com/Bstr.h"
#include "platform/com/SocketAddress.h"
#include "platform/com/Variant.h"
#include "platform/com/VariantValue.h"
#include "platform/moniker/MonikerInterfaces.h"
#include "platform/moniker/ProbeTypes.h"
#include "platform/remote/DispatchMessages.h"
#include "platform/remote/RemoteChannel.h"

#include <cerrno>
#include <cstring>
#include <deque>

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace remote {

namespace {

// The events waiting to go to one subscriber. The forwarding sink and the connection share it,
// so that a sink the object still holds after the connection ended only drops what it gets.
class EventQueue {
public:
    EventQueue() : m_signal(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) { }
    ~EventQueue() { ::close(m_signal); }
    EventQueue(const EventQueue&) = delete;
    EventQueue& operator=(const EventQueue&) = delete;

    int signal() const { return m_signal; }
    void push(std::vector<std::uint8_t> frame)
    {
        std::lock_guard lock(m_mutex);
        if (m_closed)
            return;
        m_frames.push_back(std::move(frame));
        const std::uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = ::write(m_signal, &one, sizeof one);
    }
    // Resets the counter before it empties the queue. A frame pushed between the two steps is
    // taken at once and merely leaves the signal set for one more, empty round; in the opposite
    // order its signal would be swallowed and the frame would wait for the next event.
    std::deque<std::vector<std::uint8_t>> take()
    {
        std::uint64_t count = 0;
        [[maybe_unused]] const ssize_t got = ::read(m_signal, &count, sizeof count);
        std::lock_guard lock(m_mutex);
        return std::exchange(m_frames, {});
    }
    void close()
    {
        std::lock_guard lock(m_mutex);
        m_closed = true;
        m_frames.clear();
    }

private:
    const int m_signal;
    std::mutex m_mutex;
    std::deque<std::vector<std::uint8_t>> m_frames;
    bool m_closed = false;
};

// The sink the published object fires to: each event becomes a frame of its dispatch id and
// arguments. An argument that cannot cross (an interface) goes as VT_EMPTY.
class EventForwarder : public ObjectRoot, public IDispatch {
public:
    using Interfaces = InterfaceList<IDispatch>;
    static constexpr bool kKeepsServerLoaded = false;

    void setQueue(std::shared_ptr<EventQueue> queue) { m_queue = std::move(queue); }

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
    HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    // The frame holds the dispatch id, the argument count and the arguments in the order of
    // rgvarg, which by the IDispatch convention is last argument first: three arguments a, b, c go
    // as id, 3, c, b, a. S_OK says only that the event was handed to the queue.
    HRESULT Invoke(DISPID dispid, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT* result, EXCEPINFO*, UINT*) override
    {
        if (result)
            VariantInit(result);
        WireWriter frame;
        frame.i32(dispid);
        const UINT count = params && params->rgvarg ? params->cArgs : 0;
        frame.u32(count);
        for (UINT i = 0; i < count; ++i) {
            // Encoded apart from the frame, because an array can fail at a later element with part
            // of it already written; only a complete argument is appended.
            WireWriter argument;
            if (FAILED(argument.variant(params->rgvarg[i]))) {
                frame.u16(VT_EMPTY);
                continue;
            }
            frame.append(argument);
        }
        m_queue->push(frame.bytes());
        return S_OK;
    }

private:
    std::shared_ptr<EventQueue> m_queue;
};

HRESULT reply(Channel& channel, const WireWriter& answer)
{
    return channel.send(answer.bytes()) ? S_OK : RPC_E_DISCONNECTED;
}

} // namespace

// Held through a unique_ptr because its thread keeps a reference to it, so its address must not
// change. The thread sets done as its last step, so reapFinished() can join it without a long
// wait.
struct RemotePublication::Connection {
    Channel channel;
    std::thread thread;
    std::atomic<bool> done{false};
};

RemotePublication::RemotePublication(std::u16string runningName, IUnknown* object, PlatformDescription description)
    : m_runningName(std::move(runningName)), m_object(object), m_description(std::move(description))
{
}

// Hands out the publication only once it is listening; on failure the caller's pointer keeps its
// value. The acceptor gets the raw pointer, which stays valid when the unique_ptr moves, and the
// destructor joins that thread.
HRESULT RemotePublication::publish(std::u16string runningName, IUnknown* object, PlatformDescription description,
    std::unique_ptr<RemotePublication>& publication)
{
    if (!object || runningName.empty())
        return E_INVALIDARG;
    std::unique_ptr<RemotePublication> published(
        new RemotePublication(std::move(runningName), object, std::move(description)));
    const HRESULT hr = published->listen();
    if (FAILED(hr))
        return hr;
    published->m_acceptor = std::thread([raw = published.get()] { raw->acceptLoop(); });
    publication = std::move(published);
    return S_OK;
}

HRESULT RemotePublication::listen()
{
    std::filesystem::path path;
    HRESULT hr = socketPathOf(m_runningName, path);
    if (FAILED(hr))
        return hr;
    m_socketPath = path.string();
    m_listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    m_wake = ::eventfd(0, EFD_CLOEXEC);
    if (m_listener < 0 || m_wake < 0)
        return E_FAIL;
    sockaddr_un address;
    if (!duve::socketAddress(path, address))
        return E_INVALIDARG;
    if (::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        if (errno != EADDRINUSE)
            return E_ACCESSDENIED;
        // The path exists, which has two possible causes. A trial connection tells them apart: if
        // it succeeds, a live publisher holds the name; if it fails, the socket is a leftover, so
        // the path is removed and bound a second time.
        Channel live;
        if (SUCCEEDED(Channel::connect(m_runningName, live)))
            return CO_E_OBJISREG;
        ::unlink(m_socketPath.c_str());
        if (::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
            return E_ACCESSDENIED;
    }
    return ::listen(m_listener, 16) == 0 ? S_OK : E_FAIL;
}

RemotePublication::~RemotePublication()
{
    m_stopping = true;
    if (m_acceptor.joinable()) {
        // The acceptor does not read this counter, so it stays readable once written: the wake-up
        // holds even if the acceptor has not reached poll() yet.
        const std::uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = ::write(m_wake, &one, sizeof one);
        m_acceptor.join();
    }
    if (m_listener >= 0) {
        ::close(m_listener);
        ::unlink(m_socketPath.c_str());
    }
    if (m_wake >= 0)
        ::close(m_wake);
    // With the acceptor joined, no connection can be added any more. All channels are shut down
    // before the first join, so the threads wind down together rather than one after another.
    std::list<std::unique_ptr<Connection>> connections;
    {
        std::lock_guard lock(m_mutex);
        connections = std::move(m_connections);
    }
    for (auto& connection : connections)
        connection->channel.shutdown();
    for (auto& connection : connections)
        connection->thread.join();
}

void RemotePublication::acceptLoop()
{
    while (!m_stopping) {
        // Both revents start at zero, so a poll() interrupted by a signal falls through to the
        // check below and goes round again.
        pollfd waits[2] = {{m_listener, POLLIN, 0}, {m_wake, POLLIN, 0}};
        if (::poll(waits, 2, -1) < 0 && errno != EINTR)
            return;
        if (m_stopping || !(waits[0].revents & POLLIN))
            continue;
        const int socket = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (socket < 0)
            continue;
        Channel channel(socket);
        // Another user's process gets nothing, not even an answer.
        if (!peerIsSameUser(socket))
            continue;
        // Has to run before the lock below is taken, since it locks the same non-recursive mutex
        // itself.
        reapFinished();
        auto connection = std::make_unique<Connection>();
        connection->channel = std::move(channel);
        Connection& started = *connection;
        std::lock_guard lock(m_mutex);
        m_connections.push_back(std::move(connection));
        started.thread = std::thread([this, &started] {
            serve(started);
            started.done = true;
        });
    }
}

void RemotePublication::reapFinished()
{
    std::lock_guard lock(m_mutex);
    for (auto it = m_connections.begin(); it != m_connections.end();) {
        if (!(*it)->done) {
            ++it;
            continue;
        }
        (*it)->thread.join();
        it = m_connections.erase(it);
    }
}

// The first request must be a greeting with the exact running name; anything else is answered with
// MK_E_UNAVAILABLE and ends the service. Later requests are handled one at a time, each answered
// before the next is read, so calls in parallel need several connections.
void RemotePublication::serve(Connection& connection)
{
    std::vector<std::uint8_t> request;
    if (!connection.channel.receive(request))
        return;
    WireReader hello(request);
    std::uint8_t kind = 0;
    std::u16string name;
    const bool known = hello.u8(kind) && Request(kind) == Request::Hello && hello.text(name) && name == m_runningName;
    WireWriter greeting;
    greeting.i32(known ? S_OK : MK_E_UNAVAILABLE);
    if (FAILED(reply(connection.channel, greeting)) || !known)
        return;
    while (!m_stopping && connection.channel.receive(request)) {
        WireReader in(request);
        GUID events {};
        if (in.u8(kind) && Request(kind) == Request::Subscribe && in.guid(events)) {
            forwardEvents(connection, events);
            return;
        }
        if (!answer(connection.channel, request))
            return;
    }
}

// Returns false for an unknown or malformed request and when the reply cannot be sent, and serve()
// then stops. A call the object itself refuses still counts as answered: its HRESULT heads the
// reply.
bool RemotePublication::answer(Channel& channel, const std::vector<std::uint8_t>& request)
{
    WireReader in(request);
    std::uint8_t kind = 0;
    in.u8(kind);
    WireWriter out;
    switch (Request(kind)) {
    case Request::Invoke: {
        std::int32_t dispid = 0;
        std::uint16_t flags = 0;
        std::vector<VARIANT> arguments;
        if (!in.i32(dispid) || !in.u16(flags) || !readArguments(in, arguments) || !in.atEnd()) {
            clearArguments(arguments);
            return false;
        }
        // A property put must name its value argument DISPID_PROPERTYPUT. The request carries no
        // named arguments, so this one is restored from the flags.
        DISPID putId = DISPID_PROPERTYPUT;
        DISPPARAMS params {arguments.data(), nullptr, UINT(arguments.size()), 0};
        if (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) {
            params.rgdispidNamedArgs = &putId;
            params.cNamedArgs = 1;
        }
        ComPtr<IDispatch> dispatch;
        Variant result;
        EXCEPINFO exception {};
        UINT argError = 0;
        HRESULT hr = m_object->QueryInterface(IID_IDispatch, dispatch.putVoid());
        if (SUCCEEDED(hr))
            hr = dispatch->Invoke(dispid, IID_NULL, 0, flags, &params, result.put(), &exception, &argError);
        clearArguments(arguments);
        WireWriter value;
        // The call has already taken effect when its result proves unable to cross, as an
        // interface does; the client then gets DISP_E_BADVARTYPE and an empty value. The writer
        // starts afresh because a failing array may have left bytes in it.
        if (FAILED(value.variant(*result.get()))) {
            hr = DISP_E_BADVARTYPE;
            value = WireWriter();
            value.u16(VT_EMPTY);
        }
        out.i32(hr);
        out.append(value);
        writeException(out, exception);
        clearException(exception);
        out.u32(argError);
        break;
    }
    case Request::State:
    case Request::StateText: {
        ComPtr<IInstrument> instrument;
        HRESULT hr = m_object->QueryInterface(IInstrument::iid, instrument.putVoid());
        EInstrumentState state = InstrumentUninitialized;
        Bstr text;
        if (SUCCEEDED(hr))
            hr = Request(kind) == Request::State ? instrument->get_InstrumentState(&state)
                                                 : instrument->get_InstrumentStateDescription(text.put());
        out.i32(hr);
        if (Request(kind) == Request::State)
            out.i32(state);
        else
            out.bstr(text.get());
        break;
    }
    case Request::Describe:
        out.i32(S_OK);
        out.text(m_description.description);
        out.i32(m_description.modelNumber);
        out.i32(m_description.identifier);
        break;
    default:
        return false;
    }
    return SUCCEEDED(reply(channel, out));
}

void RemotePublication::forwardEvents(Connection& connection, const GUID& events)
{
    auto queue = std::make_shared<EventQueue>();
    auto forwarder = ComObject<EventForwarder>::make();
    forwarder->setQueue(queue);
    ComPtr<IConnectionPointContainer> container;
    ComPtr<IConnectionPoint> point;
    DWORD cookie = 0;
    HRESULT hr = m_object->QueryInterface(IConnectionPointContainer::iid, container.putVoid());
    if (SUCCEEDED(hr))
        hr = container->FindConnectionPoint(events, point.put());
    if (SUCCEEDED(hr))
        hr = point->Advise(static_cast<IDispatch*>(forwarder.get()), &cookie);
    // The subscriber learns how the Advise went before it gets any event; events fired in the
    // meantime wait in the queue. If this answer cannot be sent, the Advise is undone.
    WireWriter answer;
    answer.i32(hr);
    if (FAILED(reply(connection.channel, answer)) || FAILED(hr)) {
        if (SUCCEEDED(hr))
            point->Unadvise(cookie);
        return;
    }
    for (bool open = true; open && !m_stopping;) {
        pollfd waits[2] = {{connection.channel.socket(), POLLIN, 0}, {queue->signal(), POLLIN, 0}};
        if (::poll(waits, 2, -1) < 0 && errno != EINTR)
            break;
        // The subscriber sends nothing more: anything readable is its end.
        if (waits[0].revents)
            break;
        for (const auto& frame : queue->take())
            open = open && connection.channel.send(frame);
    }
    // Closed before the Unadvise, so that events fired while it runs are dropped. The object may
    // hold the forwarder longer than this function lasts, which is why both share the queue.
    queue->close();
    point->Unadvise(cookie);
}

} // namespace remote
