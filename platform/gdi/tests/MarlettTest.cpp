/*
 * Checks that text in the Marlett face comes out as symbols while other faces keep their
 * characters. Most tests draw on a FaceCanvas, gather the non-white pixels into an Ink, and judge
 * the symbol by its extent, its pixel count or the way its mass leans, so no reference pictures
 * are needed. Since inkOf reads the whole canvas, each drawing to be measured gets a fresh one.
 * One test asks GdiFont directly which text it shows.
 */
#include "Canvas.h"

#include "platform/gdi/GdiFont.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

namespace {

constexpr int kMarlettCanvas = 48;
// Half the canvas, so that a symbol aligned to a corner can lie wholly in one half on each axis.
constexpr int kMarlettEm = 24;
constexpr COLORREF kMarlettInk = RGB(200, 0, 0);

enum class Pointing { Up, Down, Left, Right, Neither };

// The extent of the drawn pixels and which way their mass leans: a triangle is heavy at its base,
// so it points away from where its pixels gather.
struct Ink {
    // The extent starts inside out, so the first pixel found sets all four edges. While m_count is
    // 0 the width and height are negative and mean nothing.
    int m_left = kMarlettCanvas;
    int m_top = kMarlettCanvas;
    int m_right = -1;
    int m_bottom = -1;
    int m_count = 0;
    // Pixels that are neither white nor exactly the ink colour, which would include blended edges.
    int m_foreign = 0;
    double m_sumX = 0;
    double m_sumY = 0;

    int width() const { return m_right - m_left + 1; }
    int height() const { return m_bottom - m_top + 1; }

    // Compares the centre of mass with the middle of the extent, as a share of its size. A solid
    // up triangle 12 pixels high has its centre about 2 pixels below the middle, so dy is about
    // 0.17, well over kLean. Device y grows downwards, hence positive dy means a base at the
    // bottom. Needs at least one pixel, as it divides by m_count; the tests assert that first.
    Pointing pointing() const
    {
        auto dx = (m_sumX / m_count - (m_left + m_right) / 2.0) / width();
        auto dy = (m_sumY / m_count - (m_top + m_bottom) / 2.0) / height();
        constexpr double kLean = 0.05;
        if (std::abs(dx) < kLean && dy > kLean)
            return Pointing::Up;
        if (std::abs(dx) < kLean && dy < -kLean)
            return Pointing::Down;
        if (std::abs(dy) < kLean && dx > kLean)
            return Pointing::Left;
        if (std::abs(dy) < kLean && dx < -kLean)
            return Pointing::Right;
        // Shapes that are balanced, or that lean on both axes at once, point nowhere.
        return Pointing::Neither;
    }
};

// Expects a canvas of at least kMarlettCanvas pixels each way, because at() does not check its
// coordinates.
Ink inkOf(const Canvas& canvas)
{
    Ink ink;
    for (int y = 0; y < kMarlettCanvas; ++y) {
        for (int x = 0; x < kMarlettCanvas; ++x) {
            auto pixel = canvas.at(x, y);
            if (pixel == kWhite)
                continue;
            if (pixel != kMarlettInk)
                ++ink.m_foreign;
            ink.m_left = std::min(ink.m_left, x);
            ink.m_top = std::min(ink.m_top, y);
            ink.m_right = std::max(ink.m_right, x);
            ink.m_bottom = std::max(ink.m_bottom, y);
            ink.m_sumX += x;
            ink.m_sumY += y;
            ++ink.m_count;
        }
    }
    return ink;
}

// A canvas with a font of the given face selected, drawing in the ink colour without background.
class FaceCanvas : public Canvas {
public:
    explicit FaceCanvas(const char16_t* face) : Canvas(kMarlettCanvas, kMarlettCanvas)
    {
        // The symbol charset is requested for every face, Arial included, so the tests of other
        // faces also show that the charset alone does not bring symbols.
        m_font = CreateFontW(-kMarlettEm, 0, 0, 0, FW_NORMAL, 0, 0, 0, 2 /* symbol charset */, 0, 0, 0, 0, face);
        m_old = SelectObject(dc(), m_font);
        SetTextColor(dc(), kMarlettInk);
        SetBkMode(dc(), TRANSPARENT);
    }
    ~FaceCanvas()
    {
        // This runs before the base destructor deletes the DC. The m_old here is the previous
        // font; the base keeps the previous bitmap in a private member of the same name.
        SelectObject(dc(), m_old);
        DeleteObject(m_font);
    }
    FaceCanvas(const FaceCanvas&) = delete;
    FaceCanvas& operator=(const FaceCanvas&) = delete;

