// Duve started where it cannot work says why and ends with a failure status, so that a script
// starting it can tell.

#include "platform/registry/RegistryHelpers.h"
#include "platform/testing/ProgramRuns.h"
#include "platform/testing/TestFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

TEST(StartFailure, WithoutTheInstrumentsClassDuveEndsWithAFailureStatus)
{
    // A registry of its own, holding the shell's folders and no server at all.
    const auto folder = duve::testing::makeScratchFolder("duve-start-failure");
    const auto registryFolder = folder / "registry";
    std::filesystem::create_directories(registryFolder);
    const auto previous = registry::rootFolder();
    registry::setRootFolder(registryFolder);
    registry::writeString(HKEY_LOCAL_MACHINE, "Software\\Rera\\shell\\1.0\\", "ConfigPath", (folder / "config").string() + "/");
    registry::writeString(HKEY_LOCAL_MACHINE, "Software\\Rera\\shell\\1.0\\", "DataPath", (folder / "data").string() + "/");
    registry::setRootFolder(previous);
    const char* own = std::getenv("DUVE_REGISTRY_DIR");
    const std::string ownRegistry = own ? own : "";
    ::setenv("DUVE_REGISTRY_DIR", registryFolder.c_str(), 1);
    const int status = duve::testing::runProgram("Duve", { "NOSHELL", "/URL:0.0.0.1", "--exit" }, duve::testing::kHangLimitMs);
    ::setenv("DUVE_REGISTRY_DIR", ownRegistry.c_str(), 1);
    EXPECT_GT(status, 0) << "ends by itself, with a failure status";
    std::filesystem::remove_all(folder);
}

} // namespace
