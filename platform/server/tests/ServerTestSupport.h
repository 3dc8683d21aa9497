#pragma once
// A temporary registry with the test server's entry points at hand.

#include "TestServerInterfaces.h"

#include "platform/registry/RegistryHelpers.h"
#include "platform/registry/tests/TemporaryRegistry.h"
#include "platform/server/ComApi.h"
#include "platform/testing/TestPaths.h"

#include <dlfcn.h>

#include <string>
#include <vector>

// The built test servers and a library that is no server.
inline std::string inBuild(const char* relative)
{
    return duve::testing::inBuild(relative).string();
}
inline const std::string kTestServerPath = inBuild(TEST_SERVER_IN_BUILD);
inline const std::string kLazyTestServerPath = inBuild(LAZY_TEST_SERVER_IN_BUILD);
inline const std::string kNotAServerPath = inBuild(NOT_A_SERVER_IN_BUILD);

class ServerTest : public TemporaryRegistry {
protected:
    using EntryPoint = HRESULT (*)();

    // The test server's own entry point (DllRegisterServer, DllCanUnloadNow ...).
    static EntryPoint entryPoint(const char* name)
    {
        static void* library = ::dlopen(kTestServerPath.c_str(), RTLD_NOW | RTLD_LOCAL);
        return library ? reinterpret_cast<EntryPoint>(::dlsym(library, name)) : nullptr;
    }
    static HRESULT call(const char* name)
    {
        EntryPoint entry = entryPoint(name);
        return entry ? entry() : E_NOTIMPL;
    }

    // Every key and value below a key of HKEY_CLASSES_ROOT, one line each, in enumeration order:
    // "path" for a key, "path|name=value" for a string value ("@" names the default value).
    static std::vector<std::string> dump(const std::string& path)
    {
        std::vector<std::string> lines{path};
        for (const auto& name : registry::valueNames(HKEY_CLASSES_ROOT, path)) {
            auto value = registry::readString(HKEY_CLASSES_ROOT, path, name);
            lines.push_back(path + "|" + (name.empty() ? "@" : name) + "=" + value.value_or("<not a string>"));
        }
        for (const auto& child : registry::subKeyNames(HKEY_CLASSES_ROOT, path)) {
            auto below = dump(path + "\\" + child);
            lines.insert(lines.end(), below.begin(), below.end());
        }
        return lines;
    }
    static std::vector<std::string> dumpAll()
    {
        std::vector<std::string> lines;
        for (const auto& child : registry::subKeyNames(HKEY_CLASSES_ROOT, "")) {
            auto below = dump(child);
            lines.insert(lines.end(), below.begin(), below.end());
        }
        return lines;
    }
};
