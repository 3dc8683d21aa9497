/*
 * Checks how text is matched to fonts, measured, laid out and drawn. The font mapping is asked
 * directly, while the other tests use the device context of a small in-memory canvas, some only to
 * measure and some to look at the pixels drawn. Expected sizes come mostly from other measuring
 * calls on the same context, such as the line height or the extent of a word, so they hold
 * whichever font is installed.
 */
#include "Canvas.h"

#include "platform/gdi/GdiFont.h"

#include <filesystem>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

// One requested face and the family expected for it. The pitch matters for a name that is not
// known, where FIXED_PITCH leads to the monospaced family.
struct FaceCase {
    const char16_t* m_face;
    BYTE m_pitchAndFamily;
    const char* m_family;
};

TEST(Text, TheSoftwaresFacesMapToMetricCompatibleFonts)
{
    // Debian's fonts-wine carries a metric-compatible Tahoma; without it Liberation Sans stands in.
    const bool wineTahoma = std::filesystem::exists("/usr/share/wine/fonts/tahoma.ttf");
    // The lower-case tahoma shows that case does not matter in a face name, and the empty name
    // shows the family used when none is asked for.
    const FaceCase cases[] = {
        {u"Arial", 0, "Liberation Sans"},
        {u"tahoma", 0, wineTahoma ? "Tahoma" : "Liberation Sans"},
        {u"MS Sans Serif", 0, "Liberation Sans"},
        {u"Courier New", 0, "Liberation Mono"},
        {u"Times New Roman", 0, "Liberation Serif"},
        {u"Unheard Of", FIXED_PITCH, "Liberation Mono"},
        {u"", 0, "Liberation Sans"},
    };
    for (const auto& c : cases) {
        LOGFONTW font;
        std::char_traits<char16_t>::copy(font.lfFaceName, c.m_face, std::char_traits<char16_t>::length(c.m_face));
        font.lfPitchAndFamily = c.m_pitchAndFamily;
        EXPECT_EQ(GdiFont::familyFor(font).toStdString(), c.m_family);
    }
}

TEST(Text, MetricsFollowTheRequestedHeight)
{
    Canvas canvas(10, 10);
    auto font = CreateFontW(-20, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, u"Arial");
    auto old = SelectObject(canvas.dc(), font);
    TEXTMETRICW tm;
    ASSERT_TRUE(GetTextMetricsW(canvas.dc(), &tm));
    // Internal leading is the part of the cell above the em, so taking it off the height leaves
    // the 20 that was asked for.
    EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, 20) << "a negative height is the em";
    EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
    SIZE wide;
    SIZE narrow;
    GetTextExtentPoint32W(canvas.dc(), u"WWW", 3, &wide);
    GetTextExtentPoint32W(canvas.dc(), u"iii", 3, &narrow);
    EXPECT_GT(wide.cx, narrow.cx) << "proportional";
    EXPECT_EQ(wide.cy, tm.tmHeight);

    auto cell = CreateFontW(20, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, u"Arial");
    SelectObject(canvas.dc(), cell);
    GetTextMetricsW(canvas.dc(), &tm);
    // The em is worked back from the cell height, and rounding may move the result by a pixel.
    EXPECT_NEAR(tm.tmHeight, 20, 1) << "a positive height is the cell";
    SelectObject(canvas.dc(), old);
    DeleteObject(font);
    DeleteObject(cell);
}

// m_darkLeft and m_darkRight tell whether black is expected in the outer 40 columns of each side;
// both false means centred text.
struct DrawTextCase {
    const char* m_what;
    const char16_t* m_text;
    UINT m_format;
    bool m_darkLeft;
    bool m_darkRight;
};

// A 200 x 40 box; where the text lands tells the alignment.
TEST(Text, DrawTextAlignsInItsRectangle)
{
    const DrawTextCase cases[] = {
        {"left", u"ab", DT_LEFT | DT_SINGLELINE | DT_VCENTER, true, false},
        {"right", u"ab", DT_RIGHT | DT_SINGLELINE | DT_VCENTER, false, true},
        {"centre", u"ab", DT_CENTER | DT_SINGLELINE | DT_VCENTER, false, false},
    };
    for (const auto& c : cases) {
        Canvas canvas(200, 40);
        SetBkMode(canvas.dc(), TRANSPARENT);
        RECT box{0, 0, 200, 40};
        DrawTextW(canvas.dc(), c.m_text, -1, &box, c.m_format);
        // Looks for one fully black pixel in the columns from, up to but not including to. Greyed
        // edges of antialiased letters do not count.
        auto darkIn = [&](int from, int to) {
            for (int y = 0; y < 40; ++y) {
                for (int x = from; x < to; ++x) {
                    if (canvas.at(x, y) == kBlack)
                        return true;
                }
            }
            return false;
        };
        EXPECT_EQ(darkIn(0, 40), c.m_darkLeft) << c.m_what;
        EXPECT_EQ(darkIn(160, 200), c.m_darkRight) << c.m_what;
        // The middle strip must be dark exactly when neither side is, so text that was not drawn
        // at all fails the centred case.
        EXPECT_EQ(darkIn(90, 110), !c.m_darkLeft && !c.m_darkRight) << c.m_what;
    }
}

