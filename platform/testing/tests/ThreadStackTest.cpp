// Where a hung process's main thread is, read by the debugger: the frames of the function it is
// in, whether it waits or keeps the processor busy, and nothing for a process that is not there.

#include "platform/testing/ThreadStack.h"

#include <gtest/gtest.h>

#include <string>

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Tells the test it is in, then stays.
[[gnu::noinline]] void waitsInPause(int ready)
{
    if (::write(ready, "x", 1) != 1)
        ::_exit(1);
    for (;;)
        ::pause();
}

[[gnu::noinline]] void spinsOnTheProcessor(int ready)
{
    if (::write(ready, "x", 1) != 1)
        ::_exit(1);
    volatile unsigned long spin = 0;
    for (;;)
        spin = spin + 1;
}

// A child process in the function until the test ends.
class Child {
public:
    explicit Child(void (*stay)(int ready))
    {
        int pipe[2];
        if (::pipe(pipe) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            // Where attaching is kept to a process's ancestors, the debugger is none.
            ::prctl(PR_SET_PTRACER, PR_SET_PTRACER_ANY);
            ::close(pipe[0]);
            stay(pipe[1]);
        }
        ::close(pipe[1]);
        char in = 0;
        m_in = m_pid > 0 && ::read(pipe[0], &in, 1) == 1;
        ::close(pipe[0]);
    }
    ~Child()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
    }
    pid_t pid() const { return m_pid; }
    bool in() const { return m_in; }

private:
    pid_t m_pid = -1;
    bool m_in = false;
};

struct StackCase {
    const char* what;
    void (*stay)(int ready);
    const char* function;
};

class MainThreadStack : public testing::TestWithParam<StackCase> { };

TEST_P(MainThreadStack, NamesTheFunctionTheProcessIsIn)
{
    const Child child(GetParam().stay);
    ASSERT_TRUE(child.in());
    const std::string stack = mainThreadStack(child.pid());
    EXPECT_EQ(stack.rfind("#0 ", 0), 0u) << stack;
    EXPECT_NE(stack.find(GetParam().function), std::string::npos) << stack;
}

INSTANTIATE_TEST_SUITE_P(Child, MainThreadStack,
    testing::Values(StackCase {"waiting", waitsInPause, "waitsInPause"},
        StackCase {"busy", spinsOnTheProcessor, "spinsOnTheProcessor"}),
    [](const testing::TestParamInfo<StackCase>& info) { return std::string(info.param.what); });

TEST(MainThreadStackOfNoProcess, IsEmpty)
{
    pid_t pid = -1;
    {
        const Child gone(waitsInPause);
        ASSERT_TRUE(gone.in());
        pid = gone.pid();
    }
    EXPECT_EQ(mainThreadStack(pid), "");
}

} // namespace
