// The explorer's measure of a loaded machine: the time a process's threads waited for a
// processor. Threads that have work and share one processor wait; a thread that waits on
// something else (as a hung window's does) waits for no processor.

#include "app/Duve/explorer/ProcessorWaits.h"
#include "platform/testing/FallsAsleep.h"

#include <gtest/gtest.h>

#include <chrono>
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

TEST(ProcessorWaits, ThreadsSharingOneProcessorWaitForIt)
{
    Children children;
    const int processor = firstProcessor();
    const ProcessorWaits waits({children.start(processor), children.start(processor)});
    std::this_thread::sleep_for(1s);
    // Each has at most half of the processor.
    EXPECT_GE(waits.longestSince(), 300ms);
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
