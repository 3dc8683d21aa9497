/*
 * Turns a path into a Unix domain socket address.
 */
#include "platform/com/SocketAddress.h"

#include <cstring>

#include <sys/socket.h>

namespace duve {

bool socketAddress(const std::filesystem::path& path, sockaddr_un& address)
{
    address = {};
    address.sun_family = AF_UNIX;
    const std::string& text = path.native();
    // The terminating zero needs room too, so a path exactly as long as sun_path is refused.
    if (text.empty() || text.size() >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, text.c_str(), text.size() + 1);
    return true;
}

} // namespace duve
