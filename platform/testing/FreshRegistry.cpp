// The test program's part of the registry each of its runs gets fresh (cmake/fresh-registry.sh
// makes the folder and starts the program in its own place): the run's folder goes when the
// program ends. A program started by the test shares the folder and leaves it alone.

#include <ftw.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Plain data: read by the last exit handler, after every object of the program has gone.
char g_folder[PATH_MAX] = {};
pid_t g_maker = 0;

int removeEntry(const char* path, const struct stat*, int, FTW*)
{
    std::remove(path);
    return 0;
}

void removeFolder()
{
    // A child forked by a test ends without taking its parent's registry.
    if (::getpid() == g_maker)
        ::nftw(g_folder, removeEntry, 16, FTW_DEPTH | FTW_PHYS);
}

[[gnu::constructor(101)]] void takeRunFolder()
{
    const char* run = std::getenv("DUVE_FRESH_REGISTRY_RUN");
    const char* folder = std::getenv("DUVE_REGISTRY_DIR");
    if (!run || !folder || std::strtol(run, nullptr, 10) != ::getpid()
        || std::snprintf(g_folder, sizeof g_folder, "%s", folder) >= static_cast<int>(sizeof g_folder))
        return;
    g_maker = ::getpid();
    ::unsetenv("DUVE_FRESH_REGISTRY_RUN");
    std::atexit(removeFolder);
}

} // namespace
