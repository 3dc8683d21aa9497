// The reg tool as scripts use it: a value added is read back by the tool and by the programs'
// registry; wrong usage and a missing value end with their own codes; a key, name or text that is
// not UTF-8 is refused by name and nothing is written.

#include "platform/registry/RegistryHelpers.h"
#include "platform/testing/ChildProgram.h"
#include "platform/testing/CommandRun.h"
#include "platform/testing/TestPaths.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <sys/wait.h>

namespace {

// The -1 stands for a program that did not start or did not exit normally. No test expects it, so
// either case fails the comparison.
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
    // One line is enough, since a query prints the value and a newline. It is read before finish
    // collects the wait status.
    outcome.firstLine = reg.nextLine();
    const int status = reg.finish();
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

// Its standard error alone; the words hold no single quote.
duve::testing::CommandRun runRegForMessage(const std::vector<std::string>& arguments)
{
    // Single quotes make the shell pass backslashes, spaces and raw bytes on unchanged.
    std::string command = "'" + (duve::testing::binDir() / "reg").string() + "'";
    for (const auto& argument : arguments)
        command += " '" + argument + "'";
    // The order of the redirections matters: standard error first joins the captured output, then
    // standard output alone is discarded. Reversed, both would be lost.
    return duve::testing::runCommand(command + " 2>&1 >/dev/null");
}

TEST(Reg, AnAddedValueIsReadBackByTheToolAndTheRegistry)
{
    const std::string key = "HKLM\\Software\\Rera\\shell\\1.0";
    EXPECT_EQ(runReg({"add", key, "/v", "ConfigPath", "/d", "/tmp/a b/"}).exitCode, 0);
    // Read in this process with root and path apart, the way the tool splits its key at the first
    // backslash. The space in the text shows that it stays one argument.
    EXPECT_EQ(registry::readString(HKEY_LOCAL_MACHINE, "Software\\Rera\\shell\\1.0", "ConfigPath"), "/tmp/a b/");
    const Outcome read = runReg({"query", key, "/v", "ConfigPath"});
    EXPECT_EQ(read.exitCode, 0);
    EXPECT_EQ(read.firstLine, "/tmp/a b/");
}

TEST(Reg, WrongUsageAndMissingValuesEndWithTheirCodes)
{
    // The rows ending in 2 fail before the registry is touched. With "/v A /d", the switch at
    // index 2 has no word after it, so parsing yields nothing and usage is reported. Only the last
    // row is well formed and gets as far as looking for its value.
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
        // Joins the arguments so that a failure names its row; the first row prints an empty line.
        std::string line;
        for (const auto& argument : c.arguments)
            line += argument + " ";
        EXPECT_EQ(runReg(c.arguments).exitCode, c.exitCode) << line;
    }
}

TEST(Reg, RefusesAKeyNameOrTextThatIsNotUtf8AndWritesNothing)
{
    const std::string key = "HKLM\\Software\\Rera\\Utf8";
    const std::string said = "reg: HKLM\\Software\\Rera\\Utf8";
    // The arguments hold raw bytes, while the messages expect them spelled out as visible \x
    // escapes. C0 AF is a two-byte form of 2F, the slash; ED A0 80 would decode to D800 and F4 90
    // 80 80 to 110000, one past the last code point. The query row shows that names are checked
    // for reading too.
    const struct {
        std::vector<std::string> arguments;
        std::string message;
        const char* why;
    } cases[] = {
        {{"add", key, "/v", "N\xC0\xAF", "/d", "x"}, said + ": the value name N\\xC0\\xAF is not valid UTF-8\n",
            "overlong '/' in the value name"},
        {{"add", key, "/v", "N\xED\xA0\x80", "/d", "x"},
            said + ": the value name N\\xED\\xA0\\x80 is not valid UTF-8\n", "surrogate in the value name"},
        {{"add", key, "/v", "N\xF4\x90\x80\x80", "/d", "x"},
            said + ": the value name N\\xF4\\x90\\x80\\x80 is not valid UTF-8\n", "past U+10FFFF in the value name"},
        {{"add", key + "\\K\xE0\x80\xAF", "/v", "N", "/d", "x"},
            said + "\\K\\xE0\\x80\\xAF: the key is not valid UTF-8\n", "overlong in the key"},
        {{"add", key, "/v", "N", "/d", "text \xFF"}, said + ": the text of N is not valid UTF-8\n", "FF in the text"},
        {{"query", key, "/v", "N\xC3"}, said + ": the value name N\\xC3 is not valid UTF-8\n",
            "a name cut short, asked for"},
    };
    for (const auto& c : cases) {
        const auto run = runRegForMessage(c.arguments);
        EXPECT_EQ(run.exitCode, 1) << c.why;
        EXPECT_EQ(run.output, c.message) << c.why;
    }
    // Adding makes keys as needed, even the parent of the row with the bad subkey, so a missing
    // key proves that no row wrote. This holds only while nothing else creates this key.
    EXPECT_FALSE(registry::keyExists(HKEY_LOCAL_MACHINE, "Software\\Rera\\Utf8"));
}

} // namespace
