// The options the galleries and demonstration programs share, read once for all of them.

#include "platform/win/DemoOptions.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// One command line and what parsing must make of it. When reads is false only the presence of an
// error text is checked, and the fields after it don't matter. help has a default so that just the
// rows about help need to name it.
struct OptionsCase {
    const char* reason;
    std::vector<std::string> arguments;
    bool reads;
    std::string screenshot;
    bool exitAfter;
    bool withInput;
    std::vector<std::string> rest;
    bool help = false;
};

// Found by GoogleTest through the argument's namespace, so it must stay beside OptionsCase. A
// failing case is then shown by its reason and not as a dump of bytes.
void PrintTo(const OptionsCase& c, std::ostream* out)
{
    *out << c.reason;
}

class DemoOptionsReading : public ::testing::TestWithParam<OptionsCase> {};

TEST_P(DemoOptionsReading, SharedOptionsAreTakenAndTheProgramsOwnKeptInOrder)
{
    const auto& c = GetParam();
    std::string error;
    auto options = DemoOptions::parse(c.arguments, error);
    // Stops here on a mismatch, so the options are not read when parsing failed unexpectedly; the
    // parser's own message is printed with it.
    ASSERT_EQ(options.has_value(), c.reads) << c.reason << ": " << error;
    if (!options) {
        EXPECT_FALSE(error.empty()) << c.reason;
        return;
    }
    EXPECT_EQ(options->m_screenshot, c.screenshot) << c.reason;
    EXPECT_EQ(options->m_exitAfterScreenshot, c.exitAfter) << c.reason;
    // Compares only whether a script was read; what the items do is not looked at here.
    EXPECT_EQ(!options->m_input.empty(), c.withInput) << c.reason;
    EXPECT_EQ(options->m_rest, c.rest) << c.reason;
    EXPECT_EQ(options->m_help, c.help) << c.reason;
}

// The refused rows each break one rule: a missing value, an unknown action, a control id of 0 or
// not a number, too few coordinates, an empty file name. In the long help row, trace.sor comes
// before --help and is kept, while "--input bad:" after it causes no error and does not appear
// among the remaining arguments.
INSTANTIATE_TEST_SUITE_P(DemoOptions, DemoOptionsReading,
    ::testing::Values(OptionsCase{"nothing given", {}, true, "", false, false, {}},
        OptionsCase{"a headless run", {"--screenshot", "out.png", "--exit"}, true, "out.png", true, false, {}},
        OptionsCase{"input before the screenshot", {"--input", "click:3,4 key:Tab", "--screenshot", "a.png"}, true,
            "a.png", false, true, {}},
        OptionsCase{"the program's own arguments stay in order", {"trace.trc", "--exit", "--log", "x.log"}, true, "",
            true, false, {"trace.trc", "--log", "x.log"}},
        OptionsCase{"a screenshot without its file", {"--exit", "--screenshot"}, false, "", false, false, {}},
        OptionsCase{"input without its script", {"--input"}, false, "", false, false, {}},
        OptionsCase{"a script item that does not read", {"--input", "tap:1,2"}, false, "", false, false, {}},
        OptionsCase{"a control and stages", {"--input", "control:1217 wait key:Tab"}, true, "", false, true, {}},
        OptionsCase{"a control that is no number", {"--input", "control:ok"}, false, "", false, false, {}},
        OptionsCase{"a control id of none", {"--input", "control:0"}, false, "", false, false, {}},
        OptionsCase{"a button by its text", {"--input", "button:No wait"}, true, "", false, true, {}},
        OptionsCase{"a button without its text", {"--input", "button:"}, false, "", false, false, {}},
        OptionsCase{"drags, held buttons, the wheel and steps",
            {"--input", "drag:1,2,3,4 wait press:5,6 move:7,8 wheel:-2 release"}, true, "", false, true, {}},
        OptionsCase{"a drag needs both points", {"--input", "drag:1,2,3"}, false, "", false, false, {}},
        OptionsCase{"a wheel turn of no notch", {"--input", "wheel:0"}, false, "", false, false, {}},
        OptionsCase{"a file dropped at a point", {"--input", "drop:10,20,/data/a.sor"}, true, "", false, true, {}},
        OptionsCase{"a drop without its file", {"--input", "drop:10,20,"}, false, "", false, false, {}},
        OptionsCase{"a drop without its point", {"--input", "drop:10,/data/a.sor"}, false, "", false, false, {}},
        OptionsCase{"a picture between steps", {"--input", "click:1,2 shot:/tmp/a.png key:Tab"}, true, "", false, true,
            {}},
        OptionsCase{"a picture without its file", {"--input", "shot:"}, false, "", false, false, {}},
        // Nothing after it is read: never a file named --input to open.
        OptionsCase{"asked for help, among other arguments", {"trace.sor", "--help", "--input", "bad:"}, true, "", false,
            false, {"trace.sor"}, true},
        OptionsCase{"asked for help briefly", {"-h"}, true, "", false, false, {}, true}));

