/*
 * Checks the three naming rules on plain texts, with no control or window. Two of the tests run
 * tables in which each row gives a text, a setting and the expected outcome, and the third goes
 * through single characters with full paths allowed and not. A new rule is best covered by a new
 * row.
 */
#include "controls/XPathField/FileNameRules.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace xpathfield;

// Cuts each unit down to a char, which is enough for the ASCII texts shown in failure messages.
std::string narrow(std::u16string_view text) { return std::string(text.begin(), text.end()); }

TEST(FileNameRules, LeavingTheBoxAddsTheDefaultExtensionUnlessTheNameHasIt)
{
    struct Case {
        const char16_t* text;
        const char16_t* extension;
        const char16_t* after; // null: the text stays
    };
    // Null and an empty text differ here: null expects no replacement, an empty text expects the
    // box to be cleared. In "data.qmx\run" the dot belongs to the folder, so the name still gets
    // its extension.
    const Case cases[] = {
        {u"report", u"QMX", u"report.QMX"},
        {u"report.qmx", u"QMX", nullptr},
        {u"a.qmx", u"QMX", nullptr},
        {u"x.txt", u"QMX", u"x.txt.QMX"},
        {u"C:\\data\\run", u"QMX", u"C:\\data\\run.QMX"},
        {u"C:\\data\\", u"QMX", u""},
        {u".qmx", u"QMX", u""},
        {u"", u"QMX", nullptr},
        // The extension is compared whole, whatever its length and case.
        {u"trace.sorx", u"SORX", nullptr},
        {u"trace.SoRx", u"sorx", nullptr},
        {u"trace.sor", u"SORX", u"trace.sor.SORX"},
        {u"trace.xsorx", u"SORX", u"trace.xsorx.SORX"},
        {u"ab.c", u"C", nullptr},
        {u"data.qmx\\run", u"QMX", u"data.qmx\\run.QMX"},
        // An empty default extension adds a lone dot once; the name then has it.
        {u"report", u"", u"report."},
        {u"report.", u"", nullptr},
    };
    for (const auto& c : cases) {
        const auto after = CompletedFileName(c.text, c.extension);
        if (!c.after)
            EXPECT_FALSE(after.has_value()) << narrow(c.text) << " with " << narrow(c.extension);
        else
            EXPECT_EQ(after.value_or(u"(unchanged)"), c.after) << narrow(c.text) << " with " << narrow(c.extension);
    }
}

TEST(FileNameRules, TypedCharactersThatNoNameHoldsAreRefused)
{
    for (char16_t c : std::u16string(u"?&*/><\"|"))
        EXPECT_FALSE(AcceptsCharacter(c, true)) << char(c);
    for (char16_t c : std::u16string(u"\\:")) {
        EXPECT_TRUE(AcceptsCharacter(c, true)) << char(c) << " with full paths";
        EXPECT_FALSE(AcceptsCharacter(c, false)) << char(c) << " without";
    }
    // Backspace and Enter arrive as characters too, so the filter has to let them through.
    for (char16_t c : std::u16string(u"a.Z9 -_\b\r"))
        EXPECT_TRUE(AcceptsCharacter(c, false)) << int(c);
}

TEST(FileNameRules, AHostChecksANameBeforeUsingIt)
{
    struct Case {
        const char16_t* text;
        bool allowFullPath;
        bool valid;
    };
    // The same "data\run" passes or fails by the setting alone. The tab fails because its code, 9,
    // is below 32.
    const Case cases[] = {
        {u"C:\\data\\run", true, true},
        {u"data\\run", true, true},
        {u"\\data\\run", true, false},
        {u"C:\\a:b", true, false},
        {u"a|b", true, false},
        {u"data\\run", false, false},
        {u"C:run", false, false},
        {u"run", false, true},
        {u"", false, true},
        {u"run\tnow", true, false},
        {u"a&b", true, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsValidFileName(c.text, c.allowFullPath), c.valid)
            << narrow(c.text) << (c.allowFullPath ? " with full paths" : " without");
}

} // namespace
