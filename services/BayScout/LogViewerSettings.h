#pragma once
// Where the library finds the log viewer program and how long it waits for its window, from
// HKEY_LOCAL_MACHINE\SOFTWARE\Rera\BayScout: "LogViewerPath" (an absolute path; by default the
// program next to the library) and "LogViewerWait" (milliseconds; 5000 by default).

#include <chrono>
#include <string>

namespace bayscout {

inline constexpr char kBayScoutKey[] = "SOFTWARE\\Rera\\BayScout";
inline constexpr char kLogViewerPathValue[] = "LogViewerPath";
inline constexpr char kLogViewerWaitValue[] = "LogViewerWait";
inline constexpr std::chrono::milliseconds kDefaultLogViewerWait{5000};

struct LogViewerSettings {
    std::string path;
    std::chrono::milliseconds wait = kDefaultLogViewerWait;
};

LogViewerSettings readLogViewerSettings();

} // namespace bayscout
