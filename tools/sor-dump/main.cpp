#include "files/SorCodec/SorError.h"
#include "files/SorCodec/SorFile.h"
#include "tools/sor-dump/SorJson.h"

#include <QJsonDocument>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: sor-dump FILE\n");
        return 2;
    }
    try {
        const auto json = QJsonDocument(SorFileToJson(ReadSorFile(argv[1]))).toJson(QJsonDocument::Indented);
        if (std::fwrite(json.constData(), 1, static_cast<std::size_t>(json.size()), stdout) != static_cast<std::size_t>(json.size())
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
