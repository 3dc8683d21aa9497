/*
 * Opens server libraries by path, looks up their exported functions and runs registration, either
 * server by server in this process or through a shell script. A failure prints its reason to
 * stderr and exits with status 1, so callers check nothing afterwards.
 */
#include "platform/testing/BuiltServers.h"

#include "platform/testing/CommandRun.h"
#include "platform/testing/TestPaths.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace duve::testing {
namespace {

[[noreturn]] void stop(const std::string& path, const char* reason)
{
    std::fprintf(stderr, "cannot use the server %s: %s\n", path.c_str(), reason);
    std::exit(1);
}

std::string serverPath(const char* name)
{
    return (binDir() / (std::string("lib") + name + ".so")).string();
}

} // namespace

void* builtServerEntry(const char* name, const char* entry)
{
    const std::string path = serverPath(name);
    // RTLD_NOW resolves the library's functions at load, so a missing one is reported here and not
    // in the middle of a later call. RTLD_LOCAL keeps its symbols from satisfying lookups by
    // libraries loaded later.
    void* library = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library)
        stop(path, ::dlerror());
    void* symbol = ::dlsym(library, entry);
    if (!symbol)
        stop(path, (std::string("it has no ") + entry).c_str());
    return symbol;
}

void registerBuiltServers(std::initializer_list<const char*> names)
{
    for (const char* name : names) {
        if (builtServerCall(name, "DllRegisterServer")() != S_OK)
            stop(serverPath(name), "DllRegisterServer failed");
    }
}

void registerInstallation(const std::filesystem::path& registry)
{
    const auto script = sourceDir() / "cmake" / "register-servers.sh";
    // The script's errors join its output, the text printed on failure.
    const auto run = runCommand("DUVE_REGISTRY_DIR=" + shellQuoted(registry.string()) + " bash " + shellQuoted(script.string()) + " "
        + shellQuoted(buildDir().string()) + " 2>&1");
    if (run.exitCode != 0) {
        std::fprintf(stderr, "cannot register the build's servers: %s", run.output.c_str());
        std::exit(1);
    }
}

} // namespace duve::testing
