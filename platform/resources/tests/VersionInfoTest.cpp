// Version information of the running program (from its loaded resources) and of a library file
// that is not loaded (found among the file's bytes).

#include "platform/resources/ResourceApi.h"
#include "platform/testing/TestPaths.h"
#include "platform/win/WinApi.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Reads version blocks from the running program and from a library file and looks values up in
// them by path. versionOf asks for the size, then fetches the block, and returns an empty vector
// when either step fails. textValue and the direct VerQueryValueW calls search that block. The
// values they receive are pointers into it, so the block has to live as long as they are used.
std::u16string programPath()
{
    char16_t path[4096] = {};
    GetModuleFileNameW(nullptr, path, 4096);
    return path;
}

// Only builds the path of the file in the program's folder; it does not load the library.
std::u16string frenchLibraryPath()
{
    return (duve::testing::binDir() / "SampleProgramFr.so").u16string();
}

std::vector<BYTE> versionOf(const std::u16string& file)
{
    // Starts at 1 so that the check below proves the call sets it to zero.
    DWORD handle = 1;
    auto size = GetFileVersionInfoSizeW(file.c_str(), &handle);
    EXPECT_EQ(handle, 0u);
    std::vector<BYTE> block(size);
    // A size of zero ends here, before the second call is made with an empty buffer.
    if (size == 0 || !GetFileVersionInfoW(file.c_str(), handle, size, block.data()))
        return {};
    return block;
}

// The reported length counts characters with the NUL, so "1, 2, 3, 4" comes back as 11 and 10 are
// kept. Testing for zero first keeps length - 1 from wrapping round. The marker text lets tables
// of cases expect a missing value like any other text.
std::u16string textValue(const std::vector<BYTE>& block, const char16_t* key)
{
    LPVOID value = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(block.data(), key, &value, &length) || length == 0)
        return u"<missing>";
    return std::u16string(static_cast<const char16_t*>(value), length - 1);
}

TEST(VersionInfoTest, RootGivesTheFixedFileInformation)
{
    auto block = versionOf(programPath());
    ASSERT_FALSE(block.empty());
    LPVOID value = nullptr;
    UINT length = 0;
    // The path is a single backslash, which names the root of the block.
    ASSERT_TRUE(VerQueryValueW(block.data(), u"\\", &value, &length));
    ASSERT_EQ(length, sizeof(VS_FIXEDFILEINFO));
    VS_FIXEDFILEINFO fixed;
    // Copied into a real structure because the value is a place among raw bytes.
    std::memcpy(&fixed, value, sizeof fixed);
    EXPECT_EQ(fixed.dwSignature, VS_FFI_SIGNATURE);
    // Each half packs two 16-bit numbers: 0x00010002 is 1 and 2, 0x00030004 is 3 and 4. Together
    // they match the text "1, 2, 3, 4" expected from the string values.
    EXPECT_EQ(fixed.dwFileVersionMS, 0x00010002u);
    EXPECT_EQ(fixed.dwFileVersionLS, 0x00030004u);
    EXPECT_EQ(fixed.dwProductVersionMS, 0x00010002u);
    EXPECT_EQ(fixed.dwProductVersionLS, 0u);
    EXPECT_EQ(fixed.dwFileOS, 0x40004u);
    EXPECT_EQ(fixed.dwFileType, 1u);
}

TEST(VersionInfoTest, TranslationListsLanguageAndCodePage)
{
    auto block = versionOf(programPath());
    LPVOID value = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(block.data(), u"\\VarFileInfo\\Translation", &value, &length));
    // Four bytes are exactly one pair of a language and a code page. Written in hex, 0x409 and
    // 1200 (0x4B0) form the 040904B0 used in the string paths.
    ASSERT_EQ(length, 4u);
    WORD pair[2];
    std::memcpy(pair, value, sizeof pair);
    EXPECT_EQ(pair[0], 0x409);
    EXPECT_EQ(pair[1], 1200);
}

