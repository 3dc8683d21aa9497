#include "platform/rapi/Rapi.h"

#include "platform/moniker/MonikerInterfaces.h"
#include "platform/rapi/RapiWire.h"
#include "platform/remote/RemoteChannel.h"
#include "platform/win/WinApi.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

// The outcome of a search that has not yet found the device.
constexpr HRESULT kNotYetAnswered = hresultOf(0x8000000A);

// A connected socket to the current device's agent, after checking who serves it.
HRESULT connectToAgent(remote::Channel& channel)
{
    std::filesystem::path path;
    const HRESULT hr = rapi::deviceSocketPath(rapi::currentDevice(), path);
    if (FAILED(hr))
        return hr;
    const HRESULT connected = remote::Channel::connectToSocket(path, channel);
    return connected == MK_E_UNAVAILABLE ? HRESULT_FROM_WIN32(ERROR_NOT_CONNECTED) : connected;
}

// The uses of the remote API in this process and the one thread that looks for the device
// until it answers.
class Session {
public:
    static Session& instance()
    {
        static Session session;
        return session;
    }

    ~Session() { stopSearch(); }

    HRESULT begin(RAPIINIT* init)
    {
        HANDLE event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        if (!event)
            return E_OUTOFMEMORY;
        init->heRapiInit = event;
        init->hrRapiInit = kNotYetAnswered;
        std::lock_guard lifecycle(m_lifecycle);
        std::lock_guard lock(m_mutex);
        ++m_uses;
        m_events.push_back(event);
        m_waiting.push_back({init, event, std::this_thread::get_id()});
        if (!m_search.joinable()) {
            m_stop = false;
            m_search = std::thread([this] { search(); });
        }
        return S_OK;
    }

    HRESULT end()
    {
        std::vector<HANDLE> events;
        std::lock_guard lifecycle(m_lifecycle);
        {
            std::lock_guard lock(m_mutex);
            if (m_uses == 0)
                return E_FAIL;
            --m_uses;
            // A record of this thread that is still waiting is about to go away with its caller.
            std::erase_if(m_waiting, [](const Waiting& waiting) { return waiting.thread == std::this_thread::get_id(); });
            if (m_uses > 0)
                return S_OK;
            m_waiting.clear();
            events.swap(m_events);
        }
        stopSearch();
        for (HANDLE event : events)
            CloseHandle(event);
        return S_OK;
    }

private:
    struct Waiting {
        RAPIINIT* record;
        HANDLE event;
        std::thread::id thread;
    };

    void search()
    {
        std::unique_lock lock(m_mutex);
        while (!m_stop) {
            if (!m_waiting.empty()) {
                lock.unlock();
                remote::Channel probe;
                const HRESULT hr = connectToAgent(probe);
                lock.lock();
                if (hr != HRESULT_FROM_WIN32(ERROR_NOT_CONNECTED))
                    answerWaiting(hr);
            }
            m_wake.wait_for(lock, std::chrono::milliseconds(50), [this] { return m_stop; });
        }
    }

    void answerWaiting(HRESULT hr)
    {
        for (const Waiting& waiting : m_waiting) {
            waiting.record->hrRapiInit = hr;
            SetEvent(waiting.event);
        }
        m_waiting.clear();
    }

    // Notified under the lock: the last use may end on a detached thread (a remote module released
    // from inside its own event), and the lock orders that notification before the session's
    // destruction at exit.
    void stopSearch()
    {
        {
            std::lock_guard lock(m_mutex);
            m_stop = true;
            m_wake.notify_all();
        }
        if (m_search.joinable())
            m_search.join();
    }

    // Serialises the starts and ends of uses, so the search thread is never started while an
    // end waits for it to stop.
    std::mutex m_lifecycle;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::thread m_search;
    bool m_stop = false;
    unsigned m_uses = 0;
    std::vector<HANDLE> m_events;
    std::vector<Waiting> m_waiting;
};

std::mutex g_deviceMutex;
std::u16string g_device = rapi::kDefaultDevice;

HRESULT copyReply(const std::vector<std::uint8_t>& reply, DWORD* outputSize, BYTE** output)
{
    if (reply.empty())
        return S_OK;
    auto* buffer = static_cast<BYTE*>(LocalAlloc(LMEM_FIXED, reply.size()));
    if (!buffer)
        return E_OUTOFMEMORY;
    std::copy(reply.begin(), reply.end(), buffer);
    *output = buffer;
    *outputSize = DWORD(reply.size());
    return S_OK;
}

} // namespace

HRESULT CeRapiInitEx(RAPIINIT* init)
{
    if (!init || init->cbSize != sizeof(RAPIINIT))
        return E_INVALIDARG;
    return Session::instance().begin(init);
}

HRESULT CeRapiUninit()
{
    return Session::instance().end();
}

HRESULT CeRapiInvoke(LPCWSTR dllPath, LPCWSTR functionName, DWORD inputSize, BYTE* input, DWORD* outputSize,
    BYTE** output, IRAPIStream** stream, DWORD /*reserved*/)
{
    if (outputSize)
        *outputSize = 0;
    if (output)
        *output = nullptr;
    if (stream)
        *stream = nullptr;
    if (!dllPath || !functionName || (inputSize > 0 && !input) || (!stream && (!outputSize || !output)))
        return E_INVALIDARG;

    rapi::Invocation invocation;
    invocation.mode = stream ? rapi::InvokeMode::Stream : rapi::InvokeMode::Block;
    invocation.library = dllPath;
    invocation.entryPoint = functionName;
    invocation.request.assign(input, input + inputSize);

    remote::Channel channel;
    HRESULT hr = connectToAgent(channel);
    if (FAILED(hr))
        return hr;
    std::vector<std::uint8_t> answer;
    std::vector<std::uint8_t> reply;
    if (!channel.send(rapi::encodeInvocation(invocation)) || !channel.receive(answer)
        || !rapi::decodeAnswer(answer, hr, reply))
        return RPC_E_DISCONNECTED;
    if (!stream)
        return FAILED(copyReply(reply, outputSize, output)) ? E_OUTOFMEMORY : hr;
    if (FAILED(hr))
        return hr;
    const int socket = ::fcntl(channel.socket(), F_DUPFD_CLOEXEC, 0);
    if (socket < 0)
        return E_FAIL;
    *stream = rapi::SocketStream::create(socket);
    if (!*stream) {
        ::close(socket);
        return E_OUTOFMEMORY;
    }
    return hr;
}

namespace rapi {

LONG callDeviceService(std::u16string_view service, const std::vector<std::u16string>& texts,
    std::vector<std::uint8_t>& reply)
{
    reply.clear();
    remote::Channel channel;
    if (FAILED(connectToAgent(channel)))
        return ERROR_NOT_CONNECTED;
    const Invocation invocation {InvokeMode::Service, {}, std::u16string(service), encodeTexts(texts)};
    std::vector<std::uint8_t> answer;
    HRESULT status = S_OK;
    if (!channel.send(encodeInvocation(invocation)) || !channel.receive(answer) || !decodeAnswer(answer, status, reply))
        return ERROR_NOT_CONNECTED;
    return LONG(status);
}

void setDevice(std::u16string_view device)
{
    std::lock_guard lock(g_deviceMutex);
    g_device = device;
}

std::u16string currentDevice()
{
    std::lock_guard lock(g_deviceMutex);
    return g_device;
}

} // namespace rapi
