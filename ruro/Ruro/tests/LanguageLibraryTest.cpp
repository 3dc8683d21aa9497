// Ruro's language libraries: chosen by the user's setting or by ruro_SetLanguage, loaded from
// Ruro's own folder whatever the search folder says, with the English table behind them.

#include "ruro/Ruro/RuroLanguage.h"
#include "ruro/Ruro/RuroLibrary.h"
#include "ruro/Ruro/tests/RuroTestSupport.h"

#include "platform/registry/RegistryHelpers.h"
#include "platform/resources/ModuleTable.h"
#include "platform/resources/ResourceApi.h"

#include <gtest/gtest.h>

namespace {

// Checks which library supplies Ruro's texts by loading them by id after ruroAttach,
// ruro_SetLanguage or ruroDetach; text 601 tells the languages apart as "Cancel" or "Annuler". The
// fixture moves the registry root into a scratch folder, so a test can set the user's language
// without touching the real settings. The language library, the search folder and the registry
// root outlive a test, so TearDown resets them.
std::u16string loaded(UINT id)
{
    // Zeroed, so that an id which loads nothing gives an empty string.
    char16_t buffer[256] = {};
    AfxLoadString(id, buffer, 256);
    return buffer;
}

class RuroLanguageTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_previous = registry::rootFolder();
        registry::setRootFolder(m_folder.path() / "registry");
    }
    void TearDown() override
    {
        // Without this the next test could start in French, while the first check of the French
        // test expects English.
        ruroDetach();
        SetDllDirectoryW(nullptr);
        registry::setRootFolder(m_previous);
    }
    // The setting is the language id as hexadecimal text: "0000040C" is 1036, French, and
    // "00000409" is 1033, English.
    void setUserLanguage(const char* language)
    {
        registry::writeString(HKEY_CURRENT_USER, "SOFTWARE\\Rera\\Qvt", "Language", language);
    }

    ruro::testing::ScratchFolder m_folder;
    std::filesystem::path m_previous;
};

// An empty name means that there is no library to load, as for English (1033) and for 1046.
TEST(RuroLanguageNames, EachLanguageOfTheTableHasItsLibraryAndOthersNone)
{
    EXPECT_EQ(ruroLanguageLibraryName("Ruro", 1036), "RuroFr.dll");
    EXPECT_EQ(ruroLanguageLibraryName("Ruro", 2052), "RuroZhcn.dll");
    EXPECT_EQ(ruroLanguageLibraryName("Ruro", 1055), "RuroTr.dll");
    EXPECT_EQ(ruroLanguageLibraryName("Ruro", 1033), "");
    EXPECT_EQ(ruroLanguageLibraryName("Ruro", 1046), "");
}

TEST_F(RuroLanguageTest, AtLoadTheUsersFrenchSettingMakesTheFrenchLibraryTheSourceOfRurosTexts)
{
    EXPECT_EQ(loaded(601), u"Cancel") << "no setting at the test's start: English";
    setUserLanguage("0000040C");
    ruroAttach();
    ASSERT_NE(ruroLanguageLibrary(), nullptr) << ModuleTable::lastLoadError();
    EXPECT_EQ(loaded(601), u"Annuler");
    EXPECT_EQ(loaded(620), u"Oui");
    EXPECT_EQ(loaded(603), u"dBm") << "a text the French table lacks comes from Ruro's own";
    ruroDetach();
    EXPECT_EQ(ruroLanguageLibrary(), nullptr);
    EXPECT_EQ(loaded(601), u"Cancel");
}

// The setting is read again at each ruroAttach. Text that is no number counts as no setting.
TEST_F(RuroLanguageTest, EnglishOrNoSettingLoadsNoLibrary)
{
    ruroAttach();
    EXPECT_EQ(ruroLanguageLibrary(), nullptr);
    setUserLanguage("00000409");
    ruroAttach();
    EXPECT_EQ(ruroLanguageLibrary(), nullptr);
    setUserLanguage("not a number");
    ruroAttach();
    EXPECT_EQ(ruroLanguageLibrary(), nullptr);
    EXPECT_EQ(loaded(601), u"Cancel");
}

// A failed switch keeps the library in use; it does not fall back to English.
TEST_F(RuroLanguageTest, SetLanguageSwitchesAndALanguageWithoutLibraryChangesNothing)
{
    ruro_SetLanguage(1036);
    EXPECT_EQ(loaded(601), u"Annuler");
    ruro_SetLanguage(1046);
    EXPECT_EQ(loaded(601), u"Annuler") << "no row for 1046";
    ruro_SetLanguage(1031);
    EXPECT_EQ(loaded(601), u"Annuler") << "German has a row but no library here";
}

// 1033 hands the choice back to the setting, here 0x40c, so French is loaded.
TEST_F(RuroLanguageTest, SetLanguageOfEnglishFollowsTheUsersSetting)
{
    setUserLanguage("0000040c");
    ruro_SetLanguage(1033);
    EXPECT_EQ(loaded(601), u"Annuler");
}

TEST_F(RuroLanguageTest, TheLibraryIsTakenFromRurosFolderNeverFromTheSearchFolder)
{
    // A file of that name in the search folder that is no library at all.
    ruro::testing::writeWholeFile(m_folder.path() / "RuroFr.so", {'n', 'o', 't', ' ', 'E', 'L', 'F'});
    SetDllDirectoryW(utf8ToUtf16(m_folder.path().string()).c_str());
    ruro_SetLanguage(1036);
    ASSERT_NE(ruroLanguageLibrary(), nullptr) << ModuleTable::lastLoadError();
    auto path = ModuleTable::instance().path(ruroLanguageLibrary());
    ASSERT_TRUE(path.has_value());
    // Ruro's own path is made canonical first, so that a symbolic link in it does not make equal
    // folders differ.
    EXPECT_EQ(path->parent_path(), std::filesystem::canonical(*ModuleTable::instance().path(ruroModule())).parent_path());
    EXPECT_EQ(loaded(601), u"Annuler");
}

} // namespace
