#pragma once
// A shell command run by a test, its standard output collected whole.

#include <string>

namespace duve::testing {

struct CommandRun {
    int exitCode = -1; // -1 when it could not run or did not exit by itself
    std::string output;
};

CommandRun runCommand(const std::string& command);

// The text as one word of a shell command, whatever it holds.
std::string shellQuoted(const std::string& text);

} // namespace duve::testing
