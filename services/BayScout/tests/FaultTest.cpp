// A fault in the thread that loaded the library, in a child process of the test: the log gets the
// exception it would have been, and the process ends with the fault's signal instead of going on.

#include "BayScoutTestSupport.h"

#include "services/BayScout/LogWriter.h"

#include <functional>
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

__attribute__((noinline, no_sanitize("undefined"))) int divideByZero()
{
    // A dividend the compiler knows would let it compare instead of divide.
    volatile int dividend = 7;
    volatile int zero = 0;
    return dividend / zero;
}

// Runs the action in a child process and returns how the child ended.
int endingOf(const std::function<void()>& action)
{
    const pid_t child = ::fork();
    if (child == 0) {
        action();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return status;
}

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
        {[] { divideByZero(); }, SIGFPE,
            "\tError Message = 'Win32 SEH exception.\t EXCEPTION_INT_DIVIDE_BY_ZERO:  The thread attempted to divide an "
            "integer value by an integer divisor of zero.'",
            "an integer division by zero"},
    };
    for (const auto& c : cases) {
        ReraError::StartLogViewer();
        ViewerSink sink;
        const int status = endingOf(c.action);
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
    ViewerSink sink;
    // The handler that stood before the library's (the default, or a sanitizer's) ends the process.
    const int status = endingOf([] { std::thread([] { writeThroughNull(); }).join(); });
    EXPECT_TRUE(WIFSIGNALED(status)) << endingText(status);
    EXPECT_TRUE(sink.lines().empty());
}

} // namespace
} // namespace bayscout_test
