/*
 * A thread of its own runs the loop here: it reads a four-byte code, reads the payload if that
 * code has one, and hands one event to the sink. The loop and its owner meet only in a shared
 * state, where one mutex guards the sink and another the end signal. Keep-alive codes and empty
 * polls yield no event, while a failed read or an unknown code yields a last one and ends the
 * loop. Stopping detaches the sink first, then ends the loop.
 */
#include "modules/ModuleOrcaDRapi/RapiNotificationReader.h"

#include "modules/ModuleOrcaDRapi/RapiEntryPoints.h"
#include "platform/server/ComApi.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>

namespace module_orcad {

namespace {

constexpr HRESULT kUnknownNotification = hresultOf(0xC004040C);
constexpr HRESULT kReadTimedOut = HRESULT_FROM_WIN32(ERROR_TIMEOUT);

using Kind = RapiEvent::Kind;

// The events of the codes without payload.
bool plainEventOf(std::uint32_t code, Kind& kind)
{
    using rapi::Notification;
    // A false return leaves kind untouched. Codes with a payload are handled before this call,
    // because their extra bytes must be read off the stream.
    switch (static_cast<Notification>(code)) {
    case Notification::InitDone: kind = Kind::InitDone; return true;
    case Notification::FirstConnectorCheckStarted: kind = Kind::FirstConnectorCheckStarted; return true;
    case Notification::FirstConnectorCheckFailed: kind = Kind::FirstConnectorCheckFailed; return true;
    case Notification::FirstConnectorCheckPass: kind = Kind::FirstConnectorCheckPass; return true;
    case Notification::AcquisitionStarted: kind = Kind::AcquisitionStarted; return true;
    case Notification::AcquisitionIsReady: kind = Kind::AcquisitionIsReady; return true;
    case Notification::AcquisitionCompleted: kind = Kind::AcquisitionCompleted; return true;
    case Notification::AutoSettingsStarted: kind = Kind::AutoSettingsStarted; return true;
    case Notification::AutoSettingsAborted: kind = Kind::AutoSettingsAborted; return true;
    case Notification::LiveFiberDetected: kind = Kind::LiveFiberDetected; return true;
    default: return false;
    }
}

} // namespace

// Owner and thread each hold a shared pointer to this, so a thread detached after a timed-out stop
// still has valid memory to finish with.
struct RapiNotificationReader::State {
    ComPtr<IRAPIStream> stream;
    std::atomic<bool> running {true};
    // Held while the sink is called, so that the owner never leaves during a delivery; recursive
    // for a sink that drops the owner's last reference from inside the delivery.
    std::recursive_mutex sinkMutex;
    RapiEventSink* sink = nullptr;
    std::mutex doneMutex;
    std::condition_variable doneChanged;
    bool done = false;

    void deliver(const RapiEvent& event)
    {
        std::lock_guard lock(sinkMutex);
        if (sink)
            sink->deliver(event);
    }

    // The whole of `size` bytes: a short or failed read is a failure, never a partial success. A
    // code that does not come within the poll time lets the reader look at its running flag;
    // inside a message it waits on while running.
    HRESULT readExactly(void* buffer, ULONG size, bool messageStart)
    {
        for (;;) {
            ULONG read = 0;
            const HRESULT hr = stream->Read(buffer, size, &read);
            // Only a timeout that brought no bytes is retried, since each attempt fills the buffer
            // from its start.
            if (hr == kReadTimedOut && read == 0) {
                if (!running || messageStart)
                    return hr;
                continue;
            }
            if (FAILED(hr))
                return hr;
            // A successful read that came short, say 2 bytes of a 4-byte code, becomes
            // STG_E_READFAULT.
            return read == size ? S_OK : STG_E_READFAULT;
        }
    }

