/*
 * Keeps the open notification streams in one list under a mutex. Each serve call blocks on reads
 * of its own stream, while broadcast writes to the whole list.
 */
#include "tools/device-agent/NotificationChannel.h"

#include "modules/ModuleOrcaDRapi/RapiEntryPoints.h"

#include <algorithm>

namespace device_agent {

void NotificationChannel::serve(IRAPIStream* stream, const std::function<void()>& lastClosed)
{
    namespace rapi = module_orcad::rapi;
    stream->AddRef();
    {
        std::lock_guard lock(m_mutex);
        m_streams.push_back(stream);
    }
    // The desktop sends nothing but the close code; anything else is read and dropped.
    for (;;) {
        std::uint8_t code[4] = {};
        ULONG read = 0;
        if (FAILED(stream->Read(code, sizeof code, &read)) || read != sizeof code)
            break;
        const auto values = rapi::decode(rapi::layouts::kNotificationCode, code);
        if (rapi::asInteger(values.front()) == std::int64_t(rapi::Notification::Close))
            break;
    }
    bool last = false;
    {
        std::lock_guard lock(m_mutex);
        // The stream leaves the list before its reference goes, so a broadcast cannot write to it
        // after the release.
        std::erase(m_streams, stream);
        last = m_streams.empty();
    }
    // Called with the mutex released: it is not recursive, so a callback that reached broadcast or
    // openStreams while it was held would deadlock.
    if (last)
        lastClosed();
    stream->Release();
}

void NotificationChannel::broadcast(const std::vector<std::uint8_t>& message)
{
    std::lock_guard lock(m_mutex);
    for (IRAPIStream* stream : m_streams) {
        ULONG written = 0;
        stream->Write(message.data(), ULONG(message.size()), &written);
    }
}

std::size_t NotificationChannel::openStreams()
{
    std::lock_guard lock(m_mutex);
    return m_streams.size();
}

} // namespace device_agent
