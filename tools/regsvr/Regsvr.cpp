// regsvr [-u] LIB.so...   registers (or unregisters) each server library through its entry points
// regsvr --list           lists the registered classes: CLSID, ProgID and library
//
// Exit codes: 0 done, 1 wrong usage, 2 a library did not load, 3 a library is no server,
// 4 a library's entry point failed. With several libraries every one is tried and the first
// failure decides the code.

#include "platform/com/Types.h"
#include "platform/registry/RegistryHelpers.h"

#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <filesystem>
#include <string>
#include <vector>

namespace {

enum ExitCode { kDone = 0, kUsage = 1, kNotLoaded = 2, kNotAServer = 3, kEntryFailed = 4 };

int usage()
{
    std::fputs("usage: regsvr [-u] LIB.so...   register (-u: unregister) component servers\n"
               "       regsvr --list            list the registered classes\n",
        stderr);
    return kUsage;
}

int callEntryPoint(const std::string& library, bool unregister)
{
    const char* name = unregister ? "DllUnregisterServer" : "DllRegisterServer";
    void* handle = ::dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        std::fprintf(stderr, "regsvr: cannot load %s: %s\n", library.c_str(), ::dlerror());
        return kNotLoaded;
    }
    auto entry = reinterpret_cast<HRESULT (*)()>(::dlsym(handle, name));
    if (!entry) {
        std::fprintf(stderr, "regsvr: %s is not a component server (it has no %s)\n", library.c_str(), name);
        return kNotAServer;
    }
    HRESULT hr = entry();
    if (FAILED(hr)) {
        std::fprintf(stderr, "regsvr: %s in %s failed with 0x%08x\n", name, library.c_str(), static_cast<unsigned>(hr));
        return kEntryFailed;
    }
    std::printf("%s %s\n", unregister ? "unregistered" : "registered", library.c_str());
    return kDone;
}

int list()
{
    int count = 0;
    for (const auto& clsid : registry::subKeyNames(HKEY_CLASSES_ROOT, "CLSID")) {
        const std::string key = "CLSID\\" + clsid;
        auto library = registry::readString(HKEY_CLASSES_ROOT, key + "\\InprocServer32");
        if (!library)
            continue;
        auto progId = registry::readString(HKEY_CLASSES_ROOT, key + "\\ProgID");
        std::error_code ec;
        const char* missing = std::filesystem::exists(*library, ec) ? "" : "  (missing)";
        std::printf("%s  %s  %s%s\n", clsid.c_str(), progId.value_or("-").c_str(), library->c_str(), missing);
        ++count;
    }
    std::printf("%d classes registered in %s\n", count, registry::rootFolder().c_str());
    return kDone;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> arguments(argv + 1, argv + argc);
    if (arguments.size() == 1 && arguments[0] == "--list")
        return list();
    bool unregister = !arguments.empty() && arguments[0] == "-u";
    if (unregister)
        arguments.erase(arguments.begin());
    if (arguments.empty())
        return usage();
    int result = kDone;
    for (const auto& library : arguments) {
        if (library.starts_with("-"))
            return usage();
        std::error_code ec;
        auto absolute = std::filesystem::absolute(library, ec);
        int code = callEntryPoint(ec ? library : absolute.string(), unregister);
        if (result == kDone)
            result = code;
    }
    return result;
}
