/*
 * Compares files written with default settings, byte for byte, with images kept here as hex text.
 * A round trip would still pass if writer and reader changed together; a fixed image shows a
 * change of format even then. The plain kinds share one table, in which each case brings a
 * function that writes its file and the loop reads it back. The colour-code file has a test of its
 * own, because its compressed body must be decoded before it can be compared. Instrument settings
 * come from the profiles in InstrumentProfiles.h, so a change to a profile there also changes the
 * bytes expected here.
 */
#include "InstrumentProfiles.h"
#include "SetupTestSupport.h"

#include "app/SetupModel/CAcquisitionSettings.h"
#include "app/SetupModel/CColorCodeList.h"
#include "app/SetupModel/CDataNotepadDuve.h"
#include "app/SetupModel/CDataStorageDuve.h"
#include "app/SetupModel/CSourceSettings.h"
#include "files/HiveFile/TreeImage.h"
#include "platform/testing/BuiltServers.h"

#include <gtest/gtest.h>

#include <functional>

using namespace setup_test;

namespace {

// Shared ground for both tests. GoogleTest builds a new fixture object for each test, so each has
// its own ScratchFolder object, while the server registration is done once for the suite.
class GoldenFiles : public ::testing::Test {
protected:
    // Runs before the first test of the suite. It has to be static, as no fixture object exists at
    // that time.
    static void SetUpTestSuite() { duve::testing::registerBuiltServers({"HiveFile"}); }
    ScratchFolder m_folder;
};

// The bytes a file kind writes, with its defaults, at the path given.
struct GoldenCase {
    const char* what;
    // Returns void because the ASSERT macros inside need that: on failure they leave the function
    // with a plain return. Such a failure ends this writer only, not the loop that called it.
    std::function<void(const std::string&)> write;
    // Written as adjacent literals that the compiler joins into one string; the blank at the end
    // of a piece keeps the bytes on both sides of the join apart.
    const char* hex;
};

} // namespace

