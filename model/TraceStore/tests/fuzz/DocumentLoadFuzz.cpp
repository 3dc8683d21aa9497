#include "model/TraceStore/TraceStore.h"
#include "platform/testing/TestPaths.h"
#include "platform/com/MemoryStream.h"
#include "platform/server/ComApi.h"

#include <dlfcn.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>

namespace {

// The server is registered once, as its installation does, before the first input.
bool registerServer()
{
    const std::string path = (duve::testing::binDir() / "libTraceStore.so").string();
    void* library = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        std::fprintf(stderr, "cannot load %s: %s\n", path.c_str(), ::dlerror());
        std::abort();
    }
    auto entry = reinterpret_cast<HRESULT (*)()>(::dlsym(library, "DllRegisterServer"));
    if (!entry || entry() != S_OK) {
        std::fprintf(stderr, "DllRegisterServer of %s failed\n", path.c_str());
        std::abort();
    }
    return true;
}

} // namespace

// Loads damaged root-document images; what loads is saved again and measured.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool registered = registerServer();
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
