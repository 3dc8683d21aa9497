/*
 * Reads each thread's run-queue delay from /proc and lengthens a time limit by it. withinTheirTime
 * takes a new ProcessorWaits before each attempt; when the attempt fails, the growth of the delays
 * since then decides whether another follows and how long it gets.
 */
#include "app/Duve/explorer/ProcessorWaits.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

// Counts from m_processes, as the parameter has been moved from by then; m_processes must
// therefore stay declared before m_before.
ProcessorWaits::ProcessorWaits(std::vector<int> processes) : m_processes(std::move(processes)), m_before(delays(m_processes))
{
}

std::chrono::nanoseconds ProcessorWaits::longestSince() const
{
    long long longest = 0;
    for (const auto& [thread, delay] : delays(m_processes)) {
        const auto before = m_before.find(thread);
        // A thread started since has no earlier count, so its whole delay is taken. One that went
        // from 2 s to 5 s adds 3 s.
        longest = std::max(longest, delay - (before == m_before.end() ? 0 : before->second));
    }
    return std::chrono::nanoseconds(longest);
}

bool withinTheirTime(const std::vector<int>& processes, std::chrono::milliseconds limit, std::chrono::milliseconds most,
    const std::function<bool(std::chrono::milliseconds limit)>& happens,
    const std::function<void(std::chrono::milliseconds limit, std::chrono::milliseconds owed)>& waitedAgain)
{
    // Less waiting for a processor than this is no load worth waiting out.
    constexpr std::chrono::milliseconds kLoadWorthWaiting(1000);
    const auto giveUp = std::chrono::steady_clock::now() + most;
    while (true) {
        const ProcessorWaits waits(processes);
        if (happens(limit))
            return true;
        const auto owed = std::chrono::duration_cast<std::chrono::milliseconds>(waits.longestSince());
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            giveUp - std::chrono::steady_clock::now());
        // Tested only after an attempt, so the first one gets its full limit even if that exceeds
        // most.
        if (owed < kLoadWorthWaiting || left.count() <= 0)
            return false;
        if (waitedAgain)
            waitedAgain(limit, owed);
        // The next attempt gets only the time owed: with 4 s owed and 20 s left, 4 s.
        limit = std::min(owed, left);
    }
}

// Each thread's second field of /proc/PID/task/TID/schedstat: nanoseconds spent runnable on a
// run queue. Threads keyed by their id; a process gone has none.
std::map<int, long long> ProcessorWaits::delays(const std::vector<int>& processes)
{
    std::map<int, long long> result;
    for (const int process : processes) {
        std::error_code error;
        // With the error code, a folder that cannot be opened gives an empty range instead of an
        // exception.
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
