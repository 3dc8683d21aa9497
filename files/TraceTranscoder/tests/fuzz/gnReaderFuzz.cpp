#include "FuzzServers.h"

#include "files/TraceTranscoder/GnTraceFile.h"
#include "platform/com/ComError.h"

#include <cstdint>
#include <span>

// Damaged GN Nettest files: they load or are refused with a COM error; nothing is read past the
// streams or the record.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    registerFuzzServers();
    try {
        transcoder::ReadGnNettestFile(std::span<const std::uint8_t>(data, size), "fuzz", nullptr);
    } catch (const ComError&) {
    }
    return 0;
}
