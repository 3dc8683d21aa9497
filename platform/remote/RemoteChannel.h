#pragma once
// The sockets of the cross-process running-object table. Every published object listens on a
// Unix domain socket in a folder of the user's own, which the user alone may enter; both ends
// check that the other runs as the same user. A message is a frame: its length, then its bytes.

#include "platform/com/Interfaces.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// A call whose publishing process went away or revoked the object.
inline constexpr HRESULT RPC_E_DISCONNECTED = hresultOf(0x80010108);

namespace remote {

// What a client asks on a connection; each request has one answer, except Subscribe, after
// which the server only sends events.
enum class Request : std::uint8_t {
    Hello = 1,       // name -> code
    Invoke = 2,      // dispid, flags, arguments -> code, result, exception
    State = 3,       // -> code, state
    StateText = 4,   // -> code, text
    Describe = 5,    // -> code, description, model number, identifier
    Subscribe = 6,   // event interface -> code, then events
};

// The folder the sockets live in: $XDG_RUNTIME_DIR/duve-objects, else /tmp/duve-objects-UID;
// created with mode 0700, refused (E_ACCESSDENIED, with an error object naming the folder and its
// fault) when it is not a folder the user owns and alone can enter.
HRESULT objectFolder(std::filesystem::path& folder);
// The socket of a running name in that folder.
HRESULT socketPathOf(std::u16string_view runningName, std::filesystem::path& path);

// One connected socket, closed with the object.
class Channel {
public:
    Channel() = default;
    explicit Channel(int socket) : m_socket(socket) { }
    ~Channel();
    Channel(Channel&& other) noexcept;
    Channel& operator=(Channel&& other) noexcept;

    // Connects to the object published as runningName; MK_E_UNAVAILABLE when none runs.
    static HRESULT connect(std::u16string_view runningName, Channel& channel);
    // Connects to the socket at path, served by this user; MK_E_UNAVAILABLE when nothing listens.
    static HRESULT connectToSocket(const std::filesystem::path& path, Channel& channel);

    bool isOpen() const { return m_socket >= 0; }
    int socket() const { return m_socket; }
    bool send(const std::vector<std::uint8_t>& frame);
    // False at the end of the stream, on an error or on a frame beyond the size limit.
    bool receive(std::vector<std::uint8_t>& frame);
    // Ends both directions: a read blocked on the socket returns.
    void shutdown();

private:
    int m_socket = -1;
};

// The first request on a connection: names the object wanted; MK_E_UNAVAILABLE when the
// socket's publisher holds another (a name whose hash it shares).
HRESULT greetPublisher(Channel& channel, std::u16string_view runningName);

// True when the process at the other end of the socket runs as this process's user.
bool peerIsSameUser(int socket);

} // namespace remote
