#include "FuzzServers.h"

#include "files/TraceTranscoder/FileModel/DataAccess.h"
#include "files/TraceTranscoder/FileModel/FileModelLoad.h"
#include "platform/com/ComError.h"

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

// Damaged files of the older formats (the file-access library's and the older tree layout) read
// through the internal file model into documents: they load or are refused, never read past
// what the file holds. The frame reads files by name, so each input goes through a file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    registerFuzzServers();
    static const auto path = std::filesystem::temp_directory_path() / ("older-reader-fuzz-" + std::to_string(::getpid()));
    {
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    transcoder::CDataAccessManager manager;
    auto type = transcoder::EFrameFileType::None;
    try {
        if (manager.Open(path.string(), type) == 0)
            transcoder::LoadDocument(manager.Frame(), nullptr);
    } catch (const ComError&) {
    }
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    return 0;
}
