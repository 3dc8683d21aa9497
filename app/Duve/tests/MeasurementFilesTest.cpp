// Names built from the instrument and the measurement: the module's acquisition file, the
// automatic save's file per wavelength, and the multimode test of the module's fibre codes.

#include "app/Duve/mainwin/MeasurementFiles.h"
#include "app/Duve/setup/SetupNames.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// The module's own acquisition file is named after its identification, which must not lead the
// file elsewhere: a text that is not one plain name gives a name no module can give, never the
// shared "SetupAcquisition.cfg".
TEST(ModuleAcquisitionPath, APlainIdentificationNamesTheModulesFile)
{
    EXPECT_EQ(std::string(setup_names::ModuleAcquisitionPath("C:\\Config", "ORC0421337").GetString()),
        "C:\\Config\\ORC0421337SetupAcquisition.cfg");
    EXPECT_EQ(std::string(setup_names::ModuleAcquisitionPath("C:\\Config", "DUVE 8000-SM").GetString()),
        "C:\\Config\\DUVE 8000-SMSetupAcquisition.cfg");
}

TEST(ModuleAcquisitionPath, AnIdentificationThatWouldLeadElsewhereIsRefused)
{
    const char* const refused[] = { "", "..", ".", "..\\..\\Windows", "a/b", "a\\b", "C:", "x:y", "a*", "a?", "a\"b",
        "<a>", "a|b", "tab\there", "x.", "x " };
    for (const auto* identification : refused) {
        EXPECT_EQ(std::string(setup_names::ModuleAcquisitionPath("C:\\Config", identification).GetString()),
            "C:\\Config\\.SetupAcquisition.cfg")
            << identification;
        EXPECT_EQ(std::string(setup_names::ModuleFilePart(identification).GetString()), ".") << identification;
    }
}

TEST(WavelengthFileName, OneFilePerWavelengthAndNoneOverwritten)
{
    std::set<std::string> written;
    const auto taken = [&](const std::string& name) { return written.count(name) != 0; };
    bool renamed = false;
    const struct {
        double wavelength;
        const char* expected;
        bool renamed;
        const char* reason;
    } cases[] = {
        { 1310e-9, "C:\\Data\\Fiber001_1310.sor", false, "the first trace" },
        { 1550e-9, "C:\\Data\\Fiber001_1550.sor", false, "another wavelength" },
        { 1.30999999e-6, "C:\\Data\\Fiber001_1310_2.sor", true, "the same wavelength again is not overwritten" },
        { 1310e-9, "C:\\Data\\Fiber001_1310_3.sor", true, "and a third time" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        const auto name = WavelengthFileName("C:\\Data\\Fiber001", c.wavelength, taken, renamed);
        EXPECT_EQ(name, c.expected);
        EXPECT_EQ(renamed, c.renamed);
        written.insert(name);
    }
}

TEST(WavelengthFileName, TheWavelengthIsTruncatedAfterAddingATenth)
{
    bool renamed = false;
    const auto none = [](const std::string&) { return false; };
    EXPECT_EQ(WavelengthFileName("F", 1.30999999e-6, none, renamed), "F_1310.sor");
    EXPECT_EQ(WavelengthFileName("F", 1625.95e-9, none, renamed), "F_1626.sor");
}

TEST(HasMultimodeCode, OnlyFiberCAndFiberDAreMultimode)
{
    EXPECT_FALSE(HasMultimodeCode({}));
    EXPECT_FALSE(HasMultimodeCode({ 0, 5 }));
    EXPECT_FALSE(HasMultimodeCode({ 3, 4 }));
    EXPECT_TRUE(HasMultimodeCode({ 0, 1 }));
    EXPECT_TRUE(HasMultimodeCode({ 2 }));
}

} // namespace
