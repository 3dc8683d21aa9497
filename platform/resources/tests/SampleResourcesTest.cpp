// The sample program's compiled menu, accelerators and pictures, byte for byte.

#include "platform/resources/ResourceApi.h"
#include "platform/resources/tests/SampleResource.h"
#include "platform/testing/TestFiles.h"
#include "platform/testing/TestPaths.h"
#include "platform/win/WinApi.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

// Compares the program's compiled resources with expected bytes, then checks lookups that must
// fail. resourceBytes goes through find, lock and size with a null module, meaning the program,
// and copies the result; a resource that is not found gives an empty vector. The expected side
// comes from hex text through fromHex or from the picture files through sampleFile. The later
// tests call the resource functions directly, because there the handles and error codes matter.
std::vector<BYTE> resourceBytes(LPCWSTR name, LPCWSTR type)
{
    auto resource = FindResourceW(nullptr, name, type);
    if (!resource)
        return {};
    const auto* data = static_cast<const BYTE*>(LockResource(LoadResource(nullptr, resource)));
    return std::vector<BYTE>(data, data + SizeofResource(nullptr, resource));
}

// Turns pairs of hex digits into bytes in the order written and skips spaces between them. "ef03"
// gives EF then 03, which read as a little-endian word is 0x03EF, or 1007. Each group needs an
// even number of digits, since the end of the text is looked for only between pairs.
std::vector<BYTE> fromHex(const char* hex)
{
    std::vector<BYTE> bytes;
    for (const char* p = hex; *p;) {
        if (*p == ' ') {
            ++p;
            continue;
        }
        bytes.push_back(static_cast<BYTE>(std::stoi(std::string(p, 2), nullptr, 16)));
        p += 2;
    }
    return bytes;
}

// Reads the picture from the source tree, so the compiled resource is compared with the file and
// not with a second compiled copy.
std::vector<BYTE> sampleFile(const char* name)
{
    return duve::testing::readWholeFile(duve::testing::inSource("platform/resources/tests") / name);
}

// An item is a flag word, an id and UTF-16 text ending in a NUL. A pop-up has no id, so its text
// follows 0x0090 at once. The separator is three zero words: no flags, id 0 and empty text. In the
// last item 0x0081 joins the end mark 0x80 with the grayed flag 1.
TEST(SampleResourcesTest, MenuHasTheStandardTemplateLayout)
{
    // Header; pop-up "&File" (MF_POPUP | MF_END); "&Open...\tCtrl+O" 1007; separator; "E&xit" 1011
    // grayed and last.
    auto expected = fromHex("0000 0000"
                            "9000 2600 4600 6900 6c00 6500 0000"
                            "0000 ef03 2600 4f00 7000 6500 6e00 2e00 2e00 2e00 0900 4300 7400 7200 6c00 2b00 4f00 0000"
                            "0000 0000 0000"
                            "8100 f303 4500 2600 7800 6900 7400 0000");
    EXPECT_EQ(resourceBytes(MAKEINTRESOURCEW(IDR_MAIN), RT_MENU), expected);
}

// An entry is four words: flags, key, command id and padding. The flags 0x09 are FVIRTKEY (1) with
// FCONTROL (8), and 0x81 is FVIRTKEY with the end mark.
TEST(SampleResourcesTest, AcceleratorsAreEightByteEntriesWithTheLastMarked)
{
    // Ctrl+O -> 1007; "s" with VIRTKEY names the S key -> 1000; F1 -> 1004, last (0x80).
    auto expected = fromHex("0900 4f00 ef03 0000"
                            "0900 5300 e803 0000"
                            "8100 7000 ec03 0000");
    auto bytes = resourceBytes(MAKEINTRESOURCEW(IDR_MAIN), RT_ACCELERATOR);
    EXPECT_EQ(bytes, expected);
    ASSERT_EQ(bytes.size(), 3 * sizeof(ACCELTABLEENTRY));
    ACCELTABLEENTRY last;
    // The third entry starts at byte 16. Copying it avoids reading the byte vector through a
    // pointer to another type.
    std::memcpy(&last, bytes.data() + 2 * sizeof last, sizeof last);
    EXPECT_EQ(last.wAnsi, 0x70);
    EXPECT_EQ(last.wId, ID_HELP);
}

