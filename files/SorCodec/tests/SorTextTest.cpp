#include "files/SorCodec/SorText.h"

#include <gtest/gtest.h>

namespace {

struct AnsiCase {
    std::u16string text;
    std::string bytes;
    const char* reason;
};

TEST(SorText, TextsTravelInTheWestern1252CodePage)
{
    const AnsiCase cases[] = {
        { u"Quai", "Quai", "ASCII is kept" },
        { u"Montr\u00E9al", "Montr\xE9" "al", "Latin-1 letters keep their byte" },
        { u"\u20AC5", "\x80" "5", "the euro sign has its Windows place" },
        { u"\u2019", "\x92", "typographic quotes come from the control range" },
        { u"\u0081", "\x81", "an unassigned byte keeps its own code point" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        EXPECT_EQ(toAnsiText(Bstr(std::u16string_view(c.text))), c.bytes);
        EXPECT_EQ(fromAnsiText(c.bytes).view(), c.text);
    }
}

TEST(SorText, CharactersOutsideTheCodePageBecomeQuestionMarks)
{
    EXPECT_EQ(toAnsiText(Bstr(u"\u03A9 \u4E2D")), "? ?");
    EXPECT_EQ(toAnsiText(nullptr), "");
}

TEST(SorText, LowByteFieldsKeepTheLowByteOfEachCharacter)
{
    EXPECT_EQ(toLowBytes(Bstr(u"\u0141S")), "AS");
    EXPECT_EQ(fromLowBytes("\xE9X").view(), u"\u00E9X");
}

} // namespace
