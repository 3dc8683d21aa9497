/*
 * Takes each input through read, write, read and write, and compares the two written images
 * instead of the input, so input that is not in the writer's own form can still pass.
 */
#include "modules/ModuleOrcaDRapi/RapiTraceStream.h"
#include "platform/com/ComError.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

// Reads damaged trace streams; what reads is written again and must read back to the same bytes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace module_orcad;
    if (size > rapi::kTraceStreamCapacity)
        return 0;
    CByteStream stream(rapi::kTraceStreamCapacity);
    if (size > 0)
        stream.Write(data, static_cast<ULONG>(size));
    stream.SetPosition(0);
    CTraceData record;
    try {
        rapi::ReadTraceStream(stream, record);
    } catch (const ComError&) {
        return 0;
    }
    const auto image = rapi::WriteTraceStream(record, true);
    CByteStream again(rapi::kTraceStreamCapacity);
    again.Write(image.data(), static_cast<ULONG>(image.size()));
    again.SetPosition(0);
    CTraceData copy;
    // Outside the try on purpose: an image the writer made must be readable, so a ComError here
    // ends the run.
    rapi::ReadTraceStream(again, copy);
    if (rapi::WriteTraceStream(copy, true) != image)
        std::abort();
    return 0;
}
