// The test program run by hand, without the environment CTest gives it: it finds its sample files
// and language library beside itself and in the source tree above it.

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <string>
#include <vector>

extern char** environ;

namespace {

// The calling environment less the test paths.
std::vector<char*> environmentWithoutTestPaths()
{
    std::vector<char*> kept;
    for (char** entry = environ; *entry; ++entry) {
        if (std::strncmp(*entry, "DUVE_SOURCE_DIR=", 16) != 0 && std::strncmp(*entry, "DUVE_BIN_DIR=", 13) != 0)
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
