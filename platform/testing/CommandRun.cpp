/*
 * Runs a shell command to its end while gathering its output, and quotes text for use in one.
 */
#include "platform/testing/CommandRun.h"

#include <cstdio>

#include <sys/wait.h>

namespace duve::testing {

CommandRun runCommand(const std::string& command)
{
    CommandRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return run;
    char buffer[65536];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        run.output.append(buffer, n);
    const int status = ::pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::string shellQuoted(const std::string& text)
{
    std::string result = "'";
    // Single quotes cannot hold a single quote, so it closes them, adds an escaped one and
    // reopens: it's becomes 'it'\''s'.
    for (char c : text)
        result += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return result + "'";
}

} // namespace duve::testing
