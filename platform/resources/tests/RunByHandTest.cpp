// The test program run by hand, without the environment CTest gives it: it finds its language
// library beside itself, and its sample files in the source tree above it when the build folder
// is inside the source tree.

#include "platform/testing/TestPaths.h"

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <string>
#include <vector>

extern char** environ;

namespace {

// The calling environment less the test paths; a build folder outside the source tree keeps the
// source tree's, the one way such a program has of knowing it.
std::vector<char*> environmentWithoutTestPaths()
{
    const bool dropSource = !duve::testing::sourceDirAboveProgram().empty();
    std::vector<char*> kept;
    for (char** entry = environ; *entry; ++entry) {
        if ((!dropSource || std::strncmp(*entry, "DUVE_SOURCE_DIR=", 16) != 0) && std::strncmp(*entry, "DUVE_BIN_DIR=", 13) != 0)
            kept.push_back(*entry);
    }
    kept.push_back(nullptr);
    return kept;
}

TEST(RunByHand, SampleFilesAndTheLanguageLibraryAreFoundWithoutTheTestEnvironment)
{
    std::string program = "/proc/self/exe";
    std::string filter = "--gtest_filter=SampleResourcesTest.*:VersionInfoTest.*";
    char* arguments[] = {program.data(), filter.data(), nullptr};
    auto environment = environmentWithoutTestPaths();
    pid_t child = 0;
    ASSERT_EQ(posix_spawn(&child, program.c_str(), nullptr, nullptr, arguments, environment.data()), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the program ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

} // namespace
