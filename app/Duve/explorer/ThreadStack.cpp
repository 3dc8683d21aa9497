#include "app/Duve/explorer/ThreadStack.h"

#include <cstdio>
#include <cstdlib>
#include <string>

std::string mainThreadStack(int process)
{
    // Thread 1 is the one gdb finds first: the process's own, the one its windows run on.
    const std::string command = "gdb -p " + std::to_string(process)
        + " -batch -nx -ex 'thread apply 1 bt 40' </dev/null 2>/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return {};
    std::string frames;
    char* line = nullptr;
    std::size_t size = 0;
    while (::getline(&line, &size, pipe) > 0) {
        if (line[0] == '#')
            frames += line;
    }
    std::free(line);
    ::pclose(pipe);
    return frames;
}
