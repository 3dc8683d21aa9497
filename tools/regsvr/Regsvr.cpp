// regsvr [-u] LIB.so...   registers (or unregisters) each server library through its entry points
// regsvr --list           lists the registered classes: CLSID, ProgID and library
// regsvr --verify         creates every registered class once, as a client would, and lists
//                         those that cannot be created with the HRESULT and its text; a class
//                         its type library declares not creatable, or one that needs its device
//                         connected, is listed as a note
//
// Exit codes: 0 done, 1 a library did not load, 2 wrong usage, 3 a library is no server,
// 4 a library's entry point failed, 5 a registered class cannot be created. With several
// libraries every one is tried and the first failure decides the code.

#include "platform/com/Bstr.h"
#include "platform/com/ErrorInfo.h"
#include "platform/com/Guid.h"
#include "platform/com/MessageTable.h"
#include "platform/com/Types.h"
#include "platform/dispatch/NoncreatableClasses.h"
#include "platform/registry/RegistryHelpers.h"
#include "platform/server/ComApi.h"

#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <filesystem>
#include <string>
#include <vector>

namespace {

enum ExitCode { kDone = 0, kNotLoaded = 1, kUsage = 2, kNotAServer = 3, kEntryFailed = 4, kNotCreatable = 5 };

constexpr const char* kUsageText = "usage: regsvr [-u] LIB.so...   register (-u: unregister) component servers\n"
                               "       regsvr --list            list the registered classes\n"
                               "       regsvr --verify          create every registered class once, list those that fail\n";

int usage(FILE* stream)
{
    std::fputs(kUsageText, stream);
    return stream == stdout ? kDone : kUsage;
}

// The remote module's error when no device is connected.
constexpr HRESULT kNoDeviceLink = static_cast<HRESULT>(0xC004040B);

// Why a class that failed is not a fault of the installation, or nothing when it is one.
std::string noteFor(REFCLSID clsid, HRESULT hr)
{
    if (hr == kNoDeviceLink)
        return "needs its device connected";
    if (hr == CLASS_E_CLASSNOTAVAILABLE && NoncreatableClasses::contains(clsid))
        return "not creatable by clients (its type library says so)";
    return {};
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

struct RegisteredClass {
    std::string clsid;
    std::string progId;
    std::string library;
};

std::vector<RegisteredClass> registeredClasses()
{
    std::vector<RegisteredClass> classes;
    for (const auto& clsid : registry::subKeyNames(HKEY_CLASSES_ROOT, "CLSID")) {
        const std::string key = "CLSID\\" + clsid;
        auto library = registry::readString(HKEY_CLASSES_ROOT, key + "\\InprocServer32");
        if (!library)
            continue;
        auto progId = registry::readString(HKEY_CLASSES_ROOT, key + "\\ProgID");
        classes.push_back({ clsid, progId.value_or("-"), *library });
    }
    return classes;
}

int list()
{
    const auto classes = registeredClasses();
    for (const auto& registered : classes) {
        std::error_code ec;
        const char* missing = std::filesystem::exists(registered.library, ec) ? "" : "  (missing)";
        std::printf("%s  %s  %s%s\n", registered.clsid.c_str(), registered.progId.c_str(), registered.library.c_str(),
            missing);
    }
    std::printf("%zu classes registered in %s\n", classes.size(), registry::rootFolder().c_str());
    return kDone;
}

// The code's text, and the error object's own description where the failing server left one
// that says more.
std::string reasonFor(HRESULT hr)
{
    std::string reason = systemErrorText(hr);
    ComPtr<IErrorInfo> error;
    if (GetErrorInfo(0, error.put()) != S_OK || !error)
        return reason;
    BSTR description = nullptr;
    if (SUCCEEDED(error->GetDescription(&description)) && description) {
        const std::string text = withoutTrailingLineBreak(Bstr::attach(description).utf8());
        if (!text.empty() && text != reason)
            reason += " (" + text + ")";
    }
    return reason;
}

// Creates each class through the registry, as a client would, and releases it at once.
int verify()
{
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    const auto classes = registeredClasses();
    size_t failures = 0;
    for (const auto& registered : classes) {
        CLSID clsid {};
        HRESULT hr = CLSIDFromString(Bstr::fromUtf8(registered.clsid), &clsid);
        SetErrorInfo(0, nullptr);
        ComPtr<IUnknown> object;
        if (SUCCEEDED(hr))
            hr = CoCreateInstance(clsid, nullptr, CLSCTX_ALL, IID_IUnknown, object.putVoid());
        object = nullptr;
        if (SUCCEEDED(hr))
            continue;
        if (const std::string note = noteFor(clsid, hr); !note.empty()) {
            std::printf("note: %s  %s  %s\n", registered.clsid.c_str(), registered.progId.c_str(), note.c_str());
            continue;
        }
        std::printf("%s  %s  0x%08x  %s\n", registered.clsid.c_str(), registered.progId.c_str(),
            static_cast<unsigned>(hr), reasonFor(hr).c_str());
        ++failures;
    }
    std::printf("%zu of %zu registered classes cannot be created\n", failures, classes.size());
    CoUninitialize();
    return failures ? kNotCreatable : kDone;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> arguments(argv + 1, argv + argc);
    if (arguments.size() == 1 && (arguments[0] == "--help" || arguments[0] == "-h"))
        return usage(stdout);
    if (arguments.size() == 1 && arguments[0] == "--list")
        return list();
    if (arguments.size() == 1 && arguments[0] == "--verify")
        return verify();
    bool unregister = !arguments.empty() && arguments[0] == "-u";
    if (unregister)
        arguments.erase(arguments.begin());
    if (arguments.empty()) {
        std::fputs("regsvr: name the server libraries\n", stderr);
        return usage(stderr);
    }
    int result = kDone;
    for (const auto& library : arguments) {
        if (library.starts_with("-")) {
            std::fprintf(stderr, "regsvr: unknown option %s\n", library.c_str());
            return usage(stderr);
        }
        std::error_code ec;
        auto absolute = std::filesystem::absolute(library, ec);
        int code = callEntryPoint(ec ? library : absolute.string(), unregister);
        if (result == kDone)
            result = code;
    }
    return result;
}
