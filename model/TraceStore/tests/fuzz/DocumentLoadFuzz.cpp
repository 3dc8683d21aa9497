#include "model/TraceStore/TraceStore.h"
#include "platform/com/MemoryStream.h"
#include "platform/server/ComApi.h"
#include "platform/testing/BuiltServers.h"

#include <cstdint>
#include <cstdlib>
#include <span>

// Loads damaged root-document images; what loads is saved again and measured.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The server is registered once, as its installation does, before the first input.
    static const bool registered = (duve::testing::registerBuiltServers({ "TraceStore" }), true);
    (void)registered;
    ComPtr<IPersistStreamInit> document;
    if (FAILED(CoCreateInstance(CLSID_TraceStore, nullptr, CLSCTX_INPROC_SERVER, IID_IPersistStreamInit, document.putVoid())))
        std::abort();
    auto input = createMemoryStream(std::span<const BYTE>(data, size));
    if (FAILED(document->Load(input)))
        return 0;
    ULARGE_INTEGER expected{};
    auto output = createMemoryStream();
    if (FAILED(document->GetSizeMax(&expected)) || FAILED(document->Save(output, TRUE)))
        return 0;
    if (MemoryStream::bytesOf(output).value_or(std::vector<BYTE>{}).size() != expected.QuadPart)
        std::abort();
    return 0;
}
