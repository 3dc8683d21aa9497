/*
 * Finds the socket for a running name and carries frames over it. The name is hashed into a file
 * name inside the user's private folder, the socket there is connected, and the peer's user is
 * checked before the caller gets the channel. Two names can share a hash, so greetPublisher then
 * sends the full name. A Channel owns its descriptor, with -1 for none, and can be moved but not
 * copied.
 */
#include "platform/remote/RemoteChannel.h"

#include "platform/com/Bstr.h"
#include "platform/com/ErrorInfo.h"
#include "platform/com/SocketAddress.h"
#include "platform/com/PrivateFolder.h"
#include "platform/com/SocketFrame.h"
#include "platform/moniker/MonikerInterfaces.h"
#include "platform/remote/WireFormat.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace remote {

namespace {

// The largest frame either side accepts: far beyond any trace, small enough to refuse garbage.
constexpr std::uint32_t kMaxFrame = 64u << 20;

std::uint64_t fnv1a(const std::string& text)
{
    // FNV-1a with its standard 64-bit start value and prime. The result names the socket file, so
    // processes that hash differently would not find each other. Empty text gives the start value
    // itself.
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 0x100000001b3ull;
    }
    return hash;
}

// The refusal names the folder and its fault: another local user may have made it first (in /tmp,
// where the folder lives without XDG_RUNTIME_DIR) to keep this user's objects from being offered.
HRESULT refuseFolder(const std::filesystem::path& folder, const std::string& fault)
{
    const std::string description = "the folder of running objects " + folder.string() + " " + fault
        + "; set XDG_RUNTIME_DIR to a folder only you can enter, or remove that folder";
    // The error object is kept for the calling thread, which can read the explanation behind the
    // bare E_ACCESSDENIED.
    SetErrorInfo(0, makeErrorInfo(GUID_NULL, u"", utf8ToUtf16(description)).get());
    return E_ACCESSDENIED;
}

} // namespace

HRESULT objectFolder(std::filesystem::path& folder)
{
    const std::string fault = duve::makePrivateFolder("duve-objects", folder);
    return fault.empty() ? S_OK : refuseFolder(folder, fault);
}

HRESULT socketPathOf(std::u16string_view runningName, std::filesystem::path& path)
{
    std::filesystem::path folder;
    const HRESULT hr = objectFolder(folder);
    if (FAILED(hr))
        return hr;
    char name[32];
    // Sixteen hex digits, the five characters of the suffix and the terminating zero take 22 of
    // the 32 bytes.
    std::snprintf(name, sizeof name, "%016llx.sock", static_cast<unsigned long long>(fnv1a(utf16ToUtf8(runningName))));
    path = folder / name;
    sockaddr_un address;
    return duve::socketAddress(path, address) ? S_OK : E_INVALIDARG;
}

bool peerIsSameUser(int socket)
{
    return duve::peerIsSameUser(socket);
}

Channel::~Channel()
{
    if (m_socket >= 0)
        ::close(m_socket);
}

Channel::Channel(Channel&& other) noexcept : m_socket(std::exchange(other.m_socket, -1)) { }

Channel& Channel::operator=(Channel&& other) noexcept
{
    // Without this check a self-move would close the descriptor and then keep its number.
    if (this != &other) {
        if (m_socket >= 0)
            ::close(m_socket);
        m_socket = std::exchange(other.m_socket, -1);
    }
    return *this;
}

HRESULT Channel::connect(std::u16string_view runningName, Channel& channel)
{
    std::filesystem::path path;
    HRESULT hr = socketPathOf(runningName, path);
    if (FAILED(hr))
        return hr;
    return connectToSocket(path, channel);
}

HRESULT Channel::connectToSocket(const std::filesystem::path& path, Channel& channel)
{
    sockaddr_un address;
    if (!duve::socketAddress(path, address))
        return E_INVALIDARG;
    // This local channel closes the socket on the early returns below; the caller's channel
    // changes only on success.
    Channel connected(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!connected.isOpen())
        return E_FAIL;
    if (::connect(connected.socket(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        return MK_E_UNAVAILABLE;
    // Checked before the first frame is sent, so not even the wanted name reaches another user's
    // process.
    if (!peerIsSameUser(connected.socket()))
        return E_ACCESSDENIED;
    channel = std::move(connected);
    return S_OK;
}

bool Channel::send(const std::vector<std::uint8_t>& frame)
{
    return duve::sendFrame(m_socket, frame, kMaxFrame);
}

bool Channel::receive(std::vector<std::uint8_t>& frame)
{
    return duve::receiveFrame(m_socket, frame, kMaxFrame);
}

HRESULT greetPublisher(Channel& channel, std::u16string_view runningName)
{
    WireWriter hello;
    hello.u8(std::uint8_t(Request::Hello));
    hello.text(runningName);
    std::vector<std::uint8_t> answer;
    if (!channel.send(hello.bytes()) || !channel.receive(answer))
        return RPC_E_DISCONNECTED;
    WireReader in(answer);
    std::int32_t hr = 0;
    return in.i32(hr) ? HRESULT(hr) : RPC_E_DISCONNECTED;
}

void Channel::shutdown()
{
    // The descriptor stays open here, so its number cannot be reused while a reader is still
    // blocked on it.
    if (m_socket >= 0)
        ::shutdown(m_socket, SHUT_RDWR);
}

} // namespace remote