    void finish()
    {
        std::lock_guard lock(doneMutex);
        done = true;
        doneChanged.notify_all();
    }
};

// The stream must not be null. The state and the read timeout are set before the thread starts, as
// the thread uses both at once.
RapiNotificationReader::RapiNotificationReader(IRAPIStream* stream, RapiEventSink& sink)
    : m_state(std::make_shared<State>())
{
    m_state->stream = ComPtr<IRAPIStream>(stream);
    m_state->sink = &sink;
    stream->SetRapiStat(STREAM_TIMEOUT_READ, kPollMs);
    m_thread = std::thread(&RapiNotificationReader::run, m_state);
}

RapiNotificationReader::~RapiNotificationReader()
{
    stop();
}

void RapiNotificationReader::run(std::shared_ptr<State> state)
{
    // Only a successful call may be balanced by CoUninitialize, hence the remembered flag.
    const bool apartment = SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED));
    while (state->running) {
        std::uint32_t code = 0;
        HRESULT hr = state->readExactly(&code, sizeof code, true);
        if (hr == kReadTimedOut)
            continue;
        RapiEvent event;
        if (FAILED(hr)) {
            event.kind = Kind::StreamFailed;
            event.number = hr;
            state->deliver(event);
            break;
        }
        if (code == static_cast<std::uint32_t>(rapi::Notification::KeepAlive))
            continue;
        if (code == static_cast<std::uint32_t>(rapi::Notification::Error)) {
            std::int32_t number = 0;
            hr = state->readExactly(&number, sizeof number, false);
            event.kind = Kind::DeviceError;
            event.number = static_cast<HRESULT>(number);
        } else if (code == static_cast<std::uint32_t>(rapi::Notification::AutoSettingsCompleted)) {
            std::uint8_t payload[20] = {};
            hr = state->readExactly(payload, sizeof payload, false);
            // After a failed read this decodes zeros or partial bytes; the check below then
            // replaces the whole event.
            const auto values = rapi::decode(rapi::layouts::kAutoSettingsCompleted, payload);
            event.kind = Kind::AutoSettingsCompleted;
            event.range = rapi::asDouble(values[0]);
            event.pulse = rapi::asDouble(values[1]);
            event.time = static_cast<LONG>(rapi::asInteger(values[2]));
        } else if (!plainEventOf(code, event.kind)) {
            // The length of an unknown code's payload is unknown too, so the next code could not
            // be located and reading ends.
            event.kind = Kind::UnknownCode;
            event.number = kUnknownNotification;
            state->deliver(event);
            break;
        }
        if (FAILED(hr)) {
            event = RapiEvent {Kind::StreamFailed, hr};
            state->deliver(event);
            break;
        }
        state->deliver(event);
    }
    state->running = false;
    if (apartment)
        CoUninitialize();
    // Signalled last, so an owner that sees done has almost nothing left to join.
    state->finish();
}

void RapiNotificationReader::stop()
{
    // A joined or detached thread is not joinable, which makes a second stop, such as the
    // destructor's, do nothing.
    if (!m_thread.joinable())
        return;
    {
        // Taking the mutex waits out a delivery under way on the reader's thread. The sink goes
        // before the running flag, so a read failure caused by the stop is reported to nobody.
        std::lock_guard lock(m_state->sinkMutex);
        m_state->sink = nullptr;
    }
    m_state->running = false;
    const auto close = rapi::encodeNotification(rapi::Notification::Close);
    m_state->stream->Write(close.data(), static_cast<ULONG>(close.size()), nullptr);
    if (m_thread.get_id() == std::this_thread::get_id()) {
        m_thread.detach();
        return;
    }
    std::unique_lock lock(m_state->doneMutex);
    // The predicate also covers a thread that finished before the wait began.
    const bool ended = m_state->doneChanged.wait_for(
        lock, std::chrono::milliseconds(kStopTimeoutMs), [&] { return m_state->done; });
    lock.unlock();
    if (ended)
        m_thread.join();
    else
        m_thread.detach();
}

} // namespace module_orcad
