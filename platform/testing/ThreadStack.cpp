#include "platform/testing/ThreadStack.h"

#include "platform/testing/CommandRun.h"

#include <sstream>
#include <string>

std::string mainThreadStack(int process)
{
    // Thread 1 is the one gdb finds first: the process's own, the one its windows run on.
    const std::string command = "gdb -p " + std::to_string(process)
        + " -batch -nx -ex 'thread apply 1 bt 40' </dev/null 2>/dev/null";
    std::istringstream lines(duve::testing::runCommand(command).output);
    std::string frames;
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with('#'))
            frames += line + '\n';
    }
    return frames;
}
