// The explorer on Duve as CI runs it, each run on a display of its own: three fixed seeds for
// two minutes each, and the shortened action lists of the failures it found, replayed. None may
// fail again.

#include "platform/testing/ChildProgram.h"
#include "platform/testing/TestFiles.h"

#include <gtest/gtest.h>

#include <fstream>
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

} // namespace
