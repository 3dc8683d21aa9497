#pragma once
// The reader of the agent's notification stream: one thread that turns each code into an event
// for its sink, until the stream fails, a code it does not know arrives, or the owner stops it.
// The thread keeps what it needs in a state of its own, so that stopping is bounded: the owner
// waits a limited time for it, and once the owner has left it can no longer reach the owner.

#include "platform/rapi/RapiStream.h"

#include <memory>
#include <string>
#include <thread>

namespace module_orcad {

struct RapiEvent {
    enum class Kind {
        DeviceError,  // code 0: the device's code, no texts
        StreamFailed, // a read of the stream failed or came short: its HRESULT
        UnknownCode,  // a code not in the table: 0xC004040C
        InitDone,
        FirstConnectorCheckStarted,
        FirstConnectorCheckFailed,
        FirstConnectorCheckPass,
        AcquisitionStarted,
        AcquisitionIsReady,
        AcquisitionCompleted,
        AutoSettingsStarted,
        AutoSettingsCompleted,
        AutoSettingsAborted,
        LiveFiberDetected,
    };
    Kind kind = Kind::InitDone;
    HRESULT number = S_OK; // DeviceError, StreamFailed, UnknownCode
    double range = 0.0;    // AutoSettingsCompleted
    double pulse = 0.0;
    LONG time = 0;
};

class RapiEventSink {
public:
    // Called on the reader's thread; the sink keeps itself alive for the call.
    virtual void deliver(const RapiEvent& event) = 0;

protected:
    ~RapiEventSink() = default;
};

class RapiNotificationReader {
public:
    // How long the reader waits for a code before it looks at its running flag again.
    static constexpr unsigned kPollMs = 100;
    // The longest the owner waits for the reader to end.
    static constexpr unsigned kStopTimeoutMs = 2000;

    // Takes a reference to the stream and starts the thread.
    RapiNotificationReader(IRAPIStream* stream, RapiEventSink& sink);
    // Stops (see stop).
    ~RapiNotificationReader();
    RapiNotificationReader(const RapiNotificationReader&) = delete;
    RapiNotificationReader& operator=(const RapiNotificationReader&) = delete;

    // Clears the running flag, sends the close code and waits, bounded, for the thread to end;
    // from then on the sink is never called again. Called on the reader's own thread (a sink that
    // dropped the owner's last reference), it only detaches the thread.
    void stop();

private:
    struct State;
    static void run(std::shared_ptr<State> state);

    std::shared_ptr<State> m_state;
    std::thread m_thread;
};

} // namespace module_orcad
