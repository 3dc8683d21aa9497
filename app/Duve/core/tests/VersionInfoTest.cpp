// The version reader: the running program's own version resource, and the translation chosen
// for the user's language.

#include "app/Duve/core/CFileVersionInfo.h"

#include <gtest/gtest.h>

namespace {

TEST(FileVersionInfo, ReadsTheOnlyTranslationOfAnotherLanguageWithPointsInTheVersion)
{
    CFileVersionInfo info;
    // A failed Create ends the test here, since every later check reads what it loaded.
    ASSERT_TRUE(info.Create(static_cast<HMODULE>(nullptr), 0x0409));
    EXPECT_EQ(info.GetFileVersion(), "5.1.0.12");
    EXPECT_EQ(info.GetString(1), "Noyau de mesure");
    // This string keeps its commas as stored, whereas GetFileVersion gives points.
    EXPECT_EQ(info.GetString(7), "5, 1, 0, 0");
    EXPECT_EQ(info.GetString(4), "");
    EXPECT_NE(info.GetFixedInfo()[0], 0) << "the fixed block starts with its signature";
    info.Reset();
    EXPECT_EQ(info.GetFileVersion(), "");
}

TEST(FileVersionInfo, AFileWithoutVersionInformationGivesFalseAndNoText)
{
    CFileVersionInfo info;
    EXPECT_FALSE(info.Create(CString("/nonexistent/program")));
    EXPECT_EQ(info.GetFileVersion(), "");
}

TEST(FileVersionInfo, ChoosesTheUsersLanguageThenItsPrimaryThenNeutralThenEnglishThenTheFirst)
{
    // The low word of an entry is its language, whose low ten bits are the primary language:
    // 0x0C0C and 0x040C share 0x0C. For 0x0410 nothing matches, so the neutral entry wins; a count
    // of 3 hides it and leaves 0x0809, English by its primary language; a count of 1 leaves the
    // first entry, and 0 gives 0.
    const DWORD list[] = {0x04B00407, 0x04B00809, 0x04B0040C, 0x04B00000};
    EXPECT_EQ(CFileVersionInfo::ChooseTranslation(list, 4, 0x040C), 0x04B0040Cu);
    EXPECT_EQ(CFileVersionInfo::ChooseTranslation(list, 4, 0x0C0C), 0x04B0040Cu);
    EXPECT_EQ(CFileVersionInfo::ChooseTranslation(list, 4, 0x0410), 0x04B00000u);
    EXPECT_EQ(CFileVersionInfo::ChooseTranslation(list, 3, 0x0410), 0x04B00809u);
    EXPECT_EQ(CFileVersionInfo::ChooseTranslation(list, 1, 0x0410), 0x04B00407u);
    EXPECT_EQ(CFileVersionInfo::ChooseTranslation(list, 0, 0x0410), 0u);
}

} // namespace
