// A second process for the named-mutex tests: opens the mutex named on its command line and
// reports each step on its standard output, one line at a time.
//   first | existed      whether another process had the name
//   busy | free          a wait of no time
//   taken | timeout      a wait of up to ten seconds
// It then holds the mutex until its standard input closes, and ends without releasing it.

#include "platform/win/WinApi.h"

#include <QString>

#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: win-mutex-holder NAME\n");
        return 2;
    }
    auto name = QString::fromUtf8(argv[1]).toStdU16String();
    auto mutex = CreateMutexW(nullptr, FALSE, name.c_str());
    if (!mutex) {
        std::fprintf(stderr, "cannot open the mutex: error %u\n", static_cast<unsigned>(GetLastError()));
        return 1;
    }
    std::cout << (GetLastError() == ERROR_ALREADY_EXISTS ? "existed" : "first") << std::endl;
    std::cout << (WaitForSingleObject(mutex, 0) == WAIT_TIMEOUT ? "busy" : "free") << std::endl;
    std::cout << (WaitForSingleObject(mutex, 10000) == WAIT_OBJECT_0 ? "taken" : "timeout") << std::endl;
    std::string line;
    while (std::getline(std::cin, line)) {
    }
    return 0;
}
