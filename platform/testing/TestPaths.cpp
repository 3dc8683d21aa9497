/*
 * Each folder comes from its environment variable or, without one, from where the running program
 * lies. The build tree follows from the program folder and the samples from the source tree, so
 * one variable can move several results. Nothing is cached: a changed variable counts from the
 * next call.
 */
#include "platform/testing/TestPaths.h"

#include <cstdlib>
#include <stdexcept>

namespace duve::testing {
namespace {

std::filesystem::path programFolder()
{
    return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

std::filesystem::path fromEnvironment(const char* name)
{
    const char* value = std::getenv(name);
    // A variable set to nothing counts as unset.
    return value && *value ? std::filesystem::path(value) : std::filesystem::path();
}

} // namespace

std::filesystem::path binDir()
{
    auto folder = fromEnvironment("DUVE_BIN_DIR");
    return folder.empty() ? programFolder() : folder;
}

std::filesystem::path buildDir()
{
    return binDir().parent_path();
}

std::filesystem::path sourceDir()
{
    auto folder = fromEnvironment("DUVE_SOURCE_DIR");
    if (folder.empty())
        folder = sourceDirAboveProgram();
    if (folder.empty())
        throw std::runtime_error("The source tree is not above this program: set DUVE_SOURCE_DIR");
    return folder;
}

std::filesystem::path sourceDirAboveProgram()
{
    // The walk starts at the program's own folder and ends before the root, which is not itself
    // tried.
    for (auto candidate = programFolder(); candidate != candidate.root_path(); candidate = candidate.parent_path())
        if (std::filesystem::exists(candidate / "cmake" / "Duve.cmake"))
            return candidate;
    return {};
}

std::filesystem::path samplesDir()
{
    auto folder = fromEnvironment("DUVE_SHARED_SAMPLES");
    // A source tree at /work/duve gives /work/shared/samples. With the variable set, sourceDir()
    // is not called and so cannot throw.
    return folder.empty() ? sourceDir().parent_path() / "shared" / "samples" : folder;
}

std::filesystem::path inBuild(const std::filesystem::path& relative)
{
    return buildDir() / relative;
}

std::filesystem::path inSource(const std::filesystem::path& relative)
{
    return sourceDir() / relative;
}

} // namespace duve::testing
