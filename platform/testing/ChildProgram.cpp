/*
 * Starts a program with pipes on its standard streams and turns the bytes it writes into lines a
 * test can await. ChildProgram gathers raw reads in m_pending and cuts lines from it; OutputLines
 * stores the lines it takes from there and keeps in m_next where the next wait begins. A line
 * taken straight from the ChildProgram never reaches that store.
 */
#include "platform/testing/ChildProgram.h"

#include "platform/testing/TestPaths.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace duve::testing {

std::vector<int> processesWith(const std::string& assignment)
{
    std::vector<int> processes;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
        const std::string pid = entry.path().filename().string();
        // Only all-digit names are processes, and the digit test must come first: std::stoi would
        // throw on a name such as "self".
        if (pid.find_first_not_of("0123456789") != std::string::npos || std::stoi(pid) == ::getpid())
            continue;
        std::ifstream environment(entry.path() / "environ", std::ios::binary);
        // Entries in environ end in a zero byte, not a newline. A process that has ended or may
        // not be read yields no entries and is passed over.
        for (std::string variable; std::getline(environment, variable, '\0');) {
            if (variable == assignment)
                processes.push_back(std::stoi(pid));
        }
    }
    return processes;
}

ChildProgram::ChildProgram(const std::string& name, const std::vector<std::string>& arguments, bool withErrors)
{
    int in[2];
    int out[2];
    // Close-on-exec keeps the parent's ends out of the child, which would never see its input end
    // while holding in[1] itself. The copies made by dup2 lack the flag and so survive as 0, 1 and
    // 2.
    if (::pipe2(in, O_CLOEXEC) != 0)
        return;
    if (::pipe2(out, O_CLOEXEC) != 0) {
        ::close(in[0]);
        ::close(in[1]);
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    if (withErrors)
        posix_spawn_file_actions_adddup2(&actions, out[1], 2);
    auto program = (binDir() / name).string();
    std::vector<std::string> texts{program};
    texts.insert(texts.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // The pointers lead into texts, so it must be complete before they are taken and must outlive
    // the spawn.
    for (auto& text : texts)
        argv.push_back(text.data());
    argv.push_back(nullptr);
    if (posix_spawn(&m_pid, program.c_str(), &actions, nullptr, argv.data(), environ) != 0)
        m_pid = 0;
    // The parent then drops the child's ends: while it held out[1], reading out[0] would never
    // report the end.
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    ::close(out[1]);
    m_input = in[1];
    m_output = out[0];
}

ChildProgram::~ChildProgram()
{
    finish();
}

std::string ChildProgram::nextLine(std::chrono::milliseconds limit)
{
    // Fixed once, so that partial lines and interrupted calls do not stretch the wait.
    const auto end = std::chrono::steady_clock::now() + limit;
    while (m_pending.find('\n') == std::string::npos && m_output >= 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        pollfd ready{m_output, POLLIN, 0};
        // With no time left poll is not called, since a negative timeout would make it wait
        // forever.
        const int polled = left.count() > 0 ? ::poll(&ready, 1, static_cast<int>(left.count())) : 0;
        if (polled < 0 && errno == EINTR)
            continue;
        if (polled <= 0)
            return "(no answer)";
        char bytes[4096];
        const ssize_t got = ::read(m_output, bytes, sizeof bytes);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        m_pending.append(bytes, static_cast<std::size_t>(got));
    }
    const auto lineEnd = m_pending.find('\n');
    if (lineEnd == std::string::npos && m_pending.empty())
        return "(no answer)";
    // Without a line end this takes all that is left: "ab\ncd" gives "ab", then "cd" once the
    // output has ended.
    std::string line = m_pending.substr(0, lineEnd);
    m_pending.erase(0, lineEnd == std::string::npos ? m_pending.size() : lineEnd + 1);
    return line;
}

bool ChildProgram::say(const std::string& line)
{
    const std::string text = line + "\n";
    return m_input >= 0 && ::write(m_input, text.data(), text.size()) == static_cast<ssize_t>(text.size());
}

int ChildProgram::finish()
{
    // Both pipes close before the wait: a child reading its input then sees the end, and one
    // blocked on a full output pipe is released. The reset fields make a second call, such as the
    // destructor's, return -1 at once.
    if (m_input >= 0)
        ::close(m_input);
    m_input = -1;
    if (m_output >= 0)
        ::close(m_output);
    m_output = -1;
    int status = -1;
    if (m_pid)
        ::waitpid(m_pid, &status, 0);
    m_pid = 0;
    return status;
}

bool OutputLines::saw(const std::string& start)
{
    auto begins = [&](const std::string& line) { return line.starts_with(start); };
    if (const auto found = std::find_if(m_lines.begin(), m_lines.end(), begins); found != m_lines.end()) {
        // An earlier match must not move m_next back, or sawNext would find lines already passed.
        m_next = std::max(m_next, static_cast<std::size_t>(found - m_lines.begin()) + 1);
        return true;
    }
    m_next = m_lines.size();
    return sawNext(begins);
}

bool OutputLines::sawNext(const std::function<bool(const std::string&)>& wanted)
{
    for (; m_next < m_lines.size(); ++m_next) {
        if (wanted(m_lines[m_next])) {
            ++m_next;
            return true;
        }
    }
    while (true) {
        const std::string line = m_program.nextLine();
        if (line == "(no answer)")
            return false;
        m_lines.push_back(line);
        m_next = m_lines.size();
        if (wanted(line))
            return true;
    }
}

bool OutputLines::sawNext(const std::string& start)
{
    return sawNext([&](const std::string& line) { return line.starts_with(start); });
}

std::string OutputLines::all() const
{
    std::string text;
    for (const auto& line : m_lines)
        text += line + "\n";
    return text;
}

} // namespace duve::testing
