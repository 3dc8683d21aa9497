#include "platform/testing/FallsAsleep.h"

#include "platform/testing/HangLimit.h"

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include <unistd.h>

namespace duve::testing {
namespace {

// The state letter of /proc/ID/stat; 0 when the id is gone.
char stateOf(pid_t id)
{
    std::ifstream stat("/proc/" + std::to_string(id) + "/stat");
    std::string line;
    std::getline(stat, line);
    // After the command name, in parentheses, which may itself hold spaces and parentheses.
    const auto end = line.rfind(')');
    return end != std::string::npos && end + 2 < line.size() ? line[end + 2] : 0;
}

} // namespace

pid_t threadId()
{
    return ::gettid();
}

bool fallsAsleep(pid_t id)
{
    const auto giveUp = std::chrono::steady_clock::now() + kHangLimit;
    while (std::chrono::steady_clock::now() < giveUp) {
        const char state = stateOf(id);
        if (state == 'S')
            return true;
        if (state == 0 || state == 'Z' || state == 'X')
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

} // namespace duve::testing
