// rera-shell: the platform's shell stand-in as a program of its own. It registers its window as
// the shell, starts the module program given after "--" (its command line as given, such as
// "SLOT:1 /URL:0.0.0.1 /RUNAPPID:5"), and reports on its standard output, one line each, what the
// applications tell it. Commands on its standard input act on the latest application:
//   discover | slot | lockout 0|1 | close | request-close | lockout-mode APPID MODE | end-session APPID | quit
// It ends on "quit", at the end of its input, or once the program it started has ended, then with
// that program's exit status (1 for a program killed by a signal).
// "--lockout-mode MODE" before "--" is the shell's mode, told to each application as it registers.

#include "platform/shell/ShellStandIn.h"
#include "platform/win/WinApi.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <iostream>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

constexpr UINT kCommandMessage = WM_APP + 1;
// Sends reach the shell inside GetMessage: the timer brings the loop round to report them, and to
// see whether the program it started has ended.
constexpr UINT_PTR kLookTimer = 1;

struct Commands {
    std::mutex mutex;
    std::deque<std::string> lines;
    bool ended = false;
    // Set as the program leaves: the reader, blocked on the input, posts nothing more to a
    // message layer the program's exit is tearing down.
    bool leaving = false;
};

unsigned long long handleText(HWND window)
{
    return reinterpret_cast<ULONG_PTR>(window);
}

void say(const std::string& line)
{
    std::cout << line << std::endl;
}

// Prints what the stand-in recorded since the last look.
class Reporter {
public:
    explicit Reporter(const ShellStandIn& shell) : m_shell(shell) { }

    void report()
    {
        for (; m_applications < m_shell.applications().size(); ++m_applications)
            say("application " + std::to_string(handleText(m_shell.applications()[m_applications])));
        for (; m_statuses < m_shell.statuses().size(); ++m_statuses) {
            const auto& status = m_shell.statuses()[m_statuses];
            say("status " + std::to_string(status.value) + " " + status.text);
        }
        for (; m_registrations < m_shell.registrations().size(); ++m_registrations) {
            const auto& registration = m_shell.registrations()[m_registrations];
            say("registered " + std::to_string(registration.appId) + " "
                + std::to_string(handleText(registration.window)));
        }
        for (; m_slots < m_shell.slotAnswers().size(); ++m_slots)
            say("slot " + std::to_string(m_shell.slotAnswers()[m_slots].slot));
        for (; m_leaving < m_shell.leavingNotices().size(); ++m_leaving) {
            const auto& notice = m_shell.leavingNotices()[m_leaving];
            say("leaving " + std::to_string(notice.slot) + " " + std::to_string(notice.value));
        }
        for (; m_departed < m_shell.departed().size(); ++m_departed)
            say("departed " + std::to_string(handleText(m_shell.departed()[m_departed])));
    }

private:
    const ShellStandIn& m_shell;
    std::size_t m_applications = 0;
    std::size_t m_statuses = 0;
    std::size_t m_registrations = 0;
    std::size_t m_slots = 0;
    std::size_t m_leaving = 0;
    std::size_t m_departed = 0;
};

// False when the command ends the shell.
bool run(ShellStandIn& shell, const std::string& line)
{
    std::istringstream words(line);
    std::string command;
    words >> command;
    const HWND application = shell.applications().empty() ? nullptr : shell.applications().back();
    if (command == "quit")
        return false;
    if (command == "discover") {
        shell.discoverApplications();
    } else if (command == "lockout-mode" || command == "end-session") {
        LONG appId = 0;
        LONG mode = 0;
        words >> appId >> mode;
        if (command == "lockout-mode") {
            if (!shell.sendLockoutMode(appId, mode))
                say("error no application " + std::to_string(appId));
        } else {
            const auto answer = shell.queryEndSession(appId);
            say("end-of-session " + std::to_string(appId) + " " + (answer ? (*answer ? "yes" : "no") : "none"));
        }
    } else if (!application) {
        say("error no application");
    } else if (command == "slot") {
        shell.askSlot(application);
    } else if (command == "lockout") {
        int lock = 0;
        words >> lock;
        shell.lockout(application, lock != 0);
    } else if (command == "close") {
        shell.close(application);
    } else if (command == "request-close") {
        shell.requestClose(application);
    } else if (!command.empty()) {
        say("error unknown command " + command);
    }
    return true;
}

pid_t start(const std::vector<std::string>& commandLine)
{
    std::vector<std::string> texts = commandLine;
    std::vector<char*> argv;
    for (auto& text : texts)
        argv.push_back(text.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    return posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ) == 0 ? child : 0;
}

} // namespace

int main(int argc, char** argv)
{
    const char* usage = "usage: rera-shell [--lockout-mode MODE] [-- PROGRAM [ARGUMENT...]]\n";
    std::vector<std::string> program;
    std::optional<LONG> lockoutMode;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--help" || argument == "-h") {
            std::cout << usage;
            return 0;
        }
        if (argument == "--lockout-mode" && i + 1 < argc) {
            char* end = nullptr;
            const long mode = std::strtol(argv[++i], &end, 10);
            if (*argv[i] && !*end) {
                lockoutMode = LONG(mode);
                continue;
            }
        }
        if (argument != "--" || i + 1 >= argc) {
            std::cerr << "rera-shell: unexpected '" << argv[i] << "'\n" << usage;
            return 2;
        }
        program.assign(argv + i + 1, argv + argc);
        break;
    }
    auto shell = ShellStandIn::create();
    if (!shell) {
        std::cerr << "rera-shell: the shell's window cannot be made\n";
        return 1;
    }
    if (lockoutMode)
        shell->setStartingLockoutMode(*lockoutMode);
    say("shell " + std::to_string(handleText(shell->window())));
    Reporter reporter(*shell);

    const DWORD thread = GetCurrentThreadId();
    auto commands = std::make_shared<Commands>();
    std::thread([commands, thread] {
        std::string line;
        while (std::getline(std::cin, line)) {
            std::lock_guard lock(commands->mutex);
            if (commands->leaving)
                return;
            commands->lines.push_back(line);
            PostThreadMessageW(thread, kCommandMessage, 0, 0);
        }
        std::lock_guard lock(commands->mutex);
        commands->ended = true;
        if (!commands->leaving)
            PostThreadMessageW(thread, kCommandMessage, 0, 0);
    }).detach();
    const auto leave = [&commands] {
        std::lock_guard lock(commands->mutex);
        commands->leaving = true;
    };

    pid_t child = 0;
    int childStatus = 0;
    if (!program.empty()) {
        child = start(program);
        if (!child) {
            std::cerr << "rera-shell: " << program[0] << ": cannot be started\n";
            leave();
            return 1;
        }
    }
    SetTimer(shell->window(), kLookTimer, 50, nullptr);

    MSG message{};
    bool running = true;
    while (running && GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (message.message == kCommandMessage && !message.hwnd) {
            std::deque<std::string> lines;
            bool ended = false;
            {
                std::lock_guard lock(commands->mutex);
                lines.swap(commands->lines);
                ended = commands->ended;
            }
            for (const auto& line : lines)
                running = running && run(*shell, line);
            running = running && !ended;
        } else if (message.message == WM_TIMER && message.wParam == kLookTimer) {
            int status = 0;
            if (child && ::waitpid(child, &status, WNOHANG) == child) {
                reporter.report();
                say("ended " + std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1));
                childStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 1;
                child = 0;
                running = false;
            }
        } else {
            DispatchMessageW(&message);
        }
        reporter.report();
    }
    leave();
    shell.reset();
    return childStatus;
}
