/*
 * The constructor starts Xvfb and reads the display number from a pipe; the name made from it is
 * what tells that the display can be used. Each input method builds one xdotool command line,
 * which xdotool() passes to xdotoolOn() to run with its own DISPLAY and wait for. Both programs
 * are started through spawn(), and the destructor ends the server.
 */
#include "platform/testing/XvfbDisplay.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <string>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace duve::testing {
namespace {

// Finds the program through PATH and returns its process, or 0 when it could not be started. The
// caller has to wait for the child.
pid_t spawn(const std::vector<std::string>& commandLine, const posix_spawn_file_actions_t* actions,
    char* const* environment)
{
    // posix_spawnp takes writable char pointers, so they point into this copy, which must not
    // change once they are taken.
    std::vector<std::string> texts = commandLine;
    std::vector<char*> argv;
    for (auto& text : texts)
        argv.push_back(text.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    return posix_spawnp(&child, argv[0], actions, nullptr, argv.data(), environment) == 0 ? child : 0;
}

// The display number Xvfb writes once it listens; empty when it ends first or stays silent.
std::string readNumber(int fd, pid_t server)
{
    // The number may come in pieces, so bytes are gathered up to the newline: "9" and then "9\n"
    // give "99".
    std::string number;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (number.find('\n') == std::string::npos && std::chrono::steady_clock::now() < giveUp) {
        pollfd ready{fd, POLLIN, 0};
        // The short wait lets the loop notice an ended server or the time limit without any
        // output.
        if (::poll(&ready, 1, 100) > 0) {
            char bytes[32];
            const ssize_t got = ::read(fd, bytes, sizeof bytes);
            if (got <= 0)
                break;
            number.append(bytes, static_cast<std::size_t>(got));
        } else if (::waitpid(server, nullptr, WNOHANG) == server) {
            return {};
        }
    }
    // Digits without their newline are dropped, since "1" could be the start of "12".
    const auto end = number.find('\n');
    return end == std::string::npos ? std::string() : number.substr(0, end);
}

std::string text(int value)
{
    return std::to_string(value);
}

} // namespace

XvfbDisplay::XvfbDisplay(int width, int height) : m_width(width), m_height(height)
{
    int pipe[2];
    if (::pipe2(pipe, O_CLOEXEC) != 0)
        return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Descriptor 3 is the one -displayfd names below. The copy stays open in the server, while
    // O_CLOEXEC closes the pipe's own two ends there.
    posix_spawn_file_actions_adddup2(&actions, pipe[1], 3);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // -noreset: a server that resets whenever its last client leaves stalls the next one to connect.
    m_server = spawn({"Xvfb", "-displayfd", "3", "-screen", "0", text(width) + "x" + text(height) + "x24", "-nolisten",
                         "tcp", "-noreset"},
        &actions, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipe[1]);
    // This process's write end has to be closed by now: while it was open, the end of the server
    // would not show as end of file.
    if (m_server)
        m_name = readNumber(pipe[0], m_server);
    ::close(pipe[0]);
    // The colon goes only before a number, so that a failed start leaves the name empty and
    // started() false.
    if (!m_name.empty())
        m_name = ":" + m_name;
}

XvfbDisplay::~XvfbDisplay()
{
    if (!m_server)
        return;
    ::kill(m_server, SIGTERM);
    ::waitpid(m_server, nullptr, 0);
}

bool XvfbDisplay::xdotool(const std::vector<std::string>& arguments) const
{
    return started() && xdotoolOn(m_name, arguments);
}

bool xdotoolOn(const std::string& display, const std::vector<std::string>& arguments)
{
    std::vector<std::string> commandLine{"xdotool"};
    commandLine.insert(commandLine.end(), arguments.begin(), arguments.end());
    // Its own environment: that display, whatever DISPLAY the caller has.
    std::vector<std::string> variables{"DISPLAY=" + display};
    // The caller's DISPLAY is left out so that the name does not occur twice. Only the start of
    // the entry is compared, so WAYLAND_DISPLAY stays.
    for (char** variable = environ; *variable; ++variable) {
        if (std::string(*variable).rfind("DISPLAY=", 0) != 0)
            variables.emplace_back(*variable);
    }
    // Pointers are taken once variables is complete, because growing it could move the strings
    // they point into.
    std::vector<char*> environment;
    for (auto& variable : variables)
        environment.push_back(variable.data());
    environment.push_back(nullptr);
    const pid_t child = spawn(commandLine, nullptr, environment.data());
    int status = 0;
    // Returns after xdotool has ended; a signal or a status other than 0 counts as failure.
    return child && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool XvfbDisplay::tap(int x, int y) const
{
    return xdotool({"mousemove", text(x), text(y), "mousedown", "1", "mouseup", "1"});
}

bool XvfbDisplay::slowTap(int x, int y, int holdMilliseconds) const
{
    char hold[32];
    // xdotool's sleep takes seconds: 250 milliseconds become "0.250". It runs in the same chain,
    // between button down and up.
    std::snprintf(hold, sizeof hold, "%.3f", holdMilliseconds / 1000.0);
    return xdotool({"mousemove", text(x), text(y), "mousedown", "1", "sleep", hold, "mouseup", "1"});
}

bool XvfbDisplay::doubleTap(int x, int y) const
{
    return xdotool({"mousemove", text(x), text(y), "mousedown", "1", "mouseup", "1", "mousedown", "1", "mouseup", "1"});
}

bool XvfbDisplay::drag(int fromX, int fromY, int toX, int toY) const
{
    constexpr int kSteps = 8;
    std::vector<std::string> arguments{"mousemove", text(fromX), text(fromY), "mousedown", "1"};
    for (int step = 1; step <= kSteps; ++step) {
        // Multiplying before dividing makes the last step land exactly on the target: from 100 to
        // 180 the steps are 110, 120 and so on to 180. The pauses add up to 160 milliseconds.
        arguments.insert(arguments.end(), {"sleep", "0.02", "mousemove", text(fromX + (toX - fromX) * step / kSteps),
                                              text(fromY + (toY - fromY) * step / kSteps)});
    }
    arguments.insert(arguments.end(), {"mouseup", "1"});
    return xdotool(arguments);
}

bool XvfbDisplay::wheel(int x, int y, bool down) const
{
    // X reports a wheel as buttons, 4 for up and 5 for down; one click is one notch.
    return xdotool({"mousemove", text(x), text(y), "click", down ? "5" : "4"});
}

bool XvfbDisplay::key(const std::string& name) const
{
    return xdotool({"key", "--delay", "0", name});
}

bool XvfbDisplay::type(const std::string& text) const
{
    // The "--" ends the options, so a text that starts with a dash is typed and not parsed.
    return xdotool({"type", "--delay", "20", "--", text});
}

} // namespace duve::testing
