/*
 * Checks how configuration text becomes a PlatformConfig and how bad input is refused. Most tests
 * hand text straight to parsePlatformConfig; the others go through loadPlatformConfig, which adds
 * what depends on a real file: links beside it, a missing file and binary content. Errors arrive
 * as ConfigFileError, whose line and reason are compared word for word, so rewording a message
 * means changing its row here. The tests that write files put them in the temporary folder and
 * remove them at the end.
 */
#include "platform/modulebus/PlatformConfigFile.h"
#include "platform/testing/CaseName.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>

#include <unistd.h>

namespace modulebus {
namespace {

TEST(PlatformConfigFile, ReadsModulesAndPlatform)
{
    // The text also carries a comment line, a comment after an entry and a quoted value with a
    // space in it, all of which the parser has to take.
    const PlatformConfig config = parsePlatformConfig(R"(# two modules
platform clock-speed=50 power=1200
module slot=2 card=1 model=151 bus=4911 serial=X1 name="Left module" wavelengths=1310,1550 fibre=span-80km
module slot=3 faults=light,never-ready noise=2.5 seed=9   # defaults otherwise
)");
    EXPECT_EQ(config.clockSpeed, 50.0);
    EXPECT_EQ(config.powerBudget, 1200u);
    ASSERT_EQ(config.modules.size(), 2u);
    const ModuleSetup& left = config.modules[0];
    // The address lists card, link, unit and slot. The entry gives only card and slot, so link and
    // unit fall back to 0.
    EXPECT_EQ(left.address, (ModuleAddress{1, 0, 0, 2}));
    EXPECT_EQ(left.calibration.modelNumber, 151);
    EXPECT_EQ(left.busIdentifier, 4911);
    EXPECT_EQ(left.serialNumber, "X1");
    EXPECT_EQ(left.name, "Left module");
    EXPECT_EQ(left.linkName, "span-80km");
    // The second module sets just the faults it lists, and its link name shows the default for an
    // entry without a fibre key.
    const ModuleSetup& right = config.modules[1];
    EXPECT_TRUE(right.faults.lightInFibre);
    EXPECT_TRUE(right.faults.neverReady);
    EXPECT_FALSE(right.faults.deadLaser);
    EXPECT_EQ(right.noise, 2.5);
    EXPECT_EQ(right.seed, 9u);
    EXPECT_EQ(right.linkName, "span-25km");
}

TEST(PlatformConfigFile, DefaultIsARealisticModuleOnTheShippedSpan)
{
    const PlatformConfig config = defaultPlatformConfig();
    ASSERT_EQ(config.modules.size(), 1u);
    EXPECT_EQ(config.modules[0].address, (ModuleAddress{0, 0, 0, 1}));
    EXPECT_EQ(config.modules[0].busIdentifier, 5084);
    EXPECT_EQ(config.modules[0].linkName, "span-25km");
    // A link name alone would not prove much; elements in the link show that the name was resolved
    // to a real fibre description.
    EXPECT_FALSE(config.modules[0].link.elements.empty());
    EXPECT_EQ(config.modules[0].calibration.wavelengthCount(), 2);
    ASSERT_EQ(config.newerModules.size(), 1u);
    // The two default modules must not share a slot, and each has a link of its own.
    EXPECT_NE(config.newerModules[0].address, config.modules[0].address);
    EXPECT_NE(config.newerModules[0].linkName, config.modules[0].linkName);
    EXPECT_FALSE(config.newerModules[0].link.elements.empty());
}

TEST(PlatformConfigFile, LinkFilesAreFoundBesideTheConfiguration)
{
    // The process number in the folder name keeps test runs at the same time from touching each
    // other's files.
    const auto folder = std::filesystem::temp_directory_path() / ("modulebus-config-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "short.link") << "section length=2000\nend reflectance=-14\n";
    // The link is given by bare file name, so it can be found only by looking in the folder of the
    // configuration. Its two lines become the two elements expected below.
    std::ofstream(folder / "platform.cfg") << "module slot=4 fibre=short.link\n";
    const PlatformConfig config = loadPlatformConfig(folder / "platform.cfg");
    ASSERT_EQ(config.modules.size(), 1u);
    EXPECT_EQ(config.modules[0].link.elements.size(), 2u);
    std::filesystem::remove_all(folder);
}

TEST(PlatformConfigFile, SwitchesKeepTheirFieldsAndDefaults)
{
    const PlatformConfig config = parsePlatformConfig(
        "switch serial=OSW42 name=\"Fibre Switch\" channels=12 inputs=2 fibre-code=5 model=3 number=7\n"
        "switch serial=OSW43\n");
    ASSERT_EQ(config.switches.size(), 2u);
    EXPECT_EQ(config.switches[0], (OpticalSwitchSetup{"OSW42", "Fibre Switch", 12, 2, 5, 3, 7}));
    // The expected switch is a default setup plus its serial number, so the defaults are not
    // repeated here and may change without breaking the test.
    OpticalSwitchSetup plain;
    plain.serialNumber = "OSW43";
    EXPECT_EQ(config.switches[1], plain);
}

struct ErrorCase {
    const char* text;
    int line;
    const char* reason;
};

// googletest finds this function by argument lookup and uses it to print a failing case, which
// would otherwise appear as raw bytes.
void PrintTo(const ErrorCase& c, std::ostream* out)
{
    *out << "line " << c.line << ": " << c.reason;
}

const ErrorCase kErrors[] = {
    {"rack slot=1", 1, "unknown entry 'rack'; expected 'platform', 'module', 'newer-module' or 'switch'"},
    {"module slot=1 colour=red", 1, "unknown key 'colour'"},
    {"module card=1", 1, "a module needs its 'slot'"},
    {"module slot", 1, "'slot' is not of the form key=value"},
    {"module slot=1 slot=2", 1, "'slot' is given twice"},
    {"module slot=256", 1, "'slot' must be a whole number from 0 to 255, not '256'"},
    {"module slot=x", 1, "'slot' must be a whole number from 0 to 255, not 'x'"},
    {"module slot=1 noise=-1", 1, "'noise' must be a number from 0 to 10000, not '-1'"},
    {"module slot=1 name=\"open", 1, "a quoted text is not closed"},
    {"module slot=1 serial=ABCDEFGHIJK", 1, "'serial' is longer than 10 characters"},
    {"module slot=1 fibre=nowhere", 1, "no shipped link is called 'nowhere'"},
    {"module slot=1 faults=smoke", 1, "unknown fault 'smoke'"},
    {"module slot=1 wavelengths=1310,1550,1625,850,980", 1, "'wavelengths' lists one to four wavelengths"},
    {"module slot=1 wavelengths=1310,2000", 1, "'wavelengths' must be a whole number from 600 to 1700, not '2000'"},
    {"module slot=1 bus=4911 wavelengths=1310,1550,1625", 1,
        "a module whose bus identifier is not 5084 holds at most two wavelengths"},
    {"module slot=1\n\nmodule slot=1", 3, "a module is already at card 0 link 0 unit 0 slot 1"},
    {"platform power=1\nplatform power=2", 2, "'platform' is given twice"},
    {"platform clock-speed=0", 1, "'clock-speed' must be a number from 0.001 to 1e+06, not '0'"},
    {"switch channels=8", 1, "a switch needs its 'serial'"},
    {"switch serial=S1 channels=0", 1, "'channels' must be a whole number from 1 to 64, not '0'"},
    {"switch serial=S1 inputs=5", 1, "'inputs' must be a whole number from 1 to 4, not '5'"},
    {"switch serial=S1 slot=1", 1, "unknown key 'slot'"},
    {"switch serial=OSW1\nswitch serial=osw1", 2, "a switch with the serial osw1 is already given"},
};

class PlatformConfigErrorTest : public ::testing::TestWithParam<ErrorCase> { };

TEST_P(PlatformConfigErrorTest, NamesTheLineAndTheFault)
{
    try {
        parsePlatformConfig(GetParam().text);
        // Reached only when the text was accepted, so the text itself is the most useful message.
        FAIL() << GetParam().text;
    } catch (const ConfigFileError& error) {
        EXPECT_EQ(error.line(), GetParam().line);
        EXPECT_EQ(error.reason(), GetParam().reason);
    }
}

// Test names are made from the reasons, and googletest demands unique names within a suite. A new
// row therefore needs a reason that differs from the others.
INSTANTIATE_TEST_SUITE_P(Errors, PlatformConfigErrorTest, ::testing::ValuesIn(kErrors),
    [](const auto& info) { return duve::testing::caseName(info.param.reason); });

TEST(PlatformConfigFile, MissingFileIsNamed)
{
    try {
        loadPlatformConfig("/nonexistent/platform.cfg");
        FAIL();
    } catch (const ConfigFileError& error) {
        // Without a line to point at, the message is just the path and the reason.
        EXPECT_EQ(std::string(error.what()), "/nonexistent/platform.cfg: no such file");
    }
}

// A binary file given as the configuration is refused without its bytes reaching the terminal.
TEST(PlatformConfigFile, ABinaryFileIsRefusedWithoutEchoingIt)
{
    const auto path = std::filesystem::temp_directory_path()
        / ("duve-binary-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".cfg");
    // The literal is split because \x7F would otherwise take the E as another hex digit. The
    // length of 14 is explicit because the text contains a null byte, where a plain C string would
    // end.
    std::ofstream(path, std::ios::binary) << std::string("\x7F" "ELF\x02\x01\x01\0module", 14);
    try {
        loadPlatformConfig(path);
        ADD_FAILURE();
    } catch (const ConfigFileError& error) {
        // Comparing the whole message proves that nothing from the file follows the path.
        EXPECT_EQ(std::string(error.what()), path.string() + ": holds binary data, not text");
    }
    std::filesystem::remove(path);
}

} // namespace
} // namespace modulebus
