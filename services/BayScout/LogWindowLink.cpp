#include "services/BayScout/LogWindowLink.h"

#include "platform/com/SocketAddress.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace log_window {
namespace {

// A packet: dwData (8 bytes), cbData (4 bytes), then the data; the answer is the result (8 bytes).
constexpr std::size_t kHeaderSize = 12;

std::optional<std::string> sessionFolder()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const std::string folder = runtime && *runtime ? std::string(runtime) + "/duve-windows"
                                                   : "/tmp/duve-windows-" + std::to_string(::getuid());
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return std::nullopt;
    struct stat info {};
    if (::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid()
        || (info.st_mode & 0077))
        return std::nullopt;
    return folder;
}

void appendSafely(std::string& out, std::string_view text)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (unsigned char c : text) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_') {
            out += static_cast<char>(c);
            continue;
        }
        out += '%';
        out += kHex[c >> 4];
        out += kHex[c & 15];
    }
}

int connectTo(const std::string& path)
{
    sockaddr_un address{};
    if (!duve::socketAddress(path, address))
        return -1;
    const int socket = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
    if (socket < 0)
        return -1;
    if (::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(socket);
        return -1;
    }
    return socket;
}

ssize_t retrying(auto call)
{
    ssize_t result;
    do
        result = call();
    while (result < 0 && errno == EINTR);
    return result;
}

} // namespace

std::optional<std::string> endpointPath(std::string_view className, std::string_view title)
{
    auto folder = sessionFolder();
    if (!folder)
        return std::nullopt;
    std::string path = *folder + "/";
    appendSafely(path, className);
    path += '.';
    appendSafely(path, title);
    sockaddr_un address{};
    if (!duve::socketAddress(path, address))
        return std::nullopt;
    return path;
}

// ---------------------------------------------------------------- sender

std::optional<WindowConnection> WindowConnection::find(std::string_view className, std::string_view title)
{
    auto path = endpointPath(className, title);
    if (!path)
        return std::nullopt;
    const int socket = connectTo(*path);
    if (socket < 0)
        return std::nullopt;
    return WindowConnection(socket);
}

WindowConnection::WindowConnection(WindowConnection&& other) noexcept : m_socket(std::exchange(other.m_socket, -1)) { }

WindowConnection& WindowConnection::operator=(WindowConnection&& other) noexcept
{
    std::swap(m_socket, other.m_socket);
    return *this;
}

WindowConnection::~WindowConnection()
{
    if (m_socket >= 0)
        ::close(m_socket);
}

bool WindowConnection::send(std::uint64_t dwData, const void* data, std::size_t size)
{
    if (m_socket < 0 || size > kMaximumCopyData || (size && !data))
        return false;
    std::vector<char> packet(kHeaderSize + size);
    const auto length = static_cast<std::uint32_t>(size);
    std::memcpy(packet.data(), &dwData, 8);
    std::memcpy(packet.data() + 8, &length, 4);
    if (size)
        std::memcpy(packet.data() + kHeaderSize, data, size);
    if (retrying([&] { return ::send(m_socket, packet.data(), packet.size(), MSG_NOSIGNAL); })
        != static_cast<ssize_t>(packet.size()))
        return false;
    std::int64_t result = 0;
    return retrying([&] { return ::recv(m_socket, &result, sizeof result, 0); }) == static_cast<ssize_t>(sizeof result);
}

// ---------------------------------------------------------------- window

WindowEndpoint::~WindowEndpoint()
{
    close();
}

bool WindowEndpoint::open(std::string_view className, std::string_view title, Handler handler, std::string* reason)
{
    auto fail = [&](std::string why) {
        if (reason)
            *reason = std::move(why);
        close();
        return false;
    };
    auto path = endpointPath(className, title);
    if (!path)
        return fail("the session folder of windows cannot be used");
    if (const int live = connectTo(*path); live >= 0) {
        ::close(live);
        return fail("a window of that class and title already answers");
    }
    ::unlink(path->c_str());
    sockaddr_un address{};
    duve::socketAddress(*path, address);
    m_listener = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
    if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0
        || ::listen(m_listener, 16) != 0)
        return fail(std::string("the window's socket cannot be opened: ") + std::strerror(errno));
    m_path = *path;
    if (::pipe2(m_wake, O_CLOEXEC) != 0)
        return fail(std::string("the window's thread cannot be woken: ") + std::strerror(errno));
    m_handler = std::move(handler);
    m_thread = std::thread([this] { serve(); });
    return true;
}

void WindowEndpoint::close()
{
    if (m_thread.joinable()) {
        const char stop = 0;
        retrying([&] { return ::write(m_wake[1], &stop, 1); });
        m_thread.join();
    }
    for (int* fd : {&m_listener, &m_wake[0], &m_wake[1]}) {
        if (*fd >= 0)
            ::close(*fd);
        *fd = -1;
    }
    if (!m_path.empty())
        ::unlink(m_path.c_str());
    m_path.clear();
}

void WindowEndpoint::serve()
{
    for (;;) {
        pollfd waits[2] = {{m_listener, POLLIN, 0}, {m_wake[0], POLLIN, 0}};
        if (::poll(waits, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        if (waits[1].revents)
            return;
        if (!(waits[0].revents & POLLIN))
            continue;
        const int connection = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0)
            continue;
        answer(connection);
        ::close(connection);
    }
}

void WindowEndpoint::answer(int connection)
{
    std::vector<char> packet(kHeaderSize + kMaximumCopyData + 1);
    for (;;) {
        pollfd waits[2] = {{connection, POLLIN, 0}, {m_wake[0], POLLIN, 0}};
        if (::poll(waits, 2, -1) < 0 && errno != EINTR)
            return;
        if (waits[1].revents)
            return;
        if (!waits[0].revents)
            continue;
        const ssize_t received = retrying([&] { return ::recv(connection, packet.data(), packet.size(), 0); });
        if (received <= 0)
            return;
        std::uint32_t length = 0;
        CopyData message;
        if (static_cast<std::size_t>(received) < kHeaderSize)
            return;
        std::memcpy(&message.dwData, packet.data(), 8);
        std::memcpy(&length, packet.data() + 8, 4);
        // A packet whose count does not match its bytes ends the sender's connection.
        if (length > kMaximumCopyData || kHeaderSize + length != static_cast<std::size_t>(received))
            return;
        message.bytes.assign(packet.data() + kHeaderSize, length);
        const std::int64_t result = m_handler(message);
        if (retrying([&] { return ::send(connection, &result, sizeof result, MSG_NOSIGNAL); }) != sizeof result)
            return;
    }
}

} // namespace log_window
