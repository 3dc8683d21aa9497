/*
 * Checks the conversion between UTF-16 text and code page bytes both ways, and the exact form that
 * gives no value when a character would be lost.
 */
#include "platform/com/AnsiCodePage.h"

#include <gtest/gtest.h>

namespace {

TEST(AnsiCodePage, CharactersOfTheCodePageCrossBothWaysAndOthersBecomeQuestionMarks)
{
    const struct {
        const char* name;
        std::u16string text;
        std::string bytes;
        std::u16string back;
    } cases[] = {
        {"plain", u"OTDR 7400", "OTDR 7400", u"OTDR 7400"},
        {"Latin-1", u"Caf\u00e9 \u00b5", "Caf\xe9 \xb5", u"Caf\u00e9 \u00b5"},
        {"the euro and the dash of 0x80 to 0x9F", u"\u20ac\u2013\u2122", "\x80\x96\x99", u"\u20ac\u2013\u2122"},
        {"an unassigned byte keeps its code point", u"\u0081", "\x81", u"\u0081"},
        {"outside the code page", u"\u03a9\u4e2d", "??", u"??"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(toAnsiCodePage(c.text), c.bytes) << c.name;
        EXPECT_EQ(fromAnsiCodePage(c.bytes), c.back) << c.name;
    }
}

TEST(AnsiCodePage, AnExactFormOnlyForATextTheCodePageHoldsWhole)
{
    EXPECT_EQ(toAnsiCodePageExact(u"Caf\u00e9 \u20ac\u0081"), std::optional<std::string>("Caf\xe9 \x80\x81"));
    // Empty text is a success with an empty string, not a missing value.
    EXPECT_EQ(toAnsiCodePageExact(u""), std::optional<std::string>(""));
    EXPECT_EQ(toAnsiCodePageExact(u"Caf\u00e9 \u03a9"), std::nullopt);
}

} // namespace