TEST_F(GoldenFiles, DefaultFilesOfEachKind)
{
    // The order matters to cases that read before they write. They all get the same path, so data
    // storage starts on the notepad's file and the light source on the data-storage file, and the
    // bytes expected must come out all the same.
    const GoldenCase cases[] = {
        {"notepad", [](const std::string& path) { ASSERT_TRUE(CDataNotepadDuve().SaveFile(path.c_str(), nullptr)); },
            "00 00 00 00 01 00 00 00 02 00 00 00 03 00 00 00 04 00 00 00 05 00 00 00 06 00 00 00 07 00 00 00 08 "
            "00 00 00 09 00 00 00 0A 00 00 00 0B 00 00 00 0C 00 00 00 0D 00 00 00 0E 00 00 00 0F 00 00 00 10 00 "
            "00 00 11 00 00 00 12 00 00 00 13 00 00 00 14 00 00 00 15 00 00 00 16 00 00 00 17 00 00 00 18 00 00 "
            "00 19 00 00 00 1A 00 00 00 1B 00 00 00 1C 00 00 00 1D 00 00 00 1E 00 00 00 1F 00 00 00 20 00 00 00 "
            "21 00 00 00 22 00 00 00 23 00 00 00 24 00 00 00 25 00 00 00 26 00 00 00 27 00 00 00 28 00 00 00 29 "
            "00 00 00 2A 00 00 00 2B 00 00 00 2C 00 00 00 2D 00 00 00 2E 00 00 00 2F 00 00 00 30 00 00 00 31 00 "
            "00 00 32 00 00 00 33 00 00 00 34 00 00 00 35 00 00 00 36 00 00 00 37 00 00 00 38 00 00 00 39 00 00 "
            "00 3A 00 00 00 3B 00 00 00 3C 00 00 00 3D 00 00 00 3E 00 00 00 3F 00 00 00 00 7D"},
        {"data storage",
            [](const std::string& path) {
                // The folder is a fixed text and not the scratch folder, because it becomes part
                // of the file and the bytes must be the same on every run and machine.
                CDataStorageDuve storage("C:\\DUVE\\");
                // SaveFile takes no path, so Reload has to come first: it hands over the path and
                // the default texts. Its result is not checked, since what counts here is the file
                // saved afterwards.
                storage.Reload(path.c_str(), "TRACE", "TRC");
                ASSERT_TRUE(storage.SaveFile());
            },
            "46 69 6C 65 20 48 65 61 64 65 72 20 44 61 74 61 53 74 6F 72 61 67 65 20 52 65 72 61 00 00 00 00 00 "
            "00 00 00 00 00 00 00 0B 00 00 00 00 08 43 3A 5C 44 55 56 45 5C 08 43 3A 5C 44 55 56 45 5C 08 43 3A "
            "5C 44 55 56 45 5C 08 43 3A 5C 44 55 56 45 5C 08 43 3A 5C 44 55 56 45 5C 08 43 3A 5C 44 55 56 45 5C "
            "00 00 05 54 52 41 43 45 00 03 54 52 43 00 00 00 00 00 00 00 00 05 00 00 00 01 00 00 00 01 00 00 00"},
        {"light source",
            [](const std::string& path) {
                CSourceSettings settings(path.c_str(), OlderSingleModeModule());
                // Here the path goes to the constructor, and the settings are built from the file
                // and the module's profile before they are saved.
                settings.LoadAndRebuild();
                ASSERT_TRUE(settings.SaveFile());
            },
            ""},
        {"acquisition settings, older module",
            [](const std::string& path) {
                CAcquisitionSettings settings(path.c_str(), 0, OlderSingleModeModule());
                // The defaults depend on the module and are filled in by this call, not by a load;
                // the file already at the path is not asked for here. It must come before
                // SaveFile, or the image would not hold the instrument's values.
                settings.SetDefaultsFromInstrument();
                ASSERT_TRUE(settings.SaveFile());
            },
            "46 69 6C 65 20 48 65 61 64 65 72 20 41 63 71 75 69 73 69 74 69 6F 6E 20 53 65 74 74 69 6E 67 73 20 "
            "52 65 72 61 00 00 00 03 00 00 00 00 02 00 00 00 00 00 00 00 83 AF 7D 3B 68 FA B5 3E 00 00 00 00 06 "
            "00 00 00 00 00 00 00 00 50 94 40 00 00 00 00 00 88 A3 40 00 00 00 00 00 88 B3 40 00 00 00 00 00 88 "
            "C3 40 00 00 00 00 00 88 D3 40 00 00 00 00 00 88 E3 40 05 00 00 00 3A 8C 30 E2 8E 79 45 3E 2B 69 A4 "
            "29 2B 1B 60 3E 48 AF BC 9A F2 D7 7A 3E 76 83 0D F4 F5 21 94 3E 8D ED B5 A0 F7 C6 B0 3E 00 00 00 00 "
            "83 AF 7D 3B 68 FA B5 3E FF FF FF FF FF FF FF FF FF FF FF FF 01 00 00 00 CE C9 E6 05 33 01 BA 3E 00 "
            "00 00 00 06 00 00 00 00 00 00 00 00 50 94 40 00 00 00 00 00 88 A3 40 00 00 00 00 00 88 B3 40 00 00 "
            "00 00 00 88 C3 40 00 00 00 00 00 88 D3 40 00 00 00 00 00 88 E3 40 05 00 00 00 3A 8C 30 E2 8E 79 45 "
            "3E 2B 69 A4 29 2B 1B 60 3E 48 AF BC 9A F2 D7 7A 3E 76 83 0D F4 F5 21 94 3E 8D ED B5 A0 F7 C6 B0 3E "
            "00 00 00 00 CE C9 E6 05 33 01 BA 3E FF FF FF FF FF FF FF FF FF FF FF FF 00 00 00 00 00 00 00 00 00 "
            "00 00 00 00 00 00 00"},
        {"acquisition settings, newer module, multimode",
            [](const std::string& path) {
                // Same steps as for the older module, but with 1 as second argument and a module
                // that has more than one fibre type; by the name of the case, this selects
                // multimode.
                CAcquisitionSettings settings(path.c_str(), 1, NewerMixedModule());
                settings.SetDefaultsFromInstrument();
                ASSERT_TRUE(settings.SaveFile());
            },
            "46 69 6C 65 20 48 65 61 64 65 72 20 41 63 71 75 69 73 69 74 69 6F 6E 20 53 65 74 74 69 6E 67 73 20 "
            "52 65 72 61 00 00 00 03 00 00 00 00 01 00 00 00 00 00 00 00 3D 7A 68 C4 71 85 AC 3E 01 00 00 00 03 "
            "00 00 00 00 00 00 00 00 40 7F 40 00 00 00 00 00 40 8F 40 00 00 00 00 00 40 9F 40 02 00 00 00 DF 41 "
            "3A DC 11 C5 29 3E 3A 8C 30 E2 8E 79 45 3E 00 00 00 00 3D 7A 68 C4 71 85 AC 3E FF FF FF FF FF FF FF "
            "FF FF FF FF FF 01 00 00 00 00 00 00 00 00 00 00 00 01 00 00 00"},
    };
    for (const auto& c : cases) {
        // The name is the same in each round, so every writer has to replace the whole file. Bytes
        // left over from a longer file before it would show as a difference at the end.
        const auto path = m_folder.file("golden");
        c.write(path);
        // The expected text is turned into bytes and back, so that both sides have the same
        // spacing and only the bytes count. Comparing text also makes a failure readable as hex.
        // An EXPECT lets the remaining kinds run after a mismatch.
        EXPECT_EQ(ToHex(readWholeFile(path)), ToHex(Hex(c.hex))) << c.what;
    }
}

