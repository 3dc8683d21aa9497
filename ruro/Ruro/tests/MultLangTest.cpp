// Language cache tables: loading texts and messages of an alias, the lookups and their defaults,
// the dialog scan, slots, switches, locales and fonts files, and the cache writers' images.

#include "ruro/Ruro/CMultLang.h"
#include "ruro/Ruro/LanguageCacheFile.h"
#include "ruro/Ruro/tests/RuroTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using Records = std::vector<std::vector<std::string>>;

class MultLangTest : public testing::Test {
protected:
    void SetUp() override
    {
        writeTexts("MLQVT", {{"D1", "IDOK", "0", "Valider"}, {"D1", "IDCANCEL", "0", "Annuler"},
                                {"D2", "IDOK", "0", "D'accord"}, {"COMMON", "WARNING", "0", "Attention"}});
        writeMessages("MLQVT", {{"1001", "Fichier introuvable"}, {"1002", "Disque plein"}});
        m_table.SetCachePath(m_folder.path().string().c_str());
    }

    void writeTexts(const std::string& alias, const Records& records, std::string_view identification = ruro::kTextsIdentification)
    {
        ASSERT_TRUE(ruro::writeCacheFile(m_folder.file(alias + "FRA-std.MLT"), identification, "source", records));
    }
    void writeMessages(const std::string& alias, const Records& records)
    {
        ASSERT_TRUE(ruro::writeCacheFile(m_folder.file(alias + "FRA-std.MLM"), ruro::kMessagesIdentification, "source", records));
    }
    void initialize(const char* alias = "MLQVT", int type = 1)
    {
        EXPECT_EQ(m_table.Initialize(alias, "FRA", "1.0", 1, type, "std"), 1);
        m_table.SetCurrentAlias(alias);
    }

    ruro::testing::ScratchFolder m_folder;
    CMultLang m_table;
};

TEST_F(MultLangTest, LookupsOfALoadedAliasGiveTheTranslationsOrTheDefault)
{
    initialize();
    EXPECT_TRUE(m_table.GetDlgTexts("D1"));
    EXPECT_EQ(m_table.GetCtlText("IDOK", "0", "OK", 60), "Valider");
    EXPECT_EQ(m_table.GetCtlText("IDCANCEL", "0", "Cancel", 60), "Annuler");
    EXPECT_EQ(m_table.GetCtlText("IDHELP", "0", "Help", 60), "Help");
    EXPECT_EQ(m_table.GetCtlText("COMMON", "WARNING", "0", "Warning", 75), "Attention");
    EXPECT_EQ(m_table.GetMessageByID("1002", "Disk full", 0), "Disque plein");
    EXPECT_EQ(m_table.GetMessageByID("1003", "Other", 0), "Other");
    EXPECT_FALSE(m_table.GetDlgTexts("NODIALOG"));
    EXPECT_EQ(m_table.GetApplicationAlias(), "MLQVT");
}

TEST_F(MultLangTest, TheScanStartsAtTheSelectedDialogAndComparesItsName)
{
    initialize();
    ASSERT_TRUE(m_table.GetDlgTexts("D2"));
    EXPECT_EQ(m_table.GetCtlText("IDCANCEL", "0", "Cancel", 60), "Cancel") << "D1's entry is not D2's";
    EXPECT_EQ(m_table.GetCtlText("IDOK", "0", "OK", 60), "D'accord");
}

TEST_F(MultLangTest, AFailedLoadLeavesEveryLookupOnItsDefault)
{
    writeTexts("BADID", {{"D1", "IDOK", "0", "Valider"}}, "MULTLANG TEXTS 1.0");
    writeMessages("BADID", {{"1001", "Fichier introuvable"}});
    writeTexts("NOMESSAGES", {{"D1", "IDOK", "0", "Valider"}});
    const struct {
        const char* alias;
        int enable;
        const char* reason;
    } cases[] = {
        {"BADID", 1, "texts identification without its final blank"},
        {"NOMESSAGES", 1, "messages file missing"},
        {"MLQVT", 0, "lookups never enabled"},
    };
    for (const auto& c : cases) {
        CMultLang table;
        table.SetCachePath(m_folder.path().string().c_str());
        table.Initialize(c.alias, "FRA", "1.0", c.enable, 1, "std");
        table.SetCurrentAlias(c.alias);
        table.GetDlgTexts("D1");
        EXPECT_EQ(table.GetCtlText("IDOK", "0", "OK", 60), "OK") << c.reason;
        EXPECT_EQ(table.GetMessageByID("1001", "File not found", 0), "File not found") << c.reason;
    }
}

TEST_F(MultLangTest, ARecordWithoutTerminatorWithinItsWindowEndsTheList)
{
    // The last record's text runs to the end of the file without its zero.
    ruro::writeCacheFile(m_folder.file("MLQVTFRA-std.MLT"), ruro::kTextsIdentification, "s",
        {{"D1", "IDOK", "0", "Valider"}});
    auto image = ruro::testing::readWholeFile(m_folder.file("MLQVTFRA-std.MLT"));
    std::string unterminated = "D1|IDCANCEL|0|" + std::string(600, 'x');
    for (char c : unterminated)
        image.push_back(c == '|' ? 0 : static_cast<std::uint8_t>(c));
    ruro::testing::writeWholeFile(m_folder.file("MLQVTFRA-std.MLT"), image);
    initialize();
    m_table.GetDlgTexts("D1");
    EXPECT_EQ(m_table.GetCtlText("IDOK", "0", "OK", 60), "Valider");
    EXPECT_EQ(m_table.GetCtlText("IDCANCEL", "0", "Cancel", 60), "Cancel");
}

