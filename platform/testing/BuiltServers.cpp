#include "platform/testing/BuiltServers.h"

#include "platform/com/Types.h"
#include "platform/testing/TestPaths.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace duve::testing {
namespace {

[[noreturn]] void stop(const std::string& path, const char* reason)
{
    std::fprintf(stderr, "cannot register the server %s: %s\n", path.c_str(), reason);
    std::exit(1);
}

} // namespace

void registerBuiltServers(std::initializer_list<const char*> names)
{
    for (const char* name : names) {
        const std::string path = (binDir() / (std::string("lib") + name + ".so")).string();
        void* library = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!library)
            stop(path, ::dlerror());
        auto entry = reinterpret_cast<HRESULT (*)()>(::dlsym(library, "DllRegisterServer"));
        if (!entry)
            stop(path, "it has no DllRegisterServer");
        if (entry() != S_OK)
            stop(path, "DllRegisterServer failed");
    }
}

} // namespace duve::testing
