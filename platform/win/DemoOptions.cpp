/*
 * Reads the arguments of a demonstration program and prints its usage. argumentsOf makes the list
 * that parse walks once from left to right, and a failure comes back as null with its text in
 * `error`. printUsage takes that same pair and turns it into output and an exit status.
 */
#include "platform/win/DemoOptions.h"

#include <cstdio>
#include <utility>

std::optional<DemoOptions> DemoOptions::parse(const std::vector<std::string>& arguments, std::string& error)
{
    DemoOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Asked how the program is run, it says so and does not run: never a file to open.
        if (argument == "--help" || argument == "-h") {
            options.m_help = true;
            return options;
        }
        const bool takesValue = argument == "--screenshot" || argument == "--input";
        // An option takes the next argument whatever it looks like: `--screenshot --help` names a
        // file "--help" and asks for no help. Only an option standing last lacks its value.
        if (takesValue && i + 1 == arguments.size()) {
            error = argument + " needs a value";
            return std::nullopt;
        }
        if (argument == "--screenshot") {
            options.m_screenshot = arguments[++i];
        } else if (argument == "--exit") {
            options.m_exitAfterScreenshot = true;
        } else if (argument == "--input") {
            std::string item;
            auto input = InputScript::parse(arguments[++i], item);
            if (!input) {
                error = "the input item \"" + item + "\" does not read";
                return std::nullopt;
            }
            options.m_input = std::move(*input);
        } else {
            options.m_rest.push_back(argument);
        }
    }
    return options;
}

std::vector<std::string> DemoOptions::argumentsOf(int argc, char** argv)
{
    // With argc 0 the range would begin after its end, so it is built only when an argument
    // follows the name.
    return argc > 1 ? std::vector<std::string>(argv + 1, argv + argc) : std::vector<std::string>();
}

int printUsage(const std::optional<DemoOptions>& options, const std::string& problem, const std::string& usage)
{
    if (options && options->m_help) {
        std::printf("%s\n", usage.c_str());
        return 0;
    }
    if (!problem.empty())
        std::fprintf(stderr, "%s\n", problem.c_str());
    std::fprintf(stderr, "%s\n", usage.c_str());
    return 2;
}