TEST(SampleResourcesTest, BitmapIsThePackedDibWithoutTheFileHeader)
{
    auto file = sampleFile("sample.bmp");
    ASSERT_EQ(file.size(), 70u);
    // The file header takes 14 bytes, so 56 of the 70 remain in the resource.
    EXPECT_EQ(resourceBytes(MAKEINTRESOURCEW(IDB_SAMPLE), RT_BITMAP), std::vector<BYTE>(file.begin() + 14, file.end()));
}

TEST(SampleResourcesTest, PngPicturesAreKeptWholeAndNamesMatchWithoutCase)
{
    auto png = sampleFile("sample.png");
    // An empty file would equal the empty result for a resource that was not found, and the
    // comparisons below would pass for nothing.
    ASSERT_FALSE(png.empty());
    EXPECT_EQ(resourceBytes(u"SamplePng", RT_BITMAP), png);
    EXPECT_EQ(resourceBytes(MAKEINTRESOURCEW(IDI_SAMPLE), RT_GROUP_ICON), png);
}

TEST(SampleResourcesTest, NumericNamesMayBeWrittenWithAHash)
{
    EXPECT_EQ(FindResourceW(nullptr, u"#10", RT_MENU), FindResourceW(nullptr, MAKEINTRESOURCEW(IDR_MAIN), RT_MENU));
    // Needed beside the equality above, which would also hold if both lookups returned null.
    EXPECT_NE(FindResourceW(nullptr, u"#10", RT_MENU), nullptr);
}

// A lookup that must return null, with the last error it has to leave behind.
struct MissingResource {
    HMODULE module;
    LPCWSTR name;
    LPCWSTR type;
    DWORD error;
    const char* reason;
};

TEST(SampleResourcesTest, MissingResourcesAndStaleModulesAreRefused)
{
    const MissingResource cases[] = {
        { nullptr, MAKEINTRESOURCEW(999), RT_DIALOG, ERROR_RESOURCE_NAME_NOT_FOUND, "an id that is not there" },
        { nullptr, MAKEINTRESOURCEW(IDD_SAMPLE), RT_MENU, ERROR_RESOURCE_NAME_NOT_FOUND, "an id of another type" },
        { nullptr, u"NOSUCH", RT_BITMAP, ERROR_RESOURCE_NAME_NOT_FOUND, "a name that is not there" },
        { reinterpret_cast<HMODULE>(0x7FFF0000), MAKEINTRESOURCEW(IDD_SAMPLE), RT_DIALOG, ERROR_INVALID_HANDLE,
          "a module handle nobody gave" },
    };
    for (const auto& c : cases) {
        // Reset in each round so that an error left by the previous case cannot satisfy this one.
        SetLastError(0);
        EXPECT_EQ(FindResourceW(c.module, c.name, c.type), nullptr) << c.reason;
        EXPECT_EQ(GetLastError(), c.error) << c.reason;
    }
}

TEST(SampleResourcesTest, AResourceOfOneModuleIsNotLoadedThroughAnother)
{
    auto resource = FindResourceW(nullptr, MAKEINTRESOURCEW(IDD_SAMPLE), RT_DIALOG);
    ASSERT_NE(resource, nullptr);
    HMODULE library = nullptr;
    ASSERT_TRUE(GetModuleHandleExW(0, u"SampleLibrary", &library));
    // The resource handle was found in the program, so the library must refuse it: null from the
    // load and a size of 0.
    EXPECT_EQ(LoadResource(library, resource), nullptr);
    EXPECT_EQ(SizeofResource(library, resource), 0u);
}

} // namespace
