#include "FuzzServers.h"

#include "files/TraceTranscoder/AsciiTraceFile.h"
#include "platform/com/ComError.h"

#include <cstdint>
#include <string_view>

// Damaged simulator files: they load or are refused with a COM error, within the input's size.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    registerFuzzServers();
    try {
        transcoder::ReadAsciiTraceText(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
    } catch (const ComError&) {
    }
    return 0;
}
