// Each run of a test program, started as CTest starts it, gets a registry folder made fresh inside
// the one DUVE_REGISTRY_DIR names: nothing an earlier run left, the folder gone when the run ends, a
// killed run's folder removed by the next run, a running sibling's folder left alone, and a forked
// child ending without taking its parent's.

#include "platform/testing/ChildProgram.h"
#include "platform/testing/TestFiles.h"
#include "platform/testing/TestPaths.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using duve::testing::ChildProgram;

// The environment CTest gives a test program, with a folder of this test's own for the runs.
class FreshRegistry : public testing::Test {
protected:
    void SetUp() override
    {
        if (const char* own = std::getenv("DUVE_REGISTRY_DIR"))
            m_ownRegistry = own;
        ::setenv("DUVE_REGISTRY_DIR", m_base.path().c_str(), 1);
    }
    void TearDown() override
    {
        if (m_ownRegistry)
            ::setenv("DUVE_REGISTRY_DIR", m_ownRegistry->c_str(), 1);
        else
            ::unsetenv("DUVE_REGISTRY_DIR");
    }

    struct Run {
        std::unique_ptr<ChildProgram> program;
        fs::path folder;
        std::string held;
    };
    // The probe started with the action, once it has said where its registry is.
    Run start(const std::string& action)
    {
        Run run;
        run.program = std::make_unique<ChildProgram>(duve::testing::inSource("cmake/fresh-registry.sh").string(),
            std::vector<std::string>{(duve::testing::binDir() / "fresh-registry-probe").string(), action});
        EXPECT_TRUE(run.program->started());
        const std::string folder = run.program->nextLine();
        EXPECT_EQ(folder.rfind("folder ", 0), 0u) << folder;
        run.folder = folder.substr(folder.find(' ') + 1);
        run.held = run.program->nextLine();
        return run;
    }
    std::vector<fs::path> runFolders() const
    {
        std::vector<fs::path> folders;
        for (const auto& entry : fs::directory_iterator(m_base.path()))
            folders.push_back(entry.path());
        return folders;
    }

    duve::testing::ScratchFolder m_base{"fresh-registry"};
    std::optional<std::string> m_ownRegistry;
};

TEST_F(FreshRegistry, EachRunStartsEmptyAndLeavesNothing)
{
    for (int i = 0; i < 2; ++i) {
        Run run = start("end");
        EXPECT_EQ(run.folder.parent_path(), m_base.path());
        EXPECT_EQ(run.held, "held 0") << "run " << i << " found what the one before left";
        EXPECT_EQ(run.program->finish(), 0);
        EXPECT_FALSE(fs::exists(run.folder));
    }
    EXPECT_TRUE(runFolders().empty());
}

TEST_F(FreshRegistry, AKilledRunsFolderGoesWithTheNextRun)
{
    Run killed = start("killed");
    const int status = killed.program->finish();
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_TRUE(fs::exists(killed.folder / "left-by-run"));
    Run next = start("end");
    EXPECT_EQ(next.held, "held 0");
    EXPECT_FALSE(fs::exists(killed.folder));
    EXPECT_EQ(next.program->finish(), 0);
}

TEST_F(FreshRegistry, ARunningSiblingKeepsItsFolder)
{
    Run sibling = start("wait");
    Run run = start("end");
    EXPECT_NE(run.folder, sibling.folder);
    EXPECT_EQ(run.held, "held 0");
    EXPECT_EQ(run.program->finish(), 0);
    EXPECT_TRUE(fs::exists(sibling.folder / "left-by-run")) << "a run removed the folder of one still running";
    ASSERT_TRUE(sibling.program->say(""));
    EXPECT_EQ(sibling.program->finish(), 0);
    EXPECT_FALSE(fs::exists(sibling.folder));
}

TEST_F(FreshRegistry, AForkedChildLeavesItsParentsRegistry)
{
    Run run = start("fork");
    EXPECT_EQ(run.program->nextLine(), "kept 1");
    EXPECT_EQ(run.program->finish(), 0);
}

} // namespace
