// The explorer's measure of a loaded machine: the time a process's threads waited for a
// processor. Threads that have work and share one processor wait; a thread that waits on
// something else (as a hung window's does) waits for no processor.

#include "app/Duve/explorer/ProcessorWaits.h"
#include "platform/testing/FallsAsleep.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

// Child processes that end with the test.
class Children {
public:
    ~Children()
    {
        for (const pid_t child : m_pids) {
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
        }
    }
    // Busy on the processor given, or asleep when there is none.
    pid_t start(int processor)
    {
        const pid_t child = ::fork();
        if (child == 0) {
            if (processor < 0) {
                for (;;)
                    ::pause();
            }
            cpu_set_t set;
            CPU_ZERO(&set);
            CPU_SET(processor, &set);
            ::sched_setaffinity(0, sizeof set, &set);
            volatile unsigned long spin = 0;
            for (;;)
                spin = spin + 1;
        }
            m_pids.push_back(child);
        return child;
    }

private:
    std::vector<pid_t> m_pids;
};

int firstProcessor()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    ::sched_getaffinity(0, sizeof set, &set);
    for (int processor = 0; processor < CPU_SETSIZE; ++processor) {
        if (CPU_ISSET(processor, &set))
            return processor;
    }
    return 0;
}

// The processor time the process has had: the first field of its schedstat.
std::chrono::nanoseconds ranFor(pid_t process)
{
    std::ifstream stat("/proc/" + std::to_string(process) + "/schedstat");
    long long running = 0;
    stat >> running;
    return std::chrono::nanoseconds(running);
}

TEST(ProcessorWaits, ThreadsSharingOneProcessorWaitForIt)
{
    Children children;
    const int processor = firstProcessor();
    const pid_t first = children.start(processor);
    const pid_t second = children.start(processor);
    const ProcessorWaits waits({first, second});
    // Counted by the time they ran, not by the clock: on a loaded machine a thread's wait is
    // counted once it runs again, however long the clock says it waited.
    while (ranFor(first) < 200ms || ranFor(second) < 200ms)
        std::this_thread::sleep_for(10ms);
    // While one of them ran, the other waited.
    EXPECT_GE(waits.longestSince(), 100ms);
}

TEST(ProcessorWaits, AThreadWaitingOnSomethingElseWaitsForNoProcessor)
{
    Children children;
    const pid_t sleeper = children.start(-1);
    // Its start, which waited for a processor on a loaded machine, is behind it.
    ASSERT_TRUE(duve::testing::fallsAsleep(sleeper));
    const ProcessorWaits waits({sleeper});
    std::this_thread::sleep_for(1s);
    EXPECT_LT(waits.longestSince(), 100ms);
}

TEST(ProcessorWaits, AProcessThatIsNotThereHasWaitedForNothing)
{
    const ProcessorWaits waits({0, -1});
    EXPECT_EQ(waits.longestSince(), 0ns);
}

} // namespace
