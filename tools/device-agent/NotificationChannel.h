#pragma once
// The notification streams of the desktops connected to the agent: each connection opens one
// ("Rapi_RapiOpen"), and the module's events are written on every open stream as a code and its
// payload. A stream is served until its desktop sends the close code or goes away.

#include "platform/rapi/RapiStream.h"

#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

namespace device_agent {

class NotificationChannel {
public:
    NotificationChannel() = default;
    NotificationChannel(const NotificationChannel&) = delete;
    NotificationChannel& operator=(const NotificationChannel&) = delete;

    // Holds the stream open until the close code comes or a read fails; when it was the last one
    // open, `lastClosed` runs before the stream is let go, so the desktop sees its end after it.
    void serve(IRAPIStream* stream, const std::function<void()>& lastClosed);
    // Writes the message on every open stream; a stream whose write fails is left to its reader.
    void broadcast(const std::vector<std::uint8_t>& message);
    std::size_t openStreams();

private:
    std::mutex m_mutex;
    std::vector<IRAPIStream*> m_streams;
};

} // namespace device_agent
