#include "FuzzServers.h"

#include "platform/com/Types.h"
#include "platform/testing/TestPaths.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <string>

void registerFuzzServers()
{
    static const bool registered = [] {
        const std::string path = (duve::testing::binDir() / "libTraceStore.so").string();
        void* library = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        auto entry = library ? reinterpret_cast<HRESULT (*)()>(::dlsym(library, "DllRegisterServer")) : nullptr;
        if (!entry || entry() != S_OK) {
            std::fprintf(stderr, "cannot register %s\n", path.c_str());
            std::abort();
        }
        return true;
    }();
    (void)registered;
}
