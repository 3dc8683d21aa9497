#include "print/qvtpr16/ReportFonts.h"

#include <gtest/gtest.h>

namespace qvtp {
namespace {

TEST(ReportFonts, TheLanguageChoosesTheCharacterSet)
{
    struct Case {
        const char* m_language;
        BYTE m_charset;
    };
    const Case cases[] = { { "415", 238 }, { "00000405", 238 }, { "411", 128 }, { "404", 136 }, { "419", 204 },
        { "41f", 162 }, { "41F", 162 }, { "412", 129 }, { "804", 0 }, { "409", 0 }, { "", 0 }, { "zz", 0 } };
    for (const auto& c : cases)
        EXPECT_EQ(CharsetForLanguage(c.m_language), c.m_charset) << c.m_language;
}

TEST(ReportFonts, TheLargeScriptsGetEightTenthsOfTheHeight)
{
    struct Case {
        const char* m_language;
        LONG m_height;
    };
    const Case cases[] = { { "412", 8 }, { "411", 8 }, { "804", 10 }, { "409", 10 } };
    for (const auto& c : cases) {
        auto font = CreateFontForLanguage(10, 0, 400, "ARIAL", c.m_language, 0, 0);
        LOGFONTW log {};
        ASSERT_TRUE(font->GetLogFont(&log)) << c.m_language;
        EXPECT_EQ(log.lfHeight, c.m_height) << c.m_language;
        EXPECT_EQ(log.lfCharSet, CharsetForLanguage(c.m_language)) << c.m_language;
    }
}

} // namespace
} // namespace qvtp
