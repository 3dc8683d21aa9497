// LoadStringW on the program's own string table, with the Windows rules for buffers.

#include "platform/resources/ResourceApi.h"
#include "platform/resources/tests/SampleResource.h"
#include "platform/win/WinApi.h"

#include "platform/resources/tests/CaseName.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Checks how LoadStringW copies, cuts and terminates text from the program's table, which a null
// module selects. The rows of kLoadCases run as separate parameterised tests that share one body.
// The single tests after them cover what a row cannot express: size zero, where the call hands out
// a pointer instead of copying, the last error, a null buffer and an unknown module.
struct LoadCase {
    UINT id;
    int bufferMax;
    int expectedLength;
    const char16_t* expectedText;
    const char* reason;
};

// bufferMax counts characters including the NUL, so "Cancel" needs 7, and 4 leaves "Can". Id 614
// falls in the block 608 to 623 together with 612 and 613, so its block exists although the string
// does not. The low 16 bits of 0x10000 + 600 are 600, so an id cut to 16 bits would wrongly find
// "OK".
const LoadCase kLoadCases[] = {
    { IDS_CANCEL, 64, 6, u"Cancel", "a string that fits" },
    { IDS_CANCEL, 7, 6, u"Cancel", "exactly room for the text and its NUL" },
    { IDS_CANCEL, 4, 3, u"Can", "truncated to bufferMax - 1 and terminated" },
    { IDS_CANCEL, 1, 0, u"", "room for the NUL only" },
    { IDS_MICRO, 64, 2, u"\u00B5W", "UTF-8 in the file, UTF-16 at run time" },
    { IDS_FORMAT, 64, 32, u"Invalid Value. The format is %1.", "a string of a block far from the others" },
    { IDR_MAIN, 64, 41, u"DUVE\n\nDUVE\n\n\nDUVE.Document\nDUVE  Document", "escapes turned into characters" },
    { IDS_EMPTY_NEIGHBOUR, 64, 0, u"", "an id of an existing block that has no string" },
    { 4242, 64, 0, u"", "an id of no block at all" },
    { 0x10000 + IDS_OK, 64, 0, u"", "an id beyond 16 bits does not wrap onto another" },
};

class LoadStringCase : public testing::TestWithParam<LoadCase> { };

TEST_P(LoadStringCase, CopiesTruncatesAndTerminatesAsWindowsDoes)
{
    const auto& c = GetParam();
    // The marks make a missing terminator visible: without a NUL from the call, the text read back
    // would run on into them.
    std::u16string buffer(64, u'#');
    EXPECT_EQ(LoadStringW(nullptr, c.id, buffer.data(), c.bufferMax), c.expectedLength) << c.reason;
    EXPECT_EQ(std::u16string(buffer.c_str()), c.expectedText) << c.reason;
}

// GoogleTest finds this overload through the argument's type and prints the reason instead of the
// raw bytes of the struct.
void PrintTo(const LoadCase& c, std::ostream* os)
{
    *os << c.reason;
}

INSTANTIATE_TEST_SUITE_P(ProgramTable, LoadStringCase, testing::ValuesIn(kLoadCases), caseName<LoadCase>);

TEST(StringTableTest, SizeZeroGivesAReadOnlyPointerIntoTheTableAndTheLength)
{
    LPCWSTR text = nullptr;
    // With size zero the buffer argument is taken as the address of a pointer, which receives the
    // place of the text in the table.
    int length = LoadStringW(nullptr, IDS_FORMAT, reinterpret_cast<LPWSTR>(&text), 0);
    ASSERT_EQ(length, 32);
    ASSERT_NE(text, nullptr);
    // The length is passed along because strings in a table are counted and need not end in a NUL.
    EXPECT_EQ(std::u16string_view(text, length), u"Invalid Value. The format is %1.");
    LPCWSTR again = nullptr;
    LoadStringW(nullptr, IDS_FORMAT, reinterpret_cast<LPWSTR>(&again), 0);
    EXPECT_EQ(again, text) << "the pointer is into the resource, not a copy";
}

TEST(StringTableTest, SizeZeroForAMissingStringGivesZero)
{
    LPCWSTR text = u"untouched";
    EXPECT_EQ(LoadStringW(nullptr, 4242, reinterpret_cast<LPWSTR>(&text), 0), 0);
}

TEST(StringTableTest, MissingStringSetsTheResourceError)
{
    char16_t buffer[8] = u"x";
    SetLastError(0);
    EXPECT_EQ(LoadStringW(nullptr, 4242, buffer, 8), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
    // The buffer began as "x", so a failed load must also leave it as an empty string.
    EXPECT_EQ(buffer[0], 0);
}

TEST(StringTableTest, NullBufferOrUnknownModuleLoadsNothing)
{
    EXPECT_EQ(LoadStringW(nullptr, IDS_OK, nullptr, 10), 0);
    char16_t buffer[8] = u"x";
    // The same holds for a module that is not known: the result is 0 and the buffer is emptied.
    EXPECT_EQ(LoadStringW(reinterpret_cast<HINSTANCE>(0x7FFF0000), IDS_OK, buffer, 8), 0);
    EXPECT_EQ(buffer[0], 0);
}

} // namespace