struct TextCase {
    const char16_t* key;
    const char16_t* expected;
    const char* reason;
};

TEST(VersionInfoTest, StringValuesAreFoundByPathWithoutCase)
{
    auto block = versionOf(programPath());
    ASSERT_FALSE(block.empty());
    const TextCase cases[] = {
        { u"\\StringFileInfo\\040904B0\\FileVersion", u"1, 2, 3, 4", "the key the frame reads" },
        { u"\\StringFileInfo\\040904B0\\CompanyName", u"Rera", "another key" },
        { u"\\stringfileinfo\\040904b0\\productname", u"DUVE", "keys compare without case" },
        { u"\\StringFileInfo\\040904B0\\Comments", u"<missing>", "a key not in the block" },
        { u"\\StringFileInfo\\040C04B0\\FileVersion", u"<missing>", "a language not in the block" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(textValue(block, c.key), c.expected) << c.reason;
}

TEST(VersionInfoTest, FileThatIsNotLoadedIsReadFromItsBytes)
{
    auto block = versionOf(frenchLibraryPath());
    ASSERT_FALSE(block.empty());
    // This text ends in 5 where the program's ends in 4, so an answer taken from the program's own
    // resources would be noticed.
    EXPECT_EQ(textValue(block, u"\\StringFileInfo\\040C04B0\\FileVersion"), u"1, 2, 3, 5");
}

TEST(VersionInfoTest, MissingFileAndFileWithoutVersionGiveZero)
{
    SetLastError(0);
    EXPECT_EQ(GetFileVersionInfoSizeW(u"/nonexistent/file.so", nullptr), 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    auto plain = std::filesystem::temp_directory_path() / ("rsrc-plain-" + std::to_string(::getpid()));
    // The unnamed stream closes at the end of the statement, so the text is in the file before its
    // version is asked for.
    std::ofstream(plain) << "no version here";
    SetLastError(0);
    EXPECT_EQ(GetFileVersionInfoSizeW(plain.u16string().c_str(), nullptr), 0u);
    // The file exists but holds no version, and this error tells that apart from the missing file
    // above.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_TYPE_NOT_FOUND));
    std::filesystem::remove(plain);
}

TEST(VersionInfoTest, BufferSmallerThanTheBlockIsRefused)
{
    auto path = programPath();
    auto size = GetFileVersionInfoSizeW(path.c_str(), nullptr);
    // The size is unsigned, so this also keeps size - 8 from wrapping to a huge number.
    ASSERT_GT(size, 8u);
    std::vector<BYTE> block(size - 8);
    SetLastError(0);
    EXPECT_FALSE(GetFileVersionInfoW(path.c_str(), 0, size - 8, block.data()));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
}

TEST(VersionInfoTest, CorruptLengthsInsideTheBlockAreNotFollowed)
{
    auto block = versionOf(programPath());
    ASSERT_FALSE(block.empty());
    // The first child ("StringFileInfo") starts right after the root's fixed information.
    const size_t child = 92;
    std::u16string key(u"StringFileInfo");
    // Skips the child's three header words and compares its key, to confirm that offset 92 really
    // is the length field overwritten below.
    ASSERT_EQ(std::memcmp(block.data() + child + 6, key.data(), key.size() * 2), 0);
    // Zero would never move a walk forward, 3 is less than the 6-byte header, and 0xFFFF from
    // offset 92 reaches past what the root's own 16-bit length can cover.
    for (WORD length : { WORD(0), WORD(3), WORD(0xFFFF) }) {
        // Each round damages a fresh copy, so the lengths are tried one at a time.
        auto corrupt = block;
        std::memcpy(corrupt.data() + child, &length, sizeof length);
        LPVOID value = nullptr;
        UINT size = 0;
        EXPECT_FALSE(VerQueryValueW(corrupt.data(), u"\\StringFileInfo\\040904B0\\FileVersion", &value, &size))
            << "child length " << length;
    }
}

} // namespace
