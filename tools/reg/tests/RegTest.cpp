// The reg tool as scripts use it: a value added is read back by the tool and by the programs'
// registry; wrong usage and a missing value end with their own codes.

#include "platform/registry/RegistryHelpers.h"
#include "platform/testing/ChildProgram.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <sys/wait.h>

namespace {

struct Outcome {
    int exitCode = -1;
    std::string firstLine;
};

Outcome runReg(const std::vector<std::string>& arguments)
{
    duve::testing::ChildProgram reg("reg", arguments);
    Outcome outcome;
    if (!reg.started())
        return outcome;
    outcome.firstLine = reg.nextLine();
    const int status = reg.finish();
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

TEST(Reg, AnAddedValueIsReadBackByTheToolAndTheRegistry)
{
    const std::string key = "HKLM\\Software\\Rera\\shell\\1.0";
    EXPECT_EQ(runReg({"add", key, "/v", "ConfigPath", "/d", "/tmp/a b/"}).exitCode, 0);
    EXPECT_EQ(registry::readString(HKEY_LOCAL_MACHINE, "Software\\Rera\\shell\\1.0", "ConfigPath"), "/tmp/a b/");
    const Outcome read = runReg({"query", key, "/v", "ConfigPath"});
    EXPECT_EQ(read.exitCode, 0);
    EXPECT_EQ(read.firstLine, "/tmp/a b/");
}

TEST(Reg, WrongUsageAndMissingValuesEndWithTheirCodes)
{
    const struct {
        std::vector<std::string> arguments;
        int exitCode;
    } cases[] = {
        {{}, 2},
        {{"add", "HKLM\\Software"}, 2},
        {{"add", "HKXX\\Software", "/v", "A", "/d", "x"}, 2},
        {{"add", "HKLM\\Software", "/v", "A"}, 2},
        {{"add", "HKLM\\Software", "/v", "A", "/d"}, 2},
        {{"add", "HKLM\\Software", "/x", "A", "/d", "x"}, 2},
        {{"query", "HKLM\\Software", "/v", "A", "/d", "x"}, 2},
        {{"remove", "HKLM\\Software", "/v", "A"}, 2},
        {{"query", "HKCU\\Software\\Nowhere", "/v", "Missing"}, 1},
    };
    for (const auto& c : cases) {
        std::string line;
        for (const auto& argument : c.arguments)
            line += argument + " ";
        EXPECT_EQ(runReg(c.arguments).exitCode, c.exitCode) << line;
    }
}

} // namespace
