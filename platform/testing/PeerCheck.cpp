/*
 * A forked child changes its user, connects to the socket and sends one framed message, and its
 * exit status brings the result back: 1 for an answer, 0 for none, 2 or 3 when the set-up failed.
 * Address and message are built before the fork, so the child has nothing left to allocate.
 */
#include "platform/testing/PeerCheck.h"

#include "platform/com/SocketAddress.h"

#include <gtest/gtest.h>

#include <cstring>

#include <sys/fsuid.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace duve::testing {

bool answersAnotherUser(const std::filesystem::path& socketPath, const std::vector<std::uint8_t>& frame)
{
    sockaddr_un address;
    if (!duve::socketAddress(socketPath, address))
        return false;
    const std::uint32_t size = std::uint32_t(frame.size());
    // The length goes lowest byte first whatever the machine's own order: a frame of 300 bytes
    // starts with 44, 1, 0, 0.
    std::vector<std::uint8_t> message {std::uint8_t(size), std::uint8_t(size >> 8), std::uint8_t(size >> 16), std::uint8_t(size >> 24)};
    message.insert(message.end(), frame.begin(), frame.end());

    const pid_t child = ::fork();
    if (child == 0) {
        // Only system calls from here: the parent's other threads do not exist in the child.
        if (::syscall(SYS_setresuid, 0, 65534, 0) != 0)
            ::_exit(2);
        ::setfsuid(0);
        // Changing the effective user also moved the file system user, so setfsuid has to come
        // after it and before this connect.
        const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (socket < 0 || ::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
            ::_exit(3);
        ::send(socket, message.data(), message.size(), MSG_NOSIGNAL);
        std::uint8_t answer[4];
        ::_exit(::recv(socket, answer, sizeof answer, MSG_WAITALL) == 4 ? 1 : 0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_LT(WEXITSTATUS(status), 2) << "the child could not connect as another user";
    return WEXITSTATUS(status) == 1;
}

} // namespace duve::testing
