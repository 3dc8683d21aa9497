#pragma once
// One of this build's programs run on an X display and watched from outside, as a user meets it:
// its window found by its title once X shows it, input given through xdotool (a tap is a down and
// an up with nothing between them), and the program asked, through the platform's idle report,
// to say when it has taken that input in and drawn it; only then are the window's pixels read.
// Every wait ends on an event (an X event, or the program's end) or at the hang limit.

#include <QImage>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <sys/types.h>

namespace duve::testing {

// A program of binDir() started with the environment's variables and those given ("NAME=value",
// replacing the same names), its standard output and error written to `log`.
class ProgramProcess {
public:
    ProgramProcess(const std::string& name, const std::vector<std::string>& arguments,
        const std::vector<std::string>& variables, const std::filesystem::path& log);
    // Ends the program when it still runs.
    ~ProgramProcess();
    ProgramProcess(const ProgramProcess&) = delete;
    ProgramProcess& operator=(const ProgramProcess&) = delete;

    bool started() const { return m_pid > 0; }
    pid_t pid() const { return m_pid; }
    // Readable once the program has ended.
    int endDescriptor() const { return m_pidfd; }
    bool running();
    // The wait status once it ends, -1 when it was not started or ran past the hang limit.
    int waitForEnd();

private:
    pid_t m_pid = -1;
    int m_pidfd = -1;
    bool m_reaped = false;
    int m_status = -1;
};

class ProgramOnDisplay {
public:
    // DISPLAY and QT_QPA_PLATFORM are set for the display; the idle report is turned on.
    ProgramOnDisplay(const std::string& display, const std::string& name, const std::vector<std::string>& arguments,
        const std::vector<std::string>& variables, const std::filesystem::path& log);
    ~ProgramOnDisplay();

    // Each returns an empty text, or what went wrong for a failure's message.
    // Waits until a window of the program with that title is shown, and keeps to it.
    std::string waitForWindow(const std::string& title);
    // The window takes the keyboard.
    std::string focus();
    // Asks the program and waits for its answer: it has taken in what it was given and drawn it.
    std::string waitUntilIdle();
    // A tap at a point of the X window (its own corner, frame included).
    std::string tap(int x, int y);
    // A key by xdotool's name ("Left", "shift+Right").
    std::string key(const std::string& name);
    // What the window shows; null when it cannot be read.
    QImage picture();

    bool running() { return m_process.running(); }
    pid_t pid() const { return m_process.pid(); }

private:
    struct Connection;
    std::string m_display;
    ProgramProcess m_process;
    std::unique_ptr<Connection> m_x;
    std::uint32_t m_window = 0;
    std::uint32_t m_questions = 0;
};

} // namespace duve::testing
