#pragma once
// The log writer of the framework: formats texts with an indent, cuts them into lines and sends
// each to the log viewer's window. Texts go nowhere while no viewer window answers.
//
// The viewer is started when the first text is to be sent and no window answers: the program of
// the settings (an absolute path), once per load of the library, and waited for no longer than
// the settings say. The wait holds no lock that other writers need; a writer that comes while
// another starts the viewer does not wait for it.

#include <atomic>
#include <cstdarg>
#include <mutex>
#include <string_view>

#include <sys/types.h>

namespace ReraError {

class LogWriter {
public:
    static LogWriter& instance();

    // A format beginning with "<<" indents the texts after it by one more tab, one beginning with
    // ">>" is itself written one tab less; the markers stay in the text. At most 1,023 characters
    // of text are written.
    void Printf(const char* format, va_list arguments);
    // One message per line feed; the part after the last one only when it is not empty.
    void SendLogText(std::string_view text);

    void StartLogViewer();
    // Sends the closing notice when the library announced itself to a viewer.
    void StopLogViewer();

    int IndentLevel() const { return m_Indent; }

private:
    LogWriter() = default;
    void ensureViewer();
    bool startViewer();
    void reapViewer();

    enum class ViewerStart { NotTried, Starting, Done };

    std::mutex m_LogLock;
    std::mutex m_StartLock;
    ViewerStart m_Start = ViewerStart::NotTried;
    bool m_Running = false;
    bool m_Announced = false;
    pid_t m_Viewer = -1;
    // Not guarded by the log lock: writers of several threads share one indent.
    std::atomic<int> m_Indent = 0;
};

void LogPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
void SendLogText(std::string_view text);
void StartLogViewer();
void StopLogViewer();

} // namespace ReraError