// The exchange file is a compressed tree document: its header, and its body once decoded (the
// compressed bytes belong to zlib).
TEST_F(GoldenFiles, DefaultColourCodeFile)
{
    const auto path = m_folder.file("Default.clr");
    // The list gets its path and its content here; the file is later read from this same path,
    // which shows where Save puts it.
    CColorCodeList list(path.c_str(), CColorCode::Default());
    // The error text is fetched only when the save fails, and a failure ends the test, as there
    // would be no file worth decoding.
    ASSERT_TRUE(list.Save("")) << list.LastError();
    const auto bytes = readWholeFile(path);
    TreeFileHeader header;
    std::vector<std::uint8_t> body;
    std::size_t consumed = 0;
    // Fills the header, the decoded body and the count of bytes used. It must succeed before the
    // checks below, which rely on a complete header and body.
    ASSERT_TRUE(readTreeImageBody(bytes, header, body, consumed).ok());
    // The document ends where the file ends: nothing is left behind the compressed body, and a
    // stray tail would make the file longer than the count.
    EXPECT_EQ(consumed, bytes.size());
    // The header is compared as it stands in the file, not through the decoded struct, so the
    // layout of its bytes is checked too. The range needs at least kTreeHeaderSize bytes in the
    // file.
    EXPECT_EQ(ToHex(std::vector<BYTE>(bytes.begin(), bytes.begin() + kTreeHeaderSize)), ToHex(Hex(
        "41 70 70 52 65 67 20 46 6F 72 6D 61 74 20 45 78 20 20 00 00 02 00 00 00 27 06 00 00 01 00 00 00 00 00 00 "
        "00")));
    // The same body can be compressed to different bytes by another zlib or another level, so only
    // the decoded form is fixed. Any change to a name, a value or the order of the tree's entries
    // changes this text.
    EXPECT_EQ(ToHex(body),
        ToHex(Hex(
            "0C 00 00 00 08 00 00 00 14 00 00 00 00 00 00 00 00 00 00 00 30 00 00 00 00 00 00 00 0C 00 00 00 24 00 00 "
            "00 3C 00 00 00 5E 00 00 00 00 00 00 00 43 4F 4C 4F 52 20 53 45 54 55 50 00 50 00 00 00 01 00 00 00 04 00 "
            "00 00 4C 00 00 00 01 00 00 00 4E 42 20 43 4F 4C 4F 52 20 43 4F 44 45 00 AA 00 00 00 00 00 00 00 3C 00 00 "
            "00 6E 00 00 00 AC 00 00 00 DC 00 00 00 F9 00 00 00 65 01 00 00 D5 01 00 00 43 02 00 00 B1 02 00 00 1F 03 "
            "00 00 8D 03 00 00 F7 03 00 00 65 04 00 00 D5 04 00 00 45 05 00 00 B2 05 00 00 00 00 00 00 30 00 CC 00 00 "
            "00 04 00 00 00 10 00 00 00 BC 00 00 00 44 00 65 00 66 00 61 00 75 00 6C 00 74 00 00 00 43 4F 4C 4F 52 20 "
            "43 4F 44 45 20 4E 41 4D 45 00 F0 00 00 00 01 00 00 00 04 00 00 00 EC 00 00 00 0C 00 00 00 4E 42 20 43 4F "
            "4C 4F 52 00 15 01 00 00 00 00 00 00 0C 00 00 00 09 01 00 00 17 01 00 00 3C 01 00 00 00 00 00 00 30 00 31 "
            "01 00 00 04 00 00 00 0A 00 00 00 27 01 00 00 42 00 6C 00 75 00 65 00 00 00 43 4F 4C 4F 52 20 4E 41 4D 45 "
            "00 52 01 00 00 04 00 00 00 06 00 00 00 4C 01 00 00 42 00 75 00 00 00 43 4F 4C 4F 52 20 41 42 42 52 45 56 "
            "49 41 54 49 4F 4E 00 81 01 00 00 00 00 00 00 0C 00 00 00 75 01 00 00 83 01 00 00 AC 01 00 00 00 00 00 00 "
            "31 00 A1 01 00 00 04 00 00 00 0E 00 00 00 93 01 00 00 4F 00 72 00 61 00 6E 00 67 00 65 00 00 00 43 4F 4C "
            "4F 52 20 4E 41 4D 45 00 C2 01 00 00 04 00 00 00 06 00 00 00 BC 01 00 00 4F 00 72 00 00 00 43 4F 4C 4F 52 "
            "20 41 42 42 52 45 56 49 41 54 49 4F 4E 00 F1 01 00 00 00 00 00 00 0C 00 00 00 E5 01 00 00 F3 01 00 00 1A "
            "02 00 00 00 00 00 00 32 00 0F 02 00 00 04 00 00 00 0C 00 00 00 03 02 00 00 47 00 72 00 65 00 65 00 6E 00 "
            "00 00 43 4F 4C 4F 52 20 4E 41 4D 45 00 30 02 00 00 04 00 00 00 06 00 00 00 2A 02 00 00 47 00 72 00 00 00 "
            "43 4F 4C 4F 52 20 41 42 42 52 45 56 49 41 54 49 4F 4E 00 5F 02 00 00 00 00 00 00 0C 00 00 00 53 02 00 00 "
            "61 02 00 00 88 02 00 00 00 00 00 00 33 00 7D 02 00 00 04 00 00 00 0C 00 00 00 71 02 00 00 42 00 72 00 6F "
            "00 77 00 6E 00 00 00 43 4F 4C 4F 52 20 4E 41 4D 45 00 9E 02 00 00 04 00 00 00 06 00 00 00 98 02 00 00 42 "
            "00 72 00 00 00 43 4F 4C 4F 52 20 41 42 42 52 45 56 49 41 54 49 4F 4E 00 CD 02 00 00 00 00 00 00 0C 00 00 "
            "00 C1 02 00 00 CF 02 00 00 F6 02 00 00 00 00 00 00 34 00 EB 02 00 00 04 00 00 00 0C 00 00 00 DF 02 00 00 "
            "53 00 6C 00 61 00 74 00 65 00 00 00 43 4F 4C 4F 52 20 4E 41 4D 45 00 0C 03 00 00 04 00 00 00 06 00 00 00 "
            "06 03 00 00 53 00 6C 00 00 00 43 4F 4C 4F 52 20 41 42 42 52 45 56 49 41 54 49 4F 4E 00 3B 03 00 00 00 00 "
            "00 00 0C 00 00 00 2F 03 00 00 3D 03 00 00 64 03 00 00 00 00 00 00 35 00 59 03 00 00 04 00 00 00 0C 00 00 "
            "00 4D 03 00 00 57 00 68 00 69 00 74 00 65 00 00 00 43 4F 4C 4F 52 20 4E 41 4D 45 00 7A 03 00 00 04 00 00 "
            "00 06 00 00 00 74 03 00 00 57 00 68 00 00 00 43 4F 4C 4F 52 20 41 42 42 52 45 56 49 41 54 49 4F 4E 00 A9 "
            "03 00 00 00 00 00 00 0C 00 00 00 9D 03 00 00 AB 03 00 00 CE 03 00 00 00 00 00 00 36 00 C3 03 00 00 04 00 "
            "00 00 08 00 00 00 BB 03 00 00 52 00 65 00 64 00 00 00 43 4F 4C 4F 52 20 4E 41 4D 45 00 E4 03 00 00 04 00 "
            "00 00 06 00 00 00 DE 03 00 00 52 00 65 00 00 00 43 4F 4C 4F 52 20 41 42 42 52 45 56 49 41 54 49 4F 4E 00 "
            "13 04 00 00 00 00 00 00 0C 00 00 00 07 04 00 00 15 04 00 00 3C 04 00 00 00 00 00 00 37 00 31 04 00 00 04 "
            "00 00 00 0C 00 00 00 25 04 00 00 42 00 6C 00 61 00 63 00 6B 00 00 00 43 4F 4C 4F 52 20 4E 41 4D 45 00 52 "
            "04 00 00 04 00 00 00 06 00 00 00 4C 04 00 00 42 00 61 00 00 00 43 4F 4C 4F 52 20 41 42 42 52 45 56 49 41 "
            "54 49 4F 4E 00 81 04 00 00 00 00 00 00 0C 00 00 00 75 04 00 00 83 04 00 00 AC 04 00 00 00 00 00 00 38 00 "
            "A1 04 00 00 04 00 00 00 0E 00 00 00 93 04 00 00 59 00 65 00 6C 00 6C 00 6F 00 77 00 00 00 43 4F 4C 4F 52 "
            "20 4E 41 4D 45 00 C2 04 00 00 04 00 00 00 06 00 00 00 BC 04 00 00 59 00 65 00 00 00 43 4F 4C 4F 52 20 41 "
            "42 42 52 45 56 49 41 54 49 4F 4E 00 F1 04 00 00 00 00 00 00 0C 00 00 00 E5 04 00 00 F3 04 00 00 1C 05 00 "
            "00 00 00 00 00 39 00 11 05 00 00 04 00 00 00 0E 00 00 00 03 05 00 00 56 00 69 00 6F 00 6C 00 65 00 74 00 "
            "00 00 43 4F 4C 4F 52 20 4E 41 4D 45 00 32 05 00 00 04 00 00 00 06 00 00 00 2C 05 00 00 56 00 69 00 00 00 "
            "43 4F 4C 4F 52 20 41 42 42 52 45 56 49 41 54 49 4F 4E 00 61 05 00 00 00 00 00 00 0C 00 00 00 55 05 00 00 "
            "64 05 00 00 89 05 00 00 00 00 00 00 31 30 00 7E 05 00 00 04 00 00 00 0A 00 00 00 74 05 00 00 50 00 69 00 "
            "6E 00 6B 00 00 00 43 4F 4C 4F 52 20 4E 41 4D 45 00 9F 05 00 00 04 00 00 00 06 00 00 00 99 05 00 00 50 00 "
            "69 00 00 00 43 4F 4C 4F 52 20 41 42 42 52 45 56 49 41 54 49 4F 4E 00 CE 05 00 00 00 00 00 00 0C 00 00 00 "
            "C2 05 00 00 D1 05 00 00 F6 05 00 00 00 00 00 00 31 31 00 EB 05 00 00 04 00 00 00 0A 00 00 00 E1 05 00 00 "
            "41 00 71 00 75 00 61 00 00 00 43 4F 4C 4F 52 20 4E 41 4D 45 00 0C 06 00 00 04 00 00 00 06 00 00 00 06 06 "
            "00 00 41 00 71 00 00 00 43 4F 4C 4F 52 20 41 42 42 52 45 56 49 41 54 49 4F 4E 00 00 00 00 00 00 00 00 00"
            )));
}
