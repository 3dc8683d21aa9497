#include "tools/setup-dump/SetupJson.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

int usage()
{
    std::string kinds;
    for (const auto& name : KindNames())
        kinds += " " + name;
    std::fprintf(stderr, "usage: setup-dump [--kind KIND] FILE\nkinds:%s\n", kinds.c_str());
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    std::optional<SetupFileKind> kind;
    const char* path = nullptr;
    if (argc == 4 && std::strcmp(argv[1], "--kind") == 0) {
        kind = KindNamed(argv[2]);
        if (!kind)
            return usage();
        path = argv[3];
    } else if (argc == 2) {
        path = argv[1];
        kind = KindOfFile(path);
        if (!kind) {
            std::fprintf(stderr, "setup-dump: %s: not a setup file this tool knows by its name (try --kind)\n", path);
            return 1;
        }
    } else {
        return usage();
    }
    try {
        const auto text = DumpSetupFile(path, *kind).dump(2);
        if (std::fputs(text.c_str(), stdout) == EOF || std::fputc('\n', stdout) == EOF || std::fflush(stdout) != 0) {
            std::perror("setup-dump: cannot write the output");
            return 1;
        }
    } catch (const SetupDumpError& error) {
        std::fprintf(stderr, "setup-dump: %s: %s\n", path, error.what());
        return 1;
    }
    return 0;
}
