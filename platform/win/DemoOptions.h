#pragma once
// The options every gallery and demonstration program takes, read in one place:
//   --screenshot FILE   writes what the main window shows to FILE (PNG) once it has drawn
//   --exit              ends after the screenshot (a headless run)
//   --input SCRIPT      replays clicks and keys first (see InputScript.h)
//   --help, -h          the program says how it is run (printUsage) and opens nothing
// Any other argument is the program's own and is handed back in order.

#include "platform/win/InputScript.h"

#include <optional>
#include <string>
#include <vector>

struct DemoOptions {
    std::string m_screenshot;
    bool m_exitAfterScreenshot = false;
    InputScript m_input;
    std::vector<std::string> m_rest;
    // Asked how the program is run: the other arguments are not read.
    bool m_help = false;

    // Null when an option lacks its value or the script does not read; `error` then says which.
    static std::optional<DemoOptions> parse(const std::vector<std::string>& arguments, std::string& error);
    // The arguments of main, without the program's name.
    static std::vector<std::string> argumentsOf(int argc, char** argv);
};

// The program's usage: when asked for, on the standard output with status 0; else, after the
// problem with the arguments when there is one, on the standard error with status 2. The status.
int printUsage(const std::optional<DemoOptions>& options, const std::string& problem, const std::string& usage);
