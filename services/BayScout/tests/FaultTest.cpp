// A fault in the thread that loaded the library, in a child process of the test: the log gets the
// exception it would have been, and the process ends with the fault's signal instead of going on.

#include "BayScoutTestSupport.h"

#include "services/BayScout/LogWriter.h"

#include <thread>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace bayscout_test {
namespace {

// Faults for real: the sanitizers would stop the program before the hardware does.
__attribute__((noinline, no_sanitize("address", "undefined"))) void writeThroughNull()
{
    volatile int* volatile nowhere = nullptr;
    *nowhere = 1;
}

volatile int g_quotient = 0;

__attribute__((noinline, no_sanitize("undefined"))) void divideByZero()
{
    // A dividend the compiler knows would let it compare instead of divide; a quotient nobody
    // reads would let it not divide at all.
    volatile int dividend = 7;
    volatile int zero = 0;
    g_quotient = dividend / zero;
}

// A child process that runs the action once told to. It is forked before the test makes the
// viewer stand-in, whose thread a child forked later would inherit half of.
class Child {
public:
    explicit Child(void (*action)())
    {
        if (::pipe(m_go) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            char go = 0;
            ::close(m_go[1]);
            if (::read(m_go[0], &go, 1) == 1)
                action();
            ::_exit(0);
        }
        ::close(m_go[0]);
    }

    // How the child ended.
    int run()
    {
        const char go = 1;
        if (::write(m_go[1], &go, 1) != 1)
            return -1;
        ::close(m_go[1]);
        int status = 0;
        ::waitpid(m_pid, &status, 0);
        return status;
    }

private:
    int m_go[2] = {-1, -1};
    pid_t m_pid = -1;
};

std::string endingText(int status)
{
    if (WIFSIGNALED(status))
        return "signal " + std::to_string(WTERMSIG(status));
    return "exit " + std::to_string(WEXITSTATUS(status));
}

std::string messageLine(const std::vector<std::string>& lines)
{
    for (const auto& line : lines)
        if (line.starts_with("\tError Message = "))
            return line;
    return "(none)";
}

struct FaultCase {
    void (*action)();
    int signal;
    const char* message;
    const char* why;
};

TEST(Faults, AFaultIsLoggedAndEndsTheProcessWithItsSignal)
{
    const FaultCase cases[] = {
        {writeThroughNull, SIGSEGV,
            "\tError Message = 'Win32 SEH exception.\t EXCEPTION_ACCESS_VIOLATION:  The thread attempted to read from "
            "or write to a virtual address for which it does not have the appropriate access.'",
            "a write through a null pointer"},
        {divideByZero, SIGFPE,
            "\tError Message = 'Win32 SEH exception.\t EXCEPTION_INT_DIVIDE_BY_ZERO:  The thread attempted to divide an "
            "integer value by an integer divisor of zero.'",
            "an integer division by zero"},
    };
    for (const auto& c : cases) {
        ReraError::StartLogViewer();
        Child child(c.action);
        ViewerSink sink;
        const int status = child.run();
        EXPECT_EQ(endingText(status), "signal " + std::to_string(c.signal)) << c.why << ": the process went on";
        const auto lines = sink.lines();
        ASSERT_EQ(lines.size(), 11u) << c.why;
        EXPECT_EQ(lines[2], " EXCEPTION LOG (CBaseException-derived):") << c.why;
        EXPECT_EQ(messageLine(lines), c.message) << c.why;
        EXPECT_EQ(lines[6], "\tDevelopper's comment = 'Base exception'") << c.why;
    }
}

TEST(Faults, AFaultInAnotherThreadIsNotTheLibrarysToReport)
{
    ReraError::StartLogViewer();
    // The handler that stood before the library's ends the process: the default by the signal, a
    // sanitizer's by its own report.
    Child child([] { std::thread([] { writeThroughNull(); }).join(); });
    ViewerSink sink;
    const int status = child.run();
    EXPECT_NE(endingText(status), "exit 0") << "the process went on";
    EXPECT_TRUE(sink.lines().empty());
}

} // namespace
} // namespace bayscout_test
