// setup-dump [--kind KIND] FILE: a setup file of the setup model as JSON; FILE "-" reads the
// standard input, whose kind --kind names.

#include "app/SetupModel/RecordIo.h"
#include "tools/common/FileArguments.h"
#include "tools/common/ToolMain.h"
#include "tools/setup-dump/SetupJson.h"

#include <cstdio>
#include <optional>
#include <string>

namespace {

// The text is built on the first call and kept in a static, so the pointer main takes from it with
// c_str() stays valid for the whole run.
const std::string& usage()
{
    static const std::string text = [] {
        std::string kinds;
        for (const auto& name : KindNames())
            kinds += " " + name;
        return "usage: setup-dump [--kind KIND] FILE   (FILE \"-\": the standard input, with --kind)\nkinds:" + kinds
            + "\n";
    }();
    return text;
}

// Checks the arguments completely before opening the input. A repeated --kind replaces the earlier
// one, whereas a second file is refused.
int dump(const std::vector<std::string>& arguments)
{
    std::optional<SetupFileKind> kind;
    std::string file;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const auto& argument = arguments[i];
        if (argument == "--kind") {
            const auto& name = tool::optionValue(arguments, i);
            kind = KindNamed(name);
            if (!kind)
                throw tool::UsageError("no kind " + name);
        } else if (argument.starts_with("-") && argument != "-") {
            // A lone "-" is let through as the file, because it stands for the standard input.
            throw tool::UsageError("unknown option " + argument);
        } else if (!file.empty()) {
            throw tool::UsageError("name one file");
        } else {
            file = argument;
        }
    }
    if (file.empty())
        throw tool::UsageError("name one file");
    if (file == "-" && !kind)
        throw tool::UsageError("the standard input has no name to tell its kind by; name it with --kind");
    const tool::InputFile input(file, tool::Names::Utf8Only, kLargestSetupFile);
    // An explicit --kind wins and the name is not looked at, so a renamed file can still be read.
    if (!kind)
        kind = KindOfFile(input.path());
    if (!kind)
        throw tool::Failure(input.shown() + ": not a setup file this tool knows by its name (try --kind)");
    std::vector<std::string> notes;
    std::string text;
    try {
        // The whole text is made before anything is printed, so a refused file leaves the standard
        // output empty.
        text = DumpSetupFile(input.path(), *kind, notes).dump(2);
    } catch (const SetupDumpError& error) {
        throw tool::Failure(input.shown() + ": " + error.what());
    }
    // Warnings go to the standard error to keep the standard output parseable as JSON.
    for (const auto& note : notes)
        std::fprintf(stderr, "setup-dump: warning: %s: %s\n", input.shown().c_str(), note.c_str());
    // Output is buffered, so a full disk may show only at the flush; without that test the tool
    // would report success for a cut-off dump.
    if (std::fputs(text.c_str(), stdout) == EOF || std::fputc('\n', stdout) == EOF || std::fflush(stdout) != 0)
        throw tool::Failure("the standard output cannot be written");
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    return tool::runTool("setup-dump", usage().c_str(), argc, argv, dump);
}
