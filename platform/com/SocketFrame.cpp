#include "platform/com/SocketFrame.h"

#include <cerrno>

#include <sys/socket.h>

namespace duve {

namespace {

bool writeAll(int socket, const std::uint8_t* bytes, std::size_t size)
{
    while (size > 0) {
        const ssize_t written = ::send(socket, bytes, size, MSG_NOSIGNAL);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes += written;
        size -= std::size_t(written);
    }
    return true;
}

bool readAll(int socket, std::uint8_t* bytes, std::size_t size)
{
    while (size > 0) {
        const ssize_t got = ::recv(socket, bytes, size, 0);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        bytes += got;
        size -= std::size_t(got);
    }
    return true;
}

} // namespace

bool sendFrame(int socket, const std::vector<std::uint8_t>& frame, std::uint32_t maxFrame)
{
    if (socket < 0 || frame.size() > maxFrame)
        return false;
    const auto size = std::uint32_t(frame.size());
    const std::uint8_t header[4] = {std::uint8_t(size), std::uint8_t(size >> 8), std::uint8_t(size >> 16),
        std::uint8_t(size >> 24)};
    return writeAll(socket, header, sizeof header) && writeAll(socket, frame.data(), frame.size());
}

bool receiveFrame(int socket, std::vector<std::uint8_t>& frame, std::uint32_t maxFrame)
{
    std::uint8_t header[4];
    if (socket < 0 || !readAll(socket, header, sizeof header))
        return false;
    const std::uint32_t size = std::uint32_t(header[0]) | std::uint32_t(header[1]) << 8
        | std::uint32_t(header[2]) << 16 | std::uint32_t(header[3]) << 24;
    if (size > maxFrame)
        return false;
    frame.resize(size);
    return readAll(socket, frame.data(), size);
}

} // namespace duve
