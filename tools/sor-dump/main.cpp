// sor-dump FILE: every block of a SOR file as JSON; FILE "-" reads the standard input.

#include "files/SorCodec/SorError.h"
#include "files/SorCodec/SorFile.h"
#include "platform/com/BoundedRead.h"
#include "tools/common/FileArguments.h"
#include "tools/common/ToolMain.h"
#include "tools/sor-dump/SorJson.h"

#include <cstdio>
#include <string>

namespace {

constexpr const char* kUsage = "usage: sor-dump FILE   (FILE \"-\": the standard input)\n";

int dump(const std::vector<std::string>& arguments)
{
    if (arguments.size() != 1)
        throw tool::UsageError("name one file");
    if (arguments[0].starts_with("-") && arguments[0] != "-")
        throw tool::UsageError("unknown option " + arguments[0]);
    // The codec opens the file by its bytes: any name is kept.
    const tool::InputFile input(arguments[0], tool::Names::AnyBytes, kLargestTraceFile);
    CSorFile file;
    try {
        file = ReadSorFile(input.path());
    } catch (const SorError& error) {
        // The codec's messages name the file.
        throw tool::Failure(error.what());
    }
    const auto toStandardOutput = [](std::string_view piece) {
        return std::fwrite(piece.data(), 1, piece.size(), stdout) == piece.size();
    };
    if (!WriteSorFileJson(file, toStandardOutput) || std::fputc('\n', stdout) == EOF || std::fflush(stdout) != 0)
        throw tool::Failure("the standard output cannot be written");
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    return tool::runTool("sor-dump", kUsage, argc, argv, dump);
}
