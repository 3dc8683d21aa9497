#pragma once
// How the log lines reach the viewer's window in another process. Windows found the window by
// class and title and sent it WM_COPYDATA; here the viewer's window answers on a local socket
// named after its class and title in the session's folder of windows, and each copy-data message
// travels as one packet that the viewer answers with the window's result, so that a send waits
// until the viewer has taken the data, as SendMessage does.
//
// Both sides are headless: the library that logs loads no window system.

#include "platform/com/Types.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace log_window {

// The copy-data record of one message: its dwData and its bytes (cbData is their count).
struct CopyData {
    std::uint64_t dwData = 0;
    std::string bytes;
};

// The largest cbData a viewer takes; the library's lines stay far below it.
inline constexpr std::size_t kMaximumCopyData = 64 * 1024;

// The socket of a window, or nothing when the session folder cannot be made safely or the path
// would be too long: $XDG_RUNTIME_DIR/duve-windows, else /tmp/duve-windows-<uid>, which must be
// a folder of this user alone.
std::optional<std::string> endpointPath(std::string_view className, std::string_view title);

// The sending side: a window found by class and title.
class WindowConnection {
public:
    // Nothing when no window of that class and title answers.
    static std::optional<WindowConnection> find(std::string_view className, std::string_view title);

    WindowConnection(WindowConnection&& other) noexcept;
    WindowConnection& operator=(WindowConnection&& other) noexcept;
    WindowConnection(const WindowConnection&) = delete;
    WindowConnection& operator=(const WindowConnection&) = delete;
    ~WindowConnection();

    // Sends one message and waits for the window's answer; false when the window is gone or the
    // data is larger than a viewer takes.
    bool send(std::uint64_t dwData, const void* data, std::size_t size);

private:
    explicit WindowConnection(int socket) : m_socket(socket) { }
    int m_socket = -1;
};

// The window's side: answers the messages of every sender, one sender at a time, on a thread of
// its own.
class WindowEndpoint {
public:
    using Handler = std::function<std::int64_t(const CopyData&)>;

    WindowEndpoint() = default;
    WindowEndpoint(const WindowEndpoint&) = delete;
    WindowEndpoint& operator=(const WindowEndpoint&) = delete;
    ~WindowEndpoint();

    // False, with the reason, when the name cannot be taken: a live window of the same class and
    // title already answers, or the session folder is not usable. A name left by a window that
    // ended is taken over.
    bool open(std::string_view className, std::string_view title, Handler handler, std::string* reason = nullptr);
    // Stops answering and frees the name; messages being answered finish first.
    void close();

private:
    void serve();
    void answer(int connection);

    Handler m_handler;
    std::string m_path;
    int m_listener = -1;
    int m_wake[2] = {-1, -1};
    std::thread m_thread;
};

} // namespace log_window
