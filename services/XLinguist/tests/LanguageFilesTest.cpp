// The two text files: how lines are read and cut into fields, what a language file settles, and
// which dictionary rows are kept.

#include "XLinguistTestSupport.h"

#include "platform/com/ComError.h"
#include "platform/com/ComObject.h"
#include "services/XLinguist/CLanguages.h"
#include "services/XLinguist/LanguageFiles.h"
#include "services/XLinguist/TextFileReader.h"
#include "services/XLinguist/XLinguistModule.h"

#include <vector>

namespace xlinguist_test {
namespace {

struct SplitCase {
    std::u16string line;
    std::vector<std::u16string> fields;
    const char* why;
};

// A line without a trailing tab has one field more than it has tabs; with one, the two numbers are
// equal. That is why seven tabs alone make seven fields and not eight.
TEST(SplitFields, EachTabEndsAFieldAndATrailingTabAddsNone)
{
    const SplitCase cases[] = {
        {u"a", {u"a"}, "no tab: one field"},
        {u"a\tb", {u"a", u"b"}, "two fields"},
        {u"a\t\tb", {u"a", u"", u"b"}, "two tabs give an empty field"},
        {u"a\t", {u"a"}, "a tab at the end adds no field"},
        {u"\ta", {u"", u"a"}, "a tab at the start gives an empty first field"},
        {u" a \t b ", {u" a ", u" b "}, "spaces belong to the field"},
        {u"\t\t\t\t\t\t\t", {u"", u"", u"", u"", u"", u"", u""}, "seven tabs: seven empty fields"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitFields(c.line), c.fields) << c.why;
}

TEST(TextFiles, LinesEndAtAnyTerminatorAndTheEncodingIsRecognised)
{
    struct Case {
        std::string bytes;
        std::vector<std::u16string> lines;
        const char* why;
    };
    // Some literals are split because a hex escape takes in every hex digit after it: the "a" of
    // "ais" would otherwise join the byte before it. The UTF-16 text holds zero bytes, so its
    // length of 8 is given: two for the mark and two for each of three characters. In the code
    // page cases byte 80 becomes U+20AC, as in Windows-1252.
    const Case cases[] = {
        {"a\r\nb\nc\rd", {u"a", u"b", u"c", u"d"}, "CR LF, LF and a lone CR; no terminator at the end"},
        {"a\n\nb\n", {u"a", u"", u"b"}, "an empty line stays, the last terminator ends the file"},
        {"\xEF\xBB\xBF"
         "Fran\xC3\xA7"
         "ais",
            {u"Français"}, "UTF-8 with its mark"},
        {"Fran\xC3\xA7"
         "ais",
            {u"Français"}, "UTF-8 without a mark"},
        {"Fran\xE7"
         "ais",
            {u"Français"}, "not UTF-8: the 8-bit code page"},
        {"\xC0\xAF", {u"\u00C0\u00AF"}, "an overlong form is not UTF-8: the code page"},
        {"\xED\xA0\x80", {u"\u00ED\u00A0\u20AC"}, "nor is a surrogate"},
        {"\xEF\xBB\xBF"
         "a\xC0\xAF",
            {u"a\uFFFD\uFFFD"}, "ill-formed after a UTF-8 mark: replaced"},
        {"\xEF\xBB\xBF"
         "a\xF4\x90\x80\x80",
            {u"a\uFFFD\uFFFD\uFFFD\uFFFD"}, "past U+10FFFF after a mark"},
        {std::string("\xFF\xFE"
                     "a\0\n\0\x14\x04",
             8),
            {u"a", u"\u0414"}, "UTF-16 with its mark"},
    };
    TestFolder folder;
    // The cases share one file name, so each must be read before the next is written.
    for (const auto& c : cases)
        EXPECT_EQ(readTextLines(folder.write("text.txt", c.bytes)), c.lines) << c.why;
}

TEST(TextFiles, OnlyAFileThatOpensExists)
{
    TestFolder folder;
    EXPECT_TRUE(FileExists(folder.write("there.txt", "")));
    EXPECT_FALSE(FileExists(folder.path("missing.txt")));
    EXPECT_FALSE(FileExists(u"")) << "an empty name";
    // This one does open for reading and is turned down only because it is not a regular file.
    EXPECT_FALSE(FileExists(folder.path(""))) << "a folder";
    try {
        readTextLines(folder.path("missing.txt"));
        ADD_FAILURE() << "a missing file was read";
    } catch (const ComError& error) {
        EXPECT_EQ(error.code(), HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND));
    }
}

// The framework builds a new fixture for each test, so collections are not shared between tests,
// but repeated loads within one test fill the same collection.
class LanguageFile : public ::testing::Test {
protected:
    LanguageLines load(const std::string& text, LONG languageId)
    {
        return LoadLanguageFile(*m_languages, languageId, m_folder.write("languages.txt", text));
    }
    LONG count()
    {
        // Starts at -1, which no expected count equals, so a get_Count that fails without writing
        // shows up.
        LONG n = -1;
        m_languages->get_Count(&n);
        return n;
    }

