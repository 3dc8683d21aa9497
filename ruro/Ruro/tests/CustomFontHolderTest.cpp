// Fonts scaled to the reference rectangle and the screen's resolution, the character set of the
// user's language, indexes, and the proportional size of a text.

#include "ruro/Ruro/CCustomFontHolder.h"
#include "ruro/Ruro/tests/RuroTestSupport.h"

#include "platform/registry/RegistryHelpers.h"

#include <gtest/gtest.h>

namespace {

// The registry root moves to a scratch folder, so the language setting is missing at first and the
// user's own is untouched. The reference rectangle is twice 640 by 480 both ways.
class CustomFontHolderTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_previous = registry::rootFolder();
        registry::setRootFolder(m_folder.path() / "registry");
        m_fonts.SetReferenceRect(CRect(0, 0, 1280, 960));
    }
    void TearDown() override { registry::setRootFolder(m_previous); }

    // A font that is missing fails the check but still returns a zeroed LOGFONTW, so the caller
    // goes on.
    LOGFONTW logFont(int index)
    {
        LOGFONTW font{};
        EXPECT_NE(m_fonts.GetFont(index), nullptr);
        if (auto* f = m_fonts.GetFont(index))
            f->GetLogFont(&font);
        return font;
    }

    ruro::testing::ScratchFolder m_folder;
    std::filesystem::path m_previous;
    CCustomFontHolder m_fonts;
};

TEST_F(CustomFontHolderTest, FontsScaleFromA640By480ScreenAndTheJapaneseHeightShrinks)
{
    HDC display = ::CreateDCW(u"DISPLAY", nullptr, nullptr, nullptr);
    ASSERT_EQ(::GetDeviceCaps(display, LOGPIXELSY), 96) << "the figures below are at 96 pixels per inch";
    ::DeleteDC(display);
    // 20 * 960 / 480 gives the height 40, and 8 * 1280 / 640 the width 16.
    EXPECT_EQ(m_fonts.CreateFontA(20, 8, FW_NORMAL, "Arial", HKEY_CURRENT_USER), 0);
    EXPECT_EQ(logFont(0).lfHeight, 40);
    EXPECT_EQ(logFont(0).lfWidth, 16);
    EXPECT_EQ(logFont(0).lfCharSet, 0);
    EXPECT_EQ(registry::readString(HKEY_CURRENT_USER, "SOFTWARE\\Rera\\Qvt", "Language"), "00000409")
        << "a missing setting is written with English";

    registry::writeString(HKEY_CURRENT_USER, "SOFTWARE\\Rera\\Qvt", "Language", "00000411");
    // The language is read again for each font: the same 20 now gives 32, four fifths of 40.
    EXPECT_EQ(m_fonts.CreateFontA(20, 8, FW_BOLD, "Arial", HKEY_CURRENT_USER), 1);
    EXPECT_EQ(logFont(1).lfHeight, 32);
    EXPECT_EQ(logFont(1).lfCharSet, 128);
    EXPECT_EQ(m_fonts.GetFont(2), nullptr);
    EXPECT_EQ(m_fonts.GetFont(-1), nullptr);
    // After the flush, indexes start again at 0.
    m_fonts.FlushFont();
    EXPECT_EQ(m_fonts.GetFont(0), nullptr);
    EXPECT_EQ(m_fonts.CreateFontA(10, 0, FW_NORMAL, "Arial", HKEY_CURRENT_USER), 0);
}

// The short and the eight-digit form agree, a hexadecimal digit such as the f in 0000041f counts,
// and an empty string gives 0.
TEST(CustomFontCharSet, LanguagesAreReadAsHexadecimalBeforeTheLookup)
{
    const struct {
        const char* language;
        BYTE charSet;
    } cases[] = {{"00000415", 238}, {"405", 238}, {"0000041f", 162}, {"00000412", 129}, {"409", 0}, {"0000040c", 0},
        {"", 0}, {"00000404", 136}, {"00000419", 204}};
    for (const auto& c : cases)
        EXPECT_EQ(CCustomFontHolder::charSetOf(c.language), c.charSet) << c.language;
}

TEST(CustomFontProportional, ATextFillsItsBoxAndAnEmptyTextDividesByNothing)
{
    CCustomFontHolder fonts;
    CDC dc;
    // The CDC holds the handle until Detach gives it back at the end, so it is deleted once.
    dc.Attach(::CreateCompatibleDC(nullptr));
    auto size = fonts.GetProportionnalFontSize(&dc, CSize(200, 30), "Hello");
    EXPECT_GT(size.cx, 0);
    EXPECT_GT(size.cy, 0);
    auto empty = fonts.GetProportionnalFontSize(&dc, CSize(200, 30), "");
    EXPECT_EQ(empty.cx, 0);
    // The height comes from the box, not from the text, so it matches that of "Hello".
    EXPECT_EQ(empty.cy, size.cy);
    auto* font = fonts.GetProportionnalFont(size);
    ASSERT_NE(font, nullptr);
    fonts.ReleaseProportionnalFont(font);
    ::DeleteDC(dc.Detach());
}

} // namespace
