/*
 * Checks that a path becomes a Unix-domain address just when it fits sun_path together with its
 * terminating zero, and that bind and connect accept the address so filled.
 */
#include "platform/com/SocketAddress.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include <sys/socket.h>
#include <unistd.h>

namespace {

TEST(SocketAddress, APathFitsOnlyWithItsEndWhole)
{
    // Taken from the structure so that the edge cases follow the platform: with the 108 bytes of
    // Linux, a path of 107 characters fits and one of 108 does not.
    constexpr std::size_t kRoom = sizeof(sockaddr_un::sun_path);
    struct Case {
        std::string path;
        bool fits;
    };
    const Case cases[] = {
        {"/tmp/a.sock", true},
        {"/" + std::string(kRoom - 2, 'a'), true}, // the terminating zero takes the last byte
        {"/" + std::string(kRoom - 1, 'a'), false},
        {"/" + std::string(3 * kRoom, 'a'), false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.size());
        sockaddr_un address;
        ASSERT_EQ(duve::socketAddress(c.path, address), c.fits);
        // A refused path leaves nothing to compare, as the address starts uninitialised.
        if (c.fits) {
            EXPECT_EQ(address.sun_family, AF_UNIX);
            EXPECT_STREQ(address.sun_path, c.path.c_str());
        }
    }
}

// The address reaches the socket bound at it.
TEST(SocketAddress, ASocketIsReachedAtItsOwnPath)
{
    // An array, not a pointer to a literal, since mkdtemp writes the chosen name over the X's.
    char folder[] = "/tmp/socket-address-XXXXXX";
    ASSERT_NE(::mkdtemp(folder), nullptr);
    const std::string path = std::string(folder) + "/s.sock";
    sockaddr_un address;
    ASSERT_TRUE(duve::socketAddress(path, address));
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_EQ(::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    // The backlog lets connect complete with no accept, so one thread can play both ends.
    ASSERT_EQ(::listen(listener, 1), 0);
    const int client = ::socket(AF_UNIX, SOCK_STREAM, 0);
    EXPECT_EQ(::connect(client, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ::close(client);
    ::close(listener);
    ::unlink(path.c_str());
    ::rmdir(folder);
}

} // namespace
