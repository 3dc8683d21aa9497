#pragma once
// How long the threads of some processes waited for a processor (the kernel's run-queue delay of
// each thread): the time a loaded machine kept them from running while they had work to do.

#include <chrono>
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
