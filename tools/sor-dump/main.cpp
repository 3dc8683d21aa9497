#include "files/SorCodec/SorError.h"
#include "files/SorCodec/SorFile.h"
#include "tools/sor-dump/SorJson.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: sor-dump FILE\n");
        return 2;
    }
    try {
        const auto toStandardOutput = [](std::string_view piece) {
            return std::fwrite(piece.data(), 1, piece.size(), stdout) == piece.size();
        };
        if (!WriteSorFileJson(ReadSorFile(argv[1]), toStandardOutput) || std::fputc('\n', stdout) == EOF
            || std::fflush(stdout) != 0) {
            std::perror("sor-dump: cannot write the output");
            return 1;
        }
    } catch (const SorError& error) {
        std::fprintf(stderr, "sor-dump: %s\n", error.what());
        return 1;
    }
    return 0;
}
