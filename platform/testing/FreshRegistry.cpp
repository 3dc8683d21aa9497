// Every run of a test program starts from a registry of its own, made fresh: CTest names the
// folder that holds the runs' registries (DUVE_REGISTRY_DIR, with DUVE_FRESH_REGISTRY=1), and before
// anything reads the registry the process makes a new folder there and points DUVE_REGISTRY_DIR at
// it, for itself and the programs it starts. A run then reads neither what an earlier run left nor
// what a process beside it writes (the cases of an isolated suite run side by side, and two CTest
// runs of one build may overlap). The folder goes when the process ends; one that a killed run
// left goes at the start of a later run, once nothing holds its lock.

#include <fcntl.h>
#include <limits.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

constexpr const char* kLockName = "run.lock";

// Plain data, set before any object of the program is made and read after the last has gone.
char g_folder[PATH_MAX] = {};
pid_t g_maker = 0;

[[noreturn]] void fail(const std::string& what)
{
    std::fprintf(stderr, "test registry: %s: %s\n", what.c_str(), std::strerror(errno));
    std::_Exit(1);
}

// A run's folder whose lock nobody holds: its process has ended.
void removeEndedRuns(const std::filesystem::path& base)
{
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(base, error)) {
        if (!entry.is_directory(error) || !entry.path().filename().string().starts_with("run-"))
            continue;
        // A folder still without its lock is being made.
        const int lock = ::open((entry.path() / kLockName).c_str(), O_RDWR | O_CLOEXEC);
        if (lock < 0)
            continue;
        if (::flock(lock, LOCK_EX | LOCK_NB) == 0)
            std::filesystem::remove_all(entry.path(), error);
        ::close(lock);
    }
}

// The lock is taken before it is put in place, so that no other run finds it free meanwhile; the
// kernel lets go of it when the process ends, however it ends.
void holdLock(const std::filesystem::path& folder)
{
    const auto making = folder / (std::string(kLockName) + ".new");
    const int lock = ::open(making.c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0600);
    if (lock < 0 || ::flock(lock, LOCK_EX) != 0 || ::rename(making.c_str(), (folder / kLockName).c_str()) != 0)
        fail("cannot lock " + folder.string());
}

void removeFolder()
{
    // A child forked by a test ends without taking its parent's registry.
    if (::getpid() != g_maker)
        return;
    std::error_code ignored;
    std::filesystem::remove_all(g_folder, ignored);
}

// Before the program's own static objects, which may read the registry.
__attribute__((constructor(101))) void makeFreshRegistry()
{
    const char* fresh = std::getenv("DUVE_FRESH_REGISTRY");
    const char* base = std::getenv("DUVE_REGISTRY_DIR");
    if (!fresh || std::strcmp(fresh, "1") != 0 || !base || !*base)
        return;
    std::error_code error;
    std::filesystem::create_directories(base, error);
    removeEndedRuns(base);
    const std::string pattern = (std::filesystem::path(base) / "run-XXXXXX").string();
    if (pattern.size() >= sizeof g_folder) {
        errno = ENAMETOOLONG;
        fail(pattern);
    }
    std::memcpy(g_folder, pattern.c_str(), pattern.size() + 1);
    if (!::mkdtemp(g_folder))
        fail("cannot make a folder in " + std::string(base));
    holdLock(g_folder);
    // The windows of the program's processes still meet as before, not in a session of each run.
    ::setenv("DUVE_WINDOW_SESSION", base, 0);
    ::setenv("DUVE_REGISTRY_DIR", g_folder, 1);
    ::unsetenv("DUVE_FRESH_REGISTRY");
    g_maker = ::getpid();
    std::atexit(removeFolder);
}

} // namespace
