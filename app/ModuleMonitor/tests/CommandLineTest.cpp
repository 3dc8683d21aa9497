// The monitor's command line as the platform manager writes it, and the module addresses that
// may go into the instrument moniker.

#include "app/ModuleMonitor/CommandLine.h"

#include <gtest/gtest.h>

namespace {

// Checks the command line parser and the module address test against tables of inputs and expected
// results. Each command line runs as a test of its own, named after its table entry, while the
// addresses are checked in a loop within a single test.
struct CommandLineCase {
    const char* name;
    const char* commandLine;
    const char* url;
    std::int32_t runAppId;
};

// An expected 0 means that no usable identifier was found. A bad one does not wipe out an earlier
// good one: 99999999999 is beyond 32 bits, so the 3 before it stays.
const CommandLineCase kCommandLines[] = {
    {"empty", "", "", 0},
    {"blanks_only", "    ", "", 0},
    {"no_url_option", "/RUNAPPID:5", "", 5},
    {"url_and_application", "/URL:1.2.3.4 /RUNAPPID:17", "1.2.3.4", 17},
    {"lower_case_keys_with_a_bad_identifier", "/runappid:x /url:1.2.3.4", "1.2.3.4", 0},
    {"text_before_the_first_option_dropped", "junk here /URL:1.2.3.4", "1.2.3.4", 0},
    {"the_last_url_kept", "/URL:1.1.1.1 /URL:2.2.2.2", "2.2.2.2", 0},
    {"unquoted_values_upper_cased", "/url:abc", "ABC", 0},
    {"quoted_value_keeps_its_case_and_loses_its_quotes", "/URL:\"abc/Def\"", "abc/Def", 0},
    {"one_double_quote_becomes_empty", "/URL:\"", "", 0},
    {"identifier_beyond_32_bits_ignored", "/RUNAPPID:3 /RUNAPPID:99999999999", "", 3},
    {"negative_identifier", "/RUNAPPID:-4", "", -4},
    {"option_without_colon", "/URL /RUNAPPID:2", "", 2},
    {"other_keys_ignored", "/MODE:FAST /URL:9.8.7.6", "9.8.7.6", 0},
};

class MonitorCommandLineTest : public ::testing::TestWithParam<CommandLineCase> { };

TEST_P(MonitorCommandLineTest, GivesTheUrlAndApplicationIdentifier)
{
    const MonitorCommandLine parsed = ParseCommandLine(GetParam().commandLine);
    EXPECT_EQ(parsed.url, GetParam().url);
    EXPECT_EQ(parsed.runAppId, GetParam().runAppId);
}

// The entry's name becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Options, MonitorCommandLineTest, ::testing::ValuesIn(kCommandLines),
    [](const auto& info) { return std::string(info.param.name); });

struct AddressCase {
    const char* url;
    bool accepted;
};

TEST(MonitorModuleAddress, OnlyFourDecimalNumbersMayGoIntoTheMoniker)
{
    // Near misses matter most here: text after a complete address, a trailing blank, a number
    // above 255, and 0001, which is refused for its length although its value is 1.
    const AddressCase cases[] = {
        {"1.2.3.4", true},
        {"0.0.0.0", true},
        {"255.255.255.255", true},
        {"1.2.3.4!OTHER.CLASS", false},
        {"1.2.3.4)", false},
        {"1.2.3.4):MODCTRL(X", false},
        {"1.2.3", false},
        {"1.2.3.4.5", false},
        {"1.2.3.256", false},
        {"1.2.-3.4", false},
        {"1..3.4", false},
        {"1.2.3.4 ", false},
        {"A.B.C.D", false},
        {"", false},
        {"0001.2.3.4", false},
    };
    // EXPECT_EQ lets the loop go on after a mismatch, and the quotes make an empty address or a
    // trailing blank visible in the message.
    for (const AddressCase& address : cases)
        EXPECT_EQ(isModuleAddress(address.url), address.accepted) << '"' << address.url << '"';
}

} // namespace