    TestFolder m_folder;
    ComPtr<ComObject<CLanguages>> m_languages = ComObject<CLanguages>::make();
};

// French on position 2 means that its translations stand in dictionary field 4, and the native
// line on position 0 puts the source term in field 0.
TEST_F(LanguageFile, SettlesTheNativeTheChosenAndTheEnglishLines)
{
    const auto found = load(standardLanguageFile(), 1036);
    EXPECT_EQ(found.nativeLine, 0);
    EXPECT_EQ(found.languageLine, 2);
    EXPECT_EQ(found.englishLine, 1);
    EXPECT_EQ(found.lineCount, 7);
    EXPECT_EQ(count(), 6) << "the native line is not a language";
}

// Without the blank lines the positions are French 0, NATIVE 1, Native 2, English 3 and french 4.
// Counting the blanks would move each of them and pick the wrong dictionary column.
TEST_F(LanguageFile, BlankLinesTakeNoPositionAndTheLastMatchingLineCounts)
{
    const auto found = load(lines({"", languageLine("French"), "", languageLine("NATIVE"), languageLine("Native"),
                                    languageLine("English"), languageLine("french", "second")}),
        1036);
    EXPECT_EQ(found.nativeLine, 2) << "the native marker in any case; the last one counts";
    EXPECT_EQ(found.languageLine, 4) << "the last French line";
    EXPECT_EQ(found.englishLine, 3);
    EXPECT_EQ(found.lineCount, 5);
    EXPECT_EQ(count(), 2) << "French and french are one entry";
}

// The English line on position 0 is passed over and the one on position 2 is taken. No line is
// French, so the language line keeps its -1.
TEST_F(LanguageFile, AnEnglishLineFirstIsNoEnglishLine)
{
    const auto found = load(lines({languageLine("English"), languageLine("native"), languageLine("English")}), 1036);
    EXPECT_EQ(found.englishLine, 2) << "position 0 stands for none";
    EXPECT_EQ(found.languageLine, -1);
}

// The line of seven tabs has seven empty fields, just enough. Its empty name gives identifier 0,
// which is the identifier asked for, so position 0 is found.
TEST_F(LanguageFile, SevenFieldsAreALanguageAndSixAreAnError)
{
    const auto found = load(lines({"\t\t\t\t\t\t\t", languageLine("native")}), 0);
    EXPECT_EQ(found.languageLine, 0) << "an empty name is a language with identifier 0";
    EXPECT_EQ(count(), 1);

    const struct {
        std::string line;
        const char* why;
    } refused[] = {
        {"a\tb\tc\td\te\tf", "six fields"},
        {"a\tb\tc\td\te\tf\t", "six fields and a trailing tab"},
    };
    // Both rounds use the same collection. The count is 1 each time because a load empties it
    // first, adds French, and stops at the bad line before reaching German.
    for (const auto& c : refused) {
        try {
            load(lines({languageLine("French"), c.line, languageLine("German")}), 1036);
            ADD_FAILURE() << c.why << " were accepted";
        } catch (const ComError& error) {
            EXPECT_EQ(error.code(), E_INVALID_LANGUAGE_FILE) << c.why;
            EXPECT_EQ(count(), 1) << "the lines before the bad one stay";
        }
    }
}

class DictionaryFile : public ::testing::Test {
protected:
    // By default the term is in field 0 and the translation in field 2 + 2 = 4, which is the fifth
    // argument of the rows built in these tests.
    Dictionary load(const std::string& text, LONG nativeLine = 0, LONG languageLine = 2)
    {
        return LoadDictionary(nativeLine, languageLine, m_folder.write("dictionary.txt", text));
    }

    TestFolder m_folder;
};

// The language line stays 2 although blank lines stand between the rows: it selects a column, not
// a row.
TEST_F(DictionaryFile, KeepsTheChosenColumnUnderTermAndContexts)
{
    const auto dictionary = load(lines({"", row("Open", "Main", "Button", "Open", "Ouvrir"), "", "",
                                        row("Close", "", "", "Close", "Fermer")}));
    const Dictionary expected{
        {composeKey(u"Open", u"Main", u"Button"), u"Ouvrir"},
        {composeKey(u"Close", u"", u""), u"Fermer"},
    };
    EXPECT_EQ(dictionary, expected) << "blank lines are no rows and shift nothing";
}

TEST_F(DictionaryFile, SkipsRowsWithoutATranslationAndLetTheLastRowWin)
{
    // Empty has only four fields, as its last tab adds none, and so does Short; Bare has one.
    // Blank does have a field 4, but it is empty, and the German text in field 5 does not stand in
    // for it.
    const auto dictionary = load(lines({"Empty\t\t\tEmpty\t", "Short\t\t\tShort", "Blank\t\t\tBlank\t\tLeer", row("Same", "", "", "Same", "first"),
        row("Same", "", "", "Same", "second"), row("same", "", "", "same", "lower"), "Bare"}));
    const Dictionary expected{
        {composeKey(u"Same", u"", u""), u"second"},
        {composeKey(u"same", u"", u""), u"lower"},
    };
    EXPECT_EQ(dictionary, expected);
}

// Field 1 is read twice, as the term and as the form context, and field 2 is the component. The
// key is therefore Close, tab, Close, tab, Button, and the translation is again field 4.
TEST_F(DictionaryFile, TheTermComesFromTheNativeLinesField)
{
    // The native line second: the term is field 1, which is also the form context.
    const auto dictionary = load(lines({"x\tClose\tButton\ty\tFermer"}), 1, 2);
    const Dictionary expected{{composeKey(u"Close", u"Close", u"Button"), u"Fermer"}};
    EXPECT_EQ(dictionary, expected);
}

} // namespace
} // namespace xlinguist_test
