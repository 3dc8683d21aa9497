/*
 * Appends tab-separated event lines to one log file shared by the whole process. The three
 * exported functions take the same lock, so lines from different threads do not mix and the file
 * cannot be closed during a write. lt_InitLogEvent has to succeed before lt_LogEvent writes
 * anything.
 */
#include "platform/shell/EventLog.h"

#include "platform/com/Bstr.h"
#include "platform/drives/DriveTable.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <string>

namespace {

// A null file means that no log is open; logId is repeated on each event line.
struct OpenLog {
    std::mutex lock;
    std::FILE* file = nullptr;
    int logId = 0;
};

OpenLog& theLog()
{
    static OpenLog log;
    return log;
}

std::string timestamp()
{
    const auto now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm parts{};
    gmtime_r(&now, &parts);
    // The text takes 20 characters and the terminator, so 32 is enough.
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
    return text;
}

// Tabs are blanked as well as line breaks, so the text cannot add a column either. Null gives an
// empty text.
std::string oneLine(const char* text)
{
    std::string line = text ? text : "";
    for (auto& c : line) {
        // Without the cast, bytes of UTF-8 text from 0x80 up would be negative where char is
        // signed, and would be blanked.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = ' ';
    }
    return line;
}

} // namespace

extern "C" int lt_InitLogEvent(int logId, int port, int baudRate, int enabled, const char* filePath)
{
    auto& log = theLog();
    std::lock_guard guard(log.lock);
    // A second call replaces the log. The old file is closed even if the new one then cannot be
    // opened, which leaves no log open.
    if (log.file)
        std::fclose(log.file);
    // Callers name the file the Windows way ("...\\Bin\\Events.Log").
    const auto native = filePath ? drives::NativePath(utf8ToUtf16(filePath)) : std::nullopt;
    log.file = native ? std::fopen(native->c_str(), "a") : nullptr;
    log.logId = logId;
    if (!log.file)
        return -1;
    std::fprintf(log.file, "%s\t%d\topen\tport=%d\tbaud=%d\tenabled=%d\n", timestamp().c_str(), logId, port, baudRate,
        enabled);
    std::fflush(log.file);
    return 0;
}

extern "C" int lt_LogEvent(int slot, int eventClass, int code, const char* text)
{
    auto& log = theLog();
    std::lock_guard guard(log.lock);
    if (!log.file)
        return -1;
    const int written = std::fprintf(log.file, "%s\t%d\t%d\t%d\t%d\t%s\n", timestamp().c_str(), log.logId, slot,
        eventClass, code, oneLine(text).c_str());
    // Flushes after each event, so a line reported as written has left the program's buffer even
    // if the program crashes next.
    return written < 0 || std::fflush(log.file) != 0 ? -1 : 0;
}

extern "C" void lt_CloseLogEvent()
{
    auto& log = theLog();
    std::lock_guard guard(log.lock);
    if (log.file)
        std::fclose(log.file);
    // Makes later events return -1 and a second close do nothing.
    log.file = nullptr;
}
