#include "services/BayScout/LogWriter.h"

#include "services/BayScout/LogViewerProtocol.h"
#include "services/BayScout/LogViewerSettings.h"
#include "services/BayScout/LogWindowLink.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace ReraError {
namespace {

using namespace std::chrono_literals;

constexpr std::size_t kLineBuffer = 1024;
constexpr auto kPollInterval = 50ms;

std::optional<log_window::WindowConnection> findViewer()
{
    return log_window::WindowConnection::find(bayscout::kLogWindowClass, bayscout::kLogWindowTitle);
}

bool sendNotice(std::uint64_t notice)
{
    auto viewer = findViewer();
    return viewer && viewer->send(notice, nullptr, 0);
}

void sendLine(log_window::WindowConnection& viewer, std::string_view line)
{
    std::string data(line);
    data += '\0';
    viewer.send(bayscout::kLogLine, data.data(), data.size());
}

// Starts the program without the caller's open files (as a process that inherits no handles).
pid_t spawnViewer(const std::string& path)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    char program[] = "EHLogSkeleton";
    char* argv[] = {program, nullptr};
    pid_t pid = -1;
    const int error = ::posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        std::fprintf(stderr, "BayScout: cannot start the log viewer %s: %s\n", path.c_str(), std::strerror(error));
        return -1;
    }
    return pid;
}

bool hasEnded(pid_t pid)
{
    int status = 0;
    return ::waitpid(pid, &status, WNOHANG) == pid;
}

} // namespace

LogWriter& LogWriter::instance()
{
    static LogWriter writer;
    return writer;
}

void LogWriter::Printf(const char* format, va_list arguments)
{
    const bool opens = std::strncmp(format, "<<", 2) == 0;
    if (std::strncmp(format, ">>", 2) == 0)
        --m_Indent;
    char line[kLineBuffer];
    std::size_t used = 0;
    for (int tab = 0; tab < m_Indent && used + 1 < sizeof line; ++tab)
        line[used++] = '\t';
    line[used] = '\0';
    if (std::vsnprintf(line + used, sizeof line - used, format, arguments) >= 0)
        SendLogText(line);
    if (opens)
        ++m_Indent;
}

void LogWriter::SendLogText(std::string_view text)
{
    ensureViewer();
    std::lock_guard lock(m_LogLock);
    if (!m_Running)
        return;
    auto viewer = findViewer();
    if (!viewer)
        return;
    std::size_t start = 0;
    for (auto end = text.find('\n'); end != std::string_view::npos; end = text.find('\n', start)) {
        sendLine(*viewer, text.substr(start, end - start));
        start = end + 1;
    }
    if (start < text.size())
        sendLine(*viewer, text.substr(start));
}

void LogWriter::StartLogViewer()
{
    std::lock_guard lock(m_LogLock);
    std::lock_guard start(m_StartLock);
    m_Running = true;
    m_Start = ViewerStart::NotTried;
    m_Announced = false;
}

void LogWriter::StopLogViewer()
{
    std::lock_guard lock(m_LogLock);
    if (m_Announced)
        sendNotice(bayscout::kLibraryClosing);
    m_Announced = false;
    m_Running = false;
    reapViewer();
}

void LogWriter::ensureViewer()
{
    {
        std::lock_guard lock(m_StartLock);
        if (!m_Running || m_Start != ViewerStart::NotTried)
            return;
        m_Start = ViewerStart::Starting;
    }
    const bool found = findViewer() || startViewer();
    std::lock_guard lock(m_LogLock);
    if (found && m_Running)
        m_Announced = sendNotice(bayscout::kLibraryOpened);
    std::lock_guard start(m_StartLock);
    m_Start = ViewerStart::Done;
}

bool LogWriter::startViewer()
{
    const auto settings = bayscout::readLogViewerSettings();
    if (!settings.path.starts_with('/')) {
        std::fprintf(stderr, "BayScout: the log viewer path \"%s\" is not absolute; no viewer is started\n",
            settings.path.c_str());
        return false;
    }
    const pid_t pid = spawnViewer(settings.path);
    if (pid < 0)
        return false;
    {
        std::lock_guard lock(m_StartLock);
        m_Viewer = pid;
    }
    const auto deadline = std::chrono::steady_clock::now() + settings.wait;
    for (;;) {
        if (findViewer())
            return true;
        if (hasEnded(pid) || std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(kPollInterval);
    }
}

// A viewer that has ended by now leaves no zombie behind; one that runs on is left running.
void LogWriter::reapViewer()
{
    std::lock_guard lock(m_StartLock);
    if (m_Viewer > 0 && hasEnded(m_Viewer))
        m_Viewer = -1;
}

void LogPrintf(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    LogWriter::instance().Printf(format, arguments);
    va_end(arguments);
}

void SendLogText(std::string_view text)
{
    LogWriter::instance().SendLogText(text);
}

void StartLogViewer()
{
    LogWriter::instance().StartLogViewer();
}

void StopLogViewer()
{
    LogWriter::instance().StopLogViewer();
}

} // namespace ReraError