TEST_F(MultLangTest, SwitchesTurnTranslationOffAndTextCollectionEmptiesLookupsForGood)
{
    initialize();
    m_table.GetDlgTexts("D1");
    m_table.SetNoMultLangSwitch(TRUE);
    EXPECT_EQ(m_table.GetCtlText("IDOK", "0", "OK", 60), "OK");
    EXPECT_EQ(m_table.GetCtlText("D1", "IDOK", "0", "OK", 60), "OK");
    EXPECT_EQ(m_table.Initialize("MLQVT", "FRA", "1.0", 1, 1, "std"), 0);
    m_table.SetNoMultLangSwitch(FALSE);
    EXPECT_EQ(m_table.GetCtlText("IDOK", "0", "OK", 60), "OK") << "an Initialize while off cleared the loaded flag";

    initialize();
    m_table.SetAddNewTextSwitch(TRUE);
    m_table.SetAddNewTextSwitch(FALSE);
    m_table.SetCurrentAlias("MLQVT");
    m_table.GetDlgTexts("D1");
    EXPECT_EQ(m_table.GetCtlText("IDOK", "0", "OK", 60), "");
    EXPECT_EQ(m_table.GetMessageByID("1001", "File not found", 0), "");
}

TEST_F(MultLangTest, AnEleventhAliasIsNotLoaded)
{
    for (int i = 0; i < 10; ++i) {
        auto alias = "A" + std::to_string(i);
        writeTexts(alias, {{"D", "C", "0", "t" + std::to_string(i)}});
        writeMessages(alias, {});
        m_table.Initialize(alias.c_str(), "FRA", "1.0", 1, 0, "std");
    }
    writeTexts("ELEVENTH", {{"D", "C", "0", "eleventh"}});
    writeMessages("ELEVENTH", {});
    m_table.Initialize("ELEVENTH", "FRA", "1.0", 1, 0, "std");
    m_table.SetCurrentAlias("A9");
    m_table.GetDlgTexts("D");
    EXPECT_EQ(m_table.GetCtlText("C", "0", "default", 60), "t9");
    m_table.SetCurrentAlias("ELEVENTH");
    m_table.GetDlgTexts("D");
    EXPECT_EQ(m_table.GetCtlText("C", "0", "default", 60), "default");
}

TEST_F(MultLangTest, LocalesAndFontsFiles)
{
    ASSERT_TRUE(ruro::writeCacheFile(m_folder.file("loc.MLL"), ruro::kLocalesIdentification, "s",
        {{"fr", "FRA", "1036"}, {"de", "DEU", "1031"}}));
    EXPECT_EQ(m_table.GetLocales("loc", 1), "de DEU 1031");
    EXPECT_EQ(m_table.GetLocales("loc", 2), "");
    EXPECT_EQ(m_table.GetLocales("absent", 0), "");

    ASSERT_TRUE(ruro::writeCacheFile(m_folder.file("fonts.MLF"), ruro::kFontsIdentification, "s",
        {{"japanese", "a", "b", "MS Gothic"}}));
    EXPECT_EQ(m_table.GetFont("fonts", "JAPANESE", 0), "MS Gothic");
    EXPECT_EQ(m_table.GetFont("fonts", "korean", 0), "ARIAL");
    EXPECT_EQ(m_table.GetFont("absent", "japanese", 0), "ARIAL");
    ASSERT_TRUE(ruro::writeCacheFile(m_folder.file("bad.MLF"), "MULTLANG FONT 1.0 ", "s", {}));
    EXPECT_EQ(m_table.GetFont("bad", "japanese", 0), "");
}

// The writers take the rows nothing in the library fills; a host's derived table does.
class PendingTable : public CMultLang {
public:
    void addText(PendingRow row) { slot(0).pendingTexts.push_back(std::move(row)); }
    void addMessage(PendingRow row) { slot(0).pendingMessages.push_back(std::move(row)); }
    BOOL saveTexts(const char* base) { return SaveTextsToCache(base, "a source name longer than thirty bytes", 0, ""); }
    BOOL saveMessages(const char* base) { return SaveMessagesToCache(base, "src", 0, ""); }
    using CMultLang::StrCmpWC;
};

TEST_F(MultLangTest, CacheWritersImage)
{
    PendingTable table;
    table.SetCachePath(m_folder.path().string().c_str());
    EXPECT_FALSE(table.saveTexts("empty")) << "no rows: only identification and source";
    EXPECT_EQ(ruro::testing::readWholeFile(m_folder.file("empty.MLT")).size(), 19U + 31U);
    table.addText({u"D", u"C", u"0", u"T"});
    table.addMessage({u"7", u"", u"Msg", u""});
    ASSERT_TRUE(table.saveTexts("base"));
    ASSERT_TRUE(table.saveMessages("base"));
    std::string expectedTexts = std::string("MULTLANG TEXTS 1.0 ") + "a source name longer than thir" + std::string(1, '\0')
        + std::string("D\0C\0" "0\0T\0", 8);
    auto texts = ruro::testing::readWholeFile(m_folder.file("base.MLT"));
    EXPECT_EQ(std::string(texts.begin(), texts.end()), expectedTexts);
    auto messages = ruro::testing::readWholeFile(m_folder.file("base.MLM"));
    EXPECT_EQ(std::string(messages.begin(), messages.end()),
        std::string("MULTLANG MESSAGES 1.0 src") + std::string(28, '\0') + std::string("7\0Msg\0", 6));
}

TEST(MultLangCompare, NarrowAndWideTextsMatchOnlyBelow0x80)
{
    EXPECT_TRUE(PendingTable::StrCmpWC("abc", u"abc"));
    EXPECT_FALSE(PendingTable::StrCmpWC("abc", u"abcd"));
    EXPECT_FALSE(PendingTable::StrCmpWC("\xE9", u"\u00E9"));
}

} // namespace
