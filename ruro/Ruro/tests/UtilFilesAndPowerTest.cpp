// 8.3 names, path splitting (local and network), optical power conversions and rounding.

#include "ruro/Ruro/UtilFileNames.h"
#include "ruro/Ruro/UtilPower.h"
#include "ruro/Ruro/tests/RuroTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

// At most eight characters, one dot and three more. The base may be empty if an extension follows
// (".ABC"), but a lone dot or an empty name fails, and a name without a dot still has to keep to
// eight.
TEST(FileNameCheck, EightDotThreeNames)
{
    const struct {
        const char* name;
        int result;
    } cases[] = {
        {"AUTOEXEC.BAT", 1}, {"LONGNAME.TXT1", 0}, {"ABCDEFGHI", 0}, {"A.B.C", 0}, {".", 0}, {".ABC", 1},
        {"", 0}, {"A:B", 0}, {"ABCDEFGHI.TX", 0}, {"README", 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(util_ValidateDOSFileName(c.name), c.result) << c.name;
    // The base check on its own accepts an empty string, although the whole-name check above
    // refuses one. Its argument must not hold a dot.
    EXPECT_EQ(util_ValidateDOSBaseFileName(""), 1);
    EXPECT_EQ(util_ValidateDOSBaseFileName("ABCDEFGH"), 1);
    EXPECT_EQ(util_ValidateDOSBaseFileName("ABCDEFGHI"), 0);
    EXPECT_EQ(util_ValidateDOSBaseFileName("A.B"), 0);
    // The extension is passed without its dot.
    EXPECT_EQ(util_ValidateDOSExtFileName("TRC"), 1);
    EXPECT_EQ(util_ValidateDOSExtFileName("TRCS"), 0);
    EXPECT_EQ(util_ValidateDOSExtFileName("T?"), 0);
}

// The folder keeps its separators at both ends and the extension keeps its dot, so joining the
// four parts gives the path back. A network drive needs both server and share: "\\srv\file.txt"
// has no share, so its drive is empty and "\\srv\" counts as folder.
TEST(PathSplit, LocalNetworkAndLongPaths)
{
    const struct {
        const char* path;
        const char* drive;
        const char* folder;
        const char* name;
        const char* extension;
    } cases[] = {
        {"\\\\srv\\share\\dir\\file.txt", "\\\\srv\\share", "\\dir\\", "file", ".txt"},
        {"C:\\Data\\trace.trc", "C:", "\\Data\\", "trace", ".trc"},
        {"/home/duve/acq.sor", "", "/home/duve/", "acq", ".sor"},
        {"\\\\srv\\file.txt", "", "\\\\srv\\", "file", ".txt"},
        {"name", "", "", "name", ""},
    };
    for (const auto& c : cases) {
        CString drive, folder, name, extension;
        util_SplitFullPath(c.path, drive, folder, name, extension);
        EXPECT_EQ(drive, c.drive) << c.path;
        EXPECT_EQ(folder, c.folder) << c.path;
        EXPECT_EQ(name, c.name) << c.path;
        EXPECT_EQ(extension, c.extension) << c.path;
    }
    // 1008 characters in all, with a folder and a name that are each longer than the 260 of
    // MAX_PATH. Results cut to a buffer of that size would fail here.
    std::string longPath = "C:\\" + std::string(600, 'd') + "\\" + std::string(400, 'n') + ".ext";
    CString path, file;
    util_GetPathFromFullPath(longPath.c_str(), path);
    util_GetFilenameFromPath(longPath.c_str(), file);
    EXPECT_EQ(path.str(), "C:\\" + std::string(600, 'd') + "\\");
    EXPECT_EQ(file.str(), std::string(400, 'n') + ".ext");
}

TEST(PathCheck, FindsExistingFilesAndFoldersWithATrailingSeparator)
{
    ruro::testing::ScratchFolder folder;
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // it is checked.
    std::ofstream(folder.file("a.txt")) << "x";
    EXPECT_EQ(util_ValidatePath(folder.file("a.txt").c_str()), 1);
    EXPECT_EQ(util_ValidatePath((folder.path().string() + "/").c_str()), 1);
    EXPECT_EQ(util_ValidatePath(folder.file("b.txt").c_str()), 0);
}

TEST(OpticalPower, WattsAndDbm)
{
    // Zero watts has no logarithm, so -99.99 stands for it, and the way back turns the same value
    // into exactly 0.
    EXPECT_FLOAT_EQ(util_WattToDbm(0.0F), -99.99F);
    EXPECT_FLOAT_EQ(util_DbmToWatt(-99.99F), 0.0F);
    // 0 dBm is one milliwatt and every 10 dB is a factor of ten, so 10 dBm is 0.01 W. A small
    // tolerance allows for float rounding.
    EXPECT_NEAR(util_WattToDbm(0.001F), 0.0F, 1e-5);
    EXPECT_NEAR(util_DbmToWatt(10.0F), 0.01F, 1e-7);
    // The unit is picked by size and the number is padded on the left to six characters: 0.5 W is
    // "500.00 mW", and 0.001 W already counts as "  1.00 mW".
    const struct {
        double watts;
        const char* text;
    } cases[] = {{0.5, "500.00 mW"}, {0.001, "  1.00 mW"}, {1e-6, "  1.00 uW"}, {2, "  2.00 W"}, {3e-9, "  3.00 nW"}};
    for (const auto& c : cases) {
        CString text;
        util_DoubleToWattString(c.watts, text);
        EXPECT_EQ(text, c.text) << c.watts;
    }
    // The way back accepts the padding as well as plain numbers without decimals.
    EXPECT_DOUBLE_EQ(util_WattStringToDouble("  500.00 mW"), 0.5);
    EXPECT_DOUBLE_EQ(util_WattStringToDouble("2 uW"), 2e-6);
    EXPECT_DOUBLE_EQ(util_WattStringToDouble("7 nW"), 7e-9);
    EXPECT_DOUBLE_EQ(util_WattStringToDouble("1.5 W"), 1.5);
    // Halves go away from zero on both sides. Adding 0.5 and rounding down would turn -2.5 into
    // -2.
    EXPECT_EQ(util_RoundValue(2.5), 3);
    EXPECT_EQ(util_RoundValue(-2.5), -3);
    EXPECT_EQ(util_RoundValue(0.0), 0);
}

} // namespace