TEST(Text, DrawTextMeasuresBreaksAndShortens)
{
    Canvas canvas(10, 10);
    auto dc = canvas.dc();
    TEXTMETRICW tm;
    GetTextMetricsW(dc, &tm);

    // DT_CALCRECT draws nothing and writes the measured size into the rectangle, so a bottom of 0
    // and the tiny canvas do not matter.
    RECT one{0, 0, 1000, 0};
    EXPECT_EQ(DrawTextW(dc, u"Fibre", -1, &one, DT_CALCRECT | DT_SINGLELINE), tm.tmHeight);
    SIZE extent;
    GetTextExtentPoint32W(dc, u"Fibre", 5, &extent);
    EXPECT_EQ(one.right, extent.cx);

    RECT two{0, 0, 1000, 0};
    DrawTextW(dc, u"a\nb", -1, &two, DT_CALCRECT);
    EXPECT_EQ(two.bottom, 2 * tm.tmHeight) << "explicit line ends";

    SIZE word;
    GetTextExtentPoint32W(dc, u"splice", 6, &word);
    // Two pixels more than one word leave no room for a second, so three words need three lines.
    RECT narrow{0, 0, word.cx + 2, 0};
    DrawTextW(dc, u"splice splice splice", -1, &narrow, DT_CALCRECT | DT_WORDBREAK);
    EXPECT_EQ(narrow.bottom, 3 * tm.tmHeight) << "one word a line";

    RECT prefixed{0, 0, 1000, 0};
    RECT plain{0, 0, 1000, 0};
    DrawTextW(dc, u"&Save", -1, &prefixed, DT_CALCRECT | DT_SINGLELINE);
    DrawTextW(dc, u"Save", -1, &plain, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(prefixed.right, plain.right) << "the prefix character takes no room";

    RECT shortened{0, 0, word.cx, 0};
    DrawTextW(dc, u"splice splice", -1, &shortened, DT_CALCRECT | DT_SINGLELINE | DT_END_ELLIPSIS);
    // The box is one word wide and the text two, so it has to be cut; the cut text with its dots
    // may end up narrower than the box.
    EXPECT_LE(shortened.right, word.cx);
}

// The ink columns of one row band of the canvas, as runs [start, end).
std::vector<std::pair<int, int>> inkRuns(const Canvas& canvas, int width, int height)
{
    std::vector<std::pair<int, int>> runs;
    bool inRun = false;
    for (int x = 0; x < width; ++x) {
        bool ink = false;
        // The scan of a column stops at its first pixel that is not white.
        for (int y = 0; y < height && !ink; ++y)
            ink = canvas.at(x, y) != kWhite;
        if (ink && !inRun)
            runs.emplace_back(x, x);
        if (!ink && inRun)
            runs.back().second = x;
        inRun = ink;
    }
    // Ink that reaches the last column meets no blank one, so the run is closed at the width.
    if (inRun)
        runs.back().second = width;
    return runs;
}

// Small text without antialiasing: a repeated letter must repeat at one pitch. Fractional
// advances rounded glyph by glyph gave gaps of two widths ("summ ary").
TEST(Text, SmallAliasedTextKeepsAnEvenPitch)
{
    const int heights[] = {-11, -12, -13};
    for (int height : heights) {
        Canvas canvas(400, 30);
        auto font = CreateFontW(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, NONANTIALIASED_QUALITY, 0, u"MS Sans Serif");
        auto old = SelectObject(canvas.dc(), font);
        SIZE one;
        SIZE many;
        GetTextExtentPoint32W(canvas.dc(), u"m", 1, &one);
        GetTextExtentPoint32W(canvas.dc(), u"mmmmmmmmmmmm", 12, &many);
        // An advance of 9.4 pixels would measure 9 for one letter but 113 for twelve, not 12 x 9 =
        // 108.
        EXPECT_EQ(many.cx, 12 * one.cx) << "whole-pixel advances at height " << height;
        TextOutW(canvas.dc(), 2, 2, u"mmmmmmmmmmmm", 12);
        auto runs = inkRuns(canvas, 400, 30);
        // An m is one connected shape, so twelve letters make twelve runs as long as a blank
        // column parts them. The loop below pairs runs with letters and means nothing for another
        // count, hence ASSERT.
        ASSERT_EQ(runs.size(), 12u) << "height " << height;
        // Left edges are compared because their distance is the advance, whatever the letter's own
        // width. Advances of 9.4, each position rounded, would start at 0, 9, 19 and 28 and give
        // steps of 9, 10 and 9.
        for (std::size_t i = 1; i < runs.size(); ++i)
            EXPECT_EQ(runs[i].first - runs[i - 1].first, one.cx) << "letter " << i << " at height " << height;
        SelectObject(canvas.dc(), old);
        DeleteObject(font);
    }
}

} // namespace
