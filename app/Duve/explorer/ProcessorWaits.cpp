#include "app/Duve/explorer/ProcessorWaits.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

ProcessorWaits::ProcessorWaits(std::vector<int> processes) : m_processes(std::move(processes)), m_before(delays(m_processes))
{
}

std::chrono::nanoseconds ProcessorWaits::longestSince() const
{
    long long longest = 0;
    for (const auto& [thread, delay] : delays(m_processes)) {
        const auto before = m_before.find(thread);
        longest = std::max(longest, delay - (before == m_before.end() ? 0 : before->second));
    }
    return std::chrono::nanoseconds(longest);
}

// Each thread's second field of /proc/PID/task/TID/schedstat: nanoseconds spent runnable on a
// run queue. Threads keyed by their id; a process gone has none.
std::map<int, long long> ProcessorWaits::delays(const std::vector<int>& processes)
{
    std::map<int, long long> result;
    for (const int process : processes) {
        std::error_code error;
        for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(process) + "/task", error)) {
            std::ifstream stat(task.path() / "schedstat");
            long long running = 0;
            long long waiting = 0;
            if (stat >> running >> waiting) {
                try {
                    result[std::stoi(task.path().filename().string())] = waiting;
                } catch (const std::exception&) {
                }
            }
        }
    }
    return result;
}
