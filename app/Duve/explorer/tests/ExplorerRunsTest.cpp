// The explorer on Duve as CI runs it, each run on a display of its own: three fixed seeds for
// two minutes each, and the shortened action lists of the failures it found, replayed. None may
// fail again.

#include "platform/testing/ChildProgram.h"
#include "platform/testing/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/wait.h>

namespace {

// What the explorer printed and whether it found nothing.
struct ExplorerRun {
    bool clean = false;
    std::string output;
};

ExplorerRun explore(const std::vector<std::string>& arguments)
{
    duve::testing::ChildProgram explorer("duve-explore", arguments);
    ExplorerRun run;
    // A long wait (a measurement, a hang being timed) prints nothing for minutes at most.
    for (std::string line; (line = explorer.nextLine(std::chrono::minutes(10))) != "(no answer)";)
        run.output += line + "\n";
    const int status = explorer.finish();
    run.clean = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

class ExplorerSeed : public testing::TestWithParam<unsigned> { };

TEST_P(ExplorerSeed, FindsNothingInTwoMinutes)
{
    const ExplorerRun run = explore({"--seed", std::to_string(GetParam()), "--seconds", "120"});
    EXPECT_TRUE(run.clean) << run.output;
}

INSTANTIATE_TEST_SUITE_P(Ci, ExplorerSeed, testing::Values(20240601u, 777u, 31337u));

// The shortened action lists of the failures found and mended, one file each ("NAME.actions",
// its comments saying what failed and what mended it).
std::vector<std::string> regressions()
{
    std::vector<std::string> names;
    const auto folder = duve::testing::sourceDir() / "app" / "Duve" / "explorer" / "tests" / "regressions";
    std::error_code none;
    for (const auto& entry : std::filesystem::directory_iterator(folder, none)) {
        if (entry.path().extension() == ".actions")
            names.push_back(entry.path().stem().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

class ExplorerRegression : public testing::TestWithParam<std::string> { };

TEST_P(ExplorerRegression, ReplaysWithoutFailure)
{
    const auto file = duve::testing::sourceDir() / "app" / "Duve" / "explorer" / "tests" / "regressions" / (GetParam() + ".actions");
    const ExplorerRun run = explore({"--replay", file.string()});
    EXPECT_TRUE(run.clean) << run.output;
}

GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(ExplorerRegression);
INSTANTIATE_TEST_SUITE_P(Found, ExplorerRegression, testing::ValuesIn(regressions()),
    [](const testing::TestParamInfo<std::string>& info) { return info.param; });

} // namespace