// Three waits cut the script into four stages: click and Tab, control 3, nothing, and Up. Two
// waits in a row leave an empty stage between them, which has to be kept for the pause to count.
TEST(InputScriptStages, WaitsCutTheScriptAndAreNoActions)
{
    std::string error;
    auto script = InputScript::parse("click:1,2 key:Tab wait control:3 wait wait key:Up", error);
    ASSERT_TRUE(script) << error;
    const auto stages = script->stages();
    ASSERT_EQ(stages.size(), 4u);
    EXPECT_FALSE(stages[0].empty());
    EXPECT_FALSE(stages[1].empty());
    EXPECT_TRUE(stages[2].empty());
    EXPECT_FALSE(stages[3].empty());
    // A script without a wait is a single stage, not none.
    EXPECT_EQ(InputScript::parse("key:Tab", error)->stages().size(), 1u);
}

TEST(DemoOptions, TheArgumentsOfMainLeaveTheProgramsNameOut)
{
    // Writable arrays, because argv holds char pointers and string literals can't be converted to
    // those.
    char name[] = "windemo";
    char exit[] = "--exit";
    char* argv[] = {name, exit, nullptr};
    EXPECT_EQ(DemoOptions::argumentsOf(2, argv), (std::vector<std::string>{"--exit"}));
    // The same array with a count of 1: the count decides where the arguments end, not the null
    // entry.
    EXPECT_TRUE(DemoOptions::argumentsOf(1, argv).empty());
}

} // namespace

TEST(InputScriptShots, ReplayStopsBeforeAPictureAndTheProgramTakesIt)
{
    std::string error;
    auto script = InputScript::parse("shot:/tmp/first.png wait shot:/tmp/second.png", error);
    ASSERT_TRUE(script) << error;
    // The wait counts as an item, so the pictures are at index 0 and 2. The replay positions below
    // use the same numbering.
    ASSERT_EQ(script->size(), 3u);
    // Checked for null before the next line dereferences it.
    ASSERT_NE(script->shotAt(0), nullptr);
    EXPECT_EQ(*script->shotAt(0), "/tmp/first.png");
    EXPECT_EQ(script->shotAt(1), nullptr) << "a wait is no picture";
    EXPECT_EQ(*script->shotAt(2), "/tmp/second.png");
    EXPECT_EQ(script->shotAt(3), nullptr) << "past the end";
    // The result is the index at which replay stopped. Starting on a picture it stops at once and
    // returns that same index, leaving the picture to the caller. The null window does no harm as
    // this script holds no input to send.
    EXPECT_EQ(script->replay(nullptr, 0), 0u) << "nothing sent before the picture";
    // Starting at the wait, replay passes over it and stops at index 2, the second picture.
    EXPECT_EQ(script->replay(nullptr, 1), 2u) << "the wait ends its step, the picture starts the next";
}
