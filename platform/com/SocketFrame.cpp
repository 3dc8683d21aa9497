/*
 * Moves length-prefixed frames over a stream socket. Sending and receiving share one loop that
 * carries on after partial transfers, and both refuse a frame above the caller's limit: the sender
 * before it writes anything, the receiver once the header is in.
 */
#include "platform/com/SocketFrame.h"

#include "platform/com/LittleEndian.h"

#include <cerrno>

#include <sys/socket.h>

namespace duve {

namespace {

// Repeats `step` (a send or a receive of what is left) until all `size` bytes went through;
// false when the peer has gone.
template <class Byte, class Step>
bool transferAll(Byte* bytes, std::size_t size, Step step)
{
    while (size > 0) {
        const ssize_t done = step(bytes, size);
        if (done < 0 && errno == EINTR)
            continue;
        // Zero from recv means the peer closed its end; part of the bytes may already have gone
        // through.
        if (done <= 0)
            return false;
        bytes += done;
        size -= std::size_t(done);
    }
    return true;
}

bool writeAll(int socket, const std::uint8_t* bytes, std::size_t size)
{
    return transferAll(bytes, size, [socket](const std::uint8_t* at, std::size_t left) {
        // MSG_NOSIGNAL makes a send to a closed peer fail with EPIPE instead of raising SIGPIPE,
        // which by default ends the process.
        return ::send(socket, at, left, MSG_NOSIGNAL);
    });
}

bool readAll(int socket, std::uint8_t* bytes, std::size_t size)
{
    return transferAll(bytes, size, [socket](std::uint8_t* at, std::size_t left) { return ::recv(socket, at, left, 0); });
}

} // namespace

bool sendFrame(int socket, const std::vector<std::uint8_t>& frame, std::uint32_t maxFrame)
{
    if (socket < 0 || frame.size() > maxFrame)
        return false;
    const auto size = std::uint32_t(frame.size());
    // A frame of 0x0102 bytes gets the header 02 01 00 00.
    const std::uint8_t header[4] = {std::uint8_t(size), std::uint8_t(size >> 8), std::uint8_t(size >> 16),
        std::uint8_t(size >> 24)};
    return writeAll(socket, header, sizeof header) && writeAll(socket, frame.data(), frame.size());
}

bool receiveFrame(int socket, std::vector<std::uint8_t>& frame, std::uint32_t maxFrame)
{
    std::uint8_t header[4];
    if (socket < 0 || !readAll(socket, header, sizeof header))
        return false;
    const std::uint32_t size = readU32(header);
    // Tested before the resize, so an announced length cannot grow the buffer beyond maxFrame.
    if (size > maxFrame)
        return false;
    frame.resize(size);
    return readAll(socket, frame.data(), size);
}

} // namespace duve
