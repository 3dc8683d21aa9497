/*
 * Checks the wildcard rules on bare names with a table of cases, then the folder listing on real
 * files in a temporary folder. The first part needs no file system; the second creates its files
 * before each test and removes them afterwards.
 */
#include "platform/drives/FileMatches.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace {

using drives::MatchesWildcard;
using drives::MatchingFileNames;

// The name labels the case in the test's own name, so it must be unique and hold only letters and
// digits.
struct WildcardCase {
    const char* name;
    std::u16string file;
    std::u16string pattern;
    bool matches;
};

// GoogleTest finds this by argument-dependent lookup and prints the label instead of the
// structure's raw bytes.
void PrintTo(const WildcardCase& c, std::ostream* out) { *out << c.name; }

class Wildcard : public ::testing::TestWithParam<WildcardCase> { };

TEST_P(Wildcard, MatchesAsTheFileSystemDoes)
{
    EXPECT_EQ(MatchesWildcard(GetParam().file, GetParam().pattern), GetParam().matches);
}

// The semicolon case fixes that a pattern is a single wildcard: a caller with a list of patterns
// has to split it first.
INSTANTIATE_TEST_SUITE_P(Cases, Wildcard,
    ::testing::Values(WildcardCase{"StarDotStarTakesNamesWithoutAPoint", u"README", u"*.*", true},
        WildcardCase{"ExtensionWithoutRegardToCase", u"b.TXT", u"*.txt", true},
        WildcardCase{"OtherExtension", u"a.trc", u"*.sor", false},
        WildcardCase{"SemicolonIsNoList", u"a.trc", u"*.trc;*.sor", false},
        WildcardCase{"QuestionMarkIsOneCharacter", u"t1.sor", u"t?.sor", true},
        WildcardCase{"QuestionMarkNeedsACharacter", u"t.sor", u"t?.sor", false},
        WildcardCase{"StarInTheMiddle", u"trace-0042.sor", u"trace*42.sor", true},
        WildcardCase{"ExactName", u"a.txt", u"a.txt", true}),
    [](const ::testing::TestParamInfo<WildcardCase>& info) { return std::string(info.param.name); });

class FolderMatches : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_folder = std::filesystem::temp_directory_path() / ("file-matches-" + std::to_string(std::random_device()()));
        // A folder whose name fits "*.txt" shows that folders are left out by their type and not
        // by their name.
        std::filesystem::create_directories(m_folder / "sub.txt");
        for (const char* name : {"b.TXT", "a.txt", "C.exe", "d.dll", ".hidden.txt"})
            std::ofstream(m_folder / name) << "x";
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    // The folder is native and absolute, without a drive letter, so NativePath passes it through
    // unchanged.
    std::u16string pattern(const char16_t* wildcard) const { return m_folder.u16string() + u"/" + wildcard; }

    std::filesystem::path m_folder;
};

TEST_F(FolderMatches, FilesOnlyInNameOrderWithoutHiddenOnes)
{
    EXPECT_EQ(MatchingFileNames(pattern(u"*.*")), (std::vector<std::u16string>{u"a.txt", u"b.TXT", u"C.exe", u"d.dll"}));
    EXPECT_EQ(MatchingFileNames(pattern(u"*.txt")), (std::vector<std::u16string>{u"a.txt", u"b.TXT"}));
    // Nothing matches, yet the result is present and empty, unlike the missing folder below.
    EXPECT_EQ(MatchingFileNames(pattern(u"*.sor")), (std::vector<std::u16string>{}));
}

TEST_F(FolderMatches, AFolderThatCannotBeReadIsNoList)
{
    EXPECT_FALSE(MatchingFileNames(m_folder.u16string() + u"/missing/*.*"));
}

} // namespace
