/*
 * Runs a tool's body and turns what it throws into a message and an exit code. runTool answers a
 * help request before the body starts, then passes failure texts through problemText and all
 * messages through shownMessage, so spool paths and odd bytes are made readable in one place.
 */
#include "tools/common/ToolMain.h"

#include "platform/com/Bstr.h"
#include "platform/com/ComError.h"
#include "platform/com/MessageTable.h"
#include "platform/registry/RegistryHelpers.h"
#include "tools/common/FileArguments.h"

#include <cstdio>

namespace tool {

std::string problemText(const std::exception& error)
{
    const auto* com = dynamic_cast<const ComError*>(&error);
    if (!com)
        return error.what();
    Bstr source;
    Bstr description;
    // Without an error object both strings stay empty, and the fallbacks below supply the wording.
    if (auto* info = com->errorInfo()) {
        info->GetSource(source.put());
        info->GetDescription(description.put());
    }
    if (com->code() == REGDB_E_CLASSNOTREG || com->code() == CO_E_CLASSSTRING) {
        // The source names the class, unless a moniker reported the failure under its own text.
        const std::string name = source.utf8();
        const bool named = !name.empty() && name.find(':') == std::string::npos;
        return (named ? "class " + name : std::string("a class it needs")) + " is not registered in "
            + registry::rootFolder().string()
            + "; register the build's component servers there with regsvr (cmake/main-job.sh registers them all)";
    }
    const std::string text = withoutTrailingLineBreak(description.utf8());
    return text.empty() ? com->what() : text;
}

int runTool(const char* name, const char* usage, int argc, char** argv, const ToolBody& body)
{
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    // Help wins wherever it stands, even where an option's value would be.
    for (const auto& argument : arguments) {
        if (argument == "--help" || argument == "-h") {
            std::fputs(usage, stdout);
            return 0;
        }
    }
    try {
        return body(arguments);
    } catch (const UsageError& error) {
        std::fprintf(stderr, "%s: %s\n%s", name, shownMessage(error.what()).c_str(), usage);
        return 2;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: %s\n", name, shownMessage(problemText(error)).c_str());
        return 1;
    }
}

const std::string& optionValue(const std::vector<std::string>& arguments, std::size_t& index)
{
    // Only the end of the list counts as missing. A following argument is taken even when it
    // begins with a dash, which lets "--out -" work.
    if (index + 1 >= arguments.size())
        throw UsageError(arguments[index] + " needs a value");
    return arguments[++index];
}

} // namespace tool