    Ink drawCentred(const std::u16string& text)
    {
        RECT all{0, 0, kMarlettCanvas, kMarlettCanvas};
        // DT_VCENTER works only together with DT_SINGLELINE.
        DrawTextW(dc(), text.c_str(), static_cast<int>(text.size()), &all, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        return inkOf(*this);
    }

private:
    HFONT m_font = nullptr;
    HGDIOBJ m_old = nullptr;
};

struct ArrowCase {
    const char* m_name;
    char16_t m_character;
    Pointing m_pointing;
};

TEST(Marlett, ArrowCharactersDrawTrianglesPointingTheirWay)
{
    const ArrowCase cases[] = {
        {"left", u'3', Pointing::Left},         {"right", u'4', Pointing::Right},
        {"up", u'5', Pointing::Up},             {"down", u'6', Pointing::Down},
        {"small left", u'7', Pointing::Left},   {"small right", u'8', Pointing::Right},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.m_name);
        FaceCanvas canvas(u"Marlett");
        auto ink = canvas.drawCentred(std::u16string(1, c.m_character));
        ASSERT_GT(ink.m_count, 0);
        EXPECT_EQ(ink.m_foreign, 0) << "drawn in the text colour only";
        EXPECT_TRUE(ink.pointing() == c.m_pointing);
        // With an em of 24 the arrow must be 6 to 24 pixels high.
        EXPECT_GE(ink.height(), kMarlettEm / 4) << "sized from the font height";
        EXPECT_LE(ink.height(), kMarlettEm);
    }
}

struct MarkCase {
    const char* m_name;
    char16_t m_character;
    char16_t m_symbol;
};

// Each mark is drawn twice in the same face, once by its letter or digit and once by the symbol's
// own code. The same pixel count, left and top edge stand for the same glyph in the same place.
TEST(Marlett, MarksDrawTheirSymbolsNotTheirLetters)
{
    const MarkCase cases[] = {
        {"check", u'a', u'\u2714'},    {"cross", u'r', u'\u2715'},   {"minimize", u'0', u'\u2581'},
        {"maximize", u'1', u'\u25A1'}, {"restore", u'2', u'\u2750'}, {"bullet", u'h', u'\u25CF'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.m_name);
        FaceCanvas mark(u"Marlett");
        FaceCanvas symbol(u"Marlett");
        auto drawn = mark.drawCentred(std::u16string(1, c.m_character));
        auto expected = symbol.drawCentred(std::u16string(1, c.m_symbol));
        ASSERT_GT(expected.m_count, 0);
        EXPECT_EQ(drawn.m_foreign, 0) << "drawn in the text colour only";
        EXPECT_EQ(drawn.m_count, expected.m_count);
        EXPECT_EQ(drawn.m_left, expected.m_left);
        EXPECT_EQ(drawn.m_top, expected.m_top);
    }
}

TEST(Marlett, MeasuredWidthIsTheSymbolsWidth)
{
    FaceCanvas canvas(u"Marlett");
    auto ink = canvas.drawCentred(u"5");
    SIZE size;
    ASSERT_TRUE(GetTextExtentPoint32W(canvas.dc(), u"5", 1, &size));
    // The advance may exceed the drawn width by side bearings, but by no more than 6 pixels.
    EXPECT_GE(size.cx, ink.width());
    EXPECT_LE(size.cx, ink.width() + kMarlettEm / 4);

    SIZE arrow;
    GetTextExtentPoint32W(canvas.dc(), u"\u25B2", 1, &arrow);
    EXPECT_EQ(size.cx, arrow.cx) << "the up arrow's advance, not the digit's";
}

// m_right and m_bottom tell whether the ink must start in the right and the lower half of the
// canvas.
struct PlacementCase {
    const char* m_name;
    UINT m_format;
    bool m_right;
    bool m_bottom;
};

TEST(Marlett, SymbolsFollowDrawTextsAlignment)
{
    const PlacementCase cases[] = {
        {"top left", DT_LEFT | DT_TOP | DT_SINGLELINE, false, false},
        {"bottom right", DT_RIGHT | DT_BOTTOM | DT_SINGLELINE, true, true},
        {"top right", DT_RIGHT | DT_TOP | DT_SINGLELINE, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.m_name);
        FaceCanvas canvas(u"Marlett");
        RECT all{0, 0, kMarlettCanvas, kMarlettCanvas};
        DrawTextW(canvas.dc(), u"6", 1, &all, c.m_format);
        auto ink = inkOf(canvas);
        ASSERT_GT(ink.m_count, 0);
        auto half = kMarlettCanvas / 2;
        EXPECT_EQ(ink.m_left >= half, c.m_right);
        EXPECT_EQ(ink.m_top >= half, c.m_bottom);
    }
}

TEST(Marlett, TextOutRightAlignedEndsAtItsReferencePoint)
{
    FaceCanvas canvas(u"Marlett");
    SetTextAlign(canvas.dc(), TA_RIGHT | TA_TOP);
    TextOutW(canvas.dc(), 30, 4, u"4", 1);
    auto ink = inkOf(canvas);
    ASSERT_GT(ink.m_count, 0);
    // With TA_RIGHT the cell ends at x 30, so the last inked column is 29 at most; the lower bound
    // of 24 allows for a side bearing.
    EXPECT_LT(ink.m_right, 30);
    EXPECT_GT(ink.m_right, 30 - kMarlettEm / 4);
    EXPECT_TRUE(ink.pointing() == Pointing::Right);
}

struct FaceTextCase {
    const char16_t* m_face;
    const char16_t* m_text;
    const char16_t* m_shown;
};

TEST(Marlett, OnlyTheSymbolFaceTranslatesItsText)
{
    // The face name matches in either case but only as a whole, and characters without a symbol,
    // such as the space, stay as they are.
    const FaceTextCase cases[] = {
        {u"Marlett", u"3456", u"\u25C0\u25B6\u25B2\u25BC"},
        {u"marlett", u"5", u"\u25B2"},
        {u"Marlett", u"a r", u"\u2714 \u2715"},
        {u"Arial", u"3456ar", u"3456ar"},
        {u"Courier New", u"5", u"5"},
        {u"Marlettish", u"5", u"5"},
    };
    for (const auto& c : cases) {
        LOGFONTW log{};
        // The copy brings no terminator; the zeroed LOGFONTW supplies it, as long as the name is
        // shorter than lfFaceName.
        std::char_traits<char16_t>::copy(log.lfFaceName, c.m_face, std::char_traits<char16_t>::length(c.m_face));
        GdiFont font(log);
        EXPECT_EQ(font.shown(QString::fromUtf16(c.m_text)), QString::fromUtf16(c.m_shown))
            << QString::fromUtf16(c.m_face).toStdString();
    }
}

TEST(Marlett, OtherFacesDrawDigitsUnchanged)
{
    // The test expects Arial to be drawn with the glyphs of Liberation Sans, so the two fives must
    // match in count and position.
    FaceCanvas arial(u"Arial");
    FaceCanvas liberation(u"Liberation Sans");
    auto viaName = arial.drawCentred(u"5");
    auto direct = liberation.drawCentred(u"5");
    EXPECT_EQ(viaName.m_count, direct.m_count);
    EXPECT_EQ(viaName.m_left, direct.m_left);
    EXPECT_EQ(viaName.m_top, direct.m_top);
    FaceCanvas marlett(u"Marlett");
    auto arrow = marlett.drawCentred(u"5");
    EXPECT_FALSE(arrow.m_count == direct.m_count && arrow.m_top == direct.m_top) << "the arrow is not the digit";
}

} // namespace
