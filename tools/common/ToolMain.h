#pragma once
// The frame of every command-line tool's main: --help or -h prints the usage to standard output
// and exits 0; a wrong command line prints the problem and the usage to standard error and exits
// 2; any other failure prints one line, "tool: what went wrong", and exits 1. Both lines show
// names as messages do (shownMessage).

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace tool {

// A command line the tool cannot take.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Anything else that stops the tool; the text names the file and the problem.
class Failure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The one line a failure prints: a component error by its description without its code; a class
// that is not registered by its name, the registry looked in and how to register it.
std::string problemText(const std::exception& error);

using ToolBody = std::function<int(const std::vector<std::string>& arguments)>;

int runTool(const char* name, const char* usage, int argc, char** argv, const ToolBody& body);

// The value of option `argv[index]`, moving past it; a missing one is a usage error.
const std::string& optionValue(const std::vector<std::string>& arguments, std::size_t& index);

} // namespace tool
