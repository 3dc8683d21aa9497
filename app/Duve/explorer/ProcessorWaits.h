#pragma once
// How long the threads of some processes waited for a processor (the kernel's run-queue delay of
// each thread): the time a loaded machine kept them from running while they had work to do.

#include <chrono>
#include <functional>
#include <map>
#include <vector>

class ProcessorWaits {
public:
    // Takes the count of each thread of the processes now.
    explicit ProcessorWaits(std::vector<int> processes);

    // The longest that one of their threads waited for a processor since.
    std::chrono::nanoseconds longestSince() const;

private:
    static std::map<int, long long> delays(const std::vector<int>& processes);

    std::vector<int> m_processes;
    std::map<int, long long> m_before;
};

// Whether `happens` comes true within `limit` of the time the machine gave the processes. Each time
// a limit passes, it is given again the longest time one of their threads waited for a processor
// meanwhile, while that is a second or more, until `most` has passed: a process that is stuck waits
// for no processor, so on a machine at rest the answer comes after `limit`, while a loaded machine's
// stall is waited out. `happens` is given the time to look for; `waitedAgain` hears each extension.
bool withinTheirTime(const std::vector<int>& processes, std::chrono::milliseconds limit, std::chrono::milliseconds most,
    const std::function<bool(std::chrono::milliseconds limit)>& happens,
    const std::function<void(std::chrono::milliseconds limit, std::chrono::milliseconds owed)>& waitedAgain = {});
