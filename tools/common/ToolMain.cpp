#include "tools/common/ToolMain.h"

#include <cstdio>

namespace tool {

int runTool(const char* name, const char* usage, int argc, char** argv, const ToolBody& body)
{
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    for (const auto& argument : arguments) {
        if (argument == "--help" || argument == "-h") {
            std::fputs(usage, stdout);
            return 0;
        }
    }
    try {
        return body(arguments);
    } catch (const UsageError& error) {
        std::fprintf(stderr, "%s: %s\n%s", name, error.what(), usage);
        return 2;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: %s\n", name, error.what());
        return 1;
    }
}

const std::string& optionValue(const std::vector<std::string>& arguments, std::size_t& index)
{
    if (index + 1 >= arguments.size())
        throw UsageError(arguments[index] + " needs a value");
    return arguments[++index];
}

} // namespace tool
