// The text and arc operations a report printer passes straight to its device: ExtTextOut's
// options, tabbed text, gray strings, arcs with their direction, ArcTo and AngleArc, the
// visibility tests, and what the recording printer writes down for them.

#include "Canvas.h"

#include "platform/gdi/PrintSpooler.h"
#include "platform/gdi/PrinterApi.h"
#include "platform/gdi/RecordingPrinter.h"

#include <gtest/gtest.h>

#include <QColor>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace {

// True as soon as one pixel differs from the background, whatever its colour. The right and bottom
// edges are not looked at, and the area must lie inside the canvas.
bool inkIn(const Canvas& canvas, RECT area, COLORREF background = kWhite)
{
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            if (canvas.at(x, y) != background)
                return true;
        }
    }
    return false;
}

// Gives each test a fresh 200 x 60 canvas with a 20-pixel Arial selected. TearDown takes the font
// out again while m_canvas, a member, still has its DC.
class Output : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_font = CreateFontW(-20, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, u"Arial");
        m_old = SelectObject(m_canvas.dc(), m_font);
        // Text then paints no background of its own, so a filled area comes from the operation
        // under test.
        SetBkMode(m_canvas.dc(), TRANSPARENT);
    }
    void TearDown() override
    {
        SelectObject(m_canvas.dc(), m_old);
        DeleteObject(m_font);
    }
    // Measures in the font now selected in the canvas. The length is passed along, so the view
    // needs no terminator.
    LONG textWidth(std::u16string_view text)
    {
        SIZE size{};
        GetTextExtentPoint32W(m_canvas.dc(), text.data(), static_cast<int>(text.size()), &size);
        return size.cx;
    }

    Canvas m_canvas{200, 60};
    HFONT m_font = nullptr;
    HGDIOBJ m_old = nullptr;
};

struct ExtTextCase {
    const char* m_why;
    UINT m_options;
    bool m_inkRightOfRect;
    bool m_rectFilled;
};

class ExtText : public Output, public ::testing::WithParamInterface<ExtTextCase> { };

TEST_P(ExtText, TheOpaqueAndClippedOptionsEachDoTheirOwnPart)
{
    const auto& c = GetParam();
    auto dc = m_canvas.dc();
    SetBkColor(dc, kRed);
    // Six W's in this font run far past x 30, so without clipping there is ink to the right of the
    // box.
    RECT box{0, 0, 30, 40};
    ExtTextOutW(dc, 2, 5, c.m_options, &box, u"WWWWWW", 6, nullptr);
    EXPECT_EQ(inkIn(m_canvas, {30, 0, 200, 60}), c.m_inkRightOfRect) << c.m_why;
    // The box's last pixel lies below the line of text, so only the fill can make it red.
    EXPECT_EQ(m_canvas.at(29, 39) == kRed, c.m_rectFilled) << c.m_why;
}

INSTANTIATE_TEST_SUITE_P(Cases, ExtText,
                         ::testing::Values(ExtTextCase{"no option: the rectangle is not used", 0, true, false},
                                           ExtTextCase{"opaque only: filled, not clipped", ETO_OPAQUE, true, true},
                                           ExtTextCase{"clipped only: kept inside, not filled", ETO_CLIPPED, false, false},
                                           ExtTextCase{"both", ETO_OPAQUE | ETO_CLIPPED, false, true}));

TEST_F(Output, ExtTextOutPlacesEachCharacterByItsAdvance)
{
    const INT advances[] = {100, 10};
    ExtTextOutW(m_canvas.dc(), 0, 5, 0, nullptr, u"II", 2, advances);
    EXPECT_TRUE(inkIn(m_canvas, {0, 0, 20, 60})) << "the first I at 0";
    EXPECT_FALSE(inkIn(m_canvas, {20, 0, 100, 60})) << "nothing between";
    EXPECT_TRUE(inkIn(m_canvas, {100, 0, 120, 60})) << "the second I a hundred units on";
}

struct TabCase {
    const char* m_why;
    std::u16string m_text;
    std::vector<INT> m_stops;
    // Where the last segment starts, from the widths of the segments before it.
    int (*m_lastStart)(const std::vector<LONG>& widths, int averageChar);
};

// GoogleTest finds this overload by the parameter's type and names a failing case by its reason
// instead of dumping its bytes.
void PrintTo(const TabCase& c, std::ostream* out)
{
    *out << c.m_why;
}

void PrintTo(const ExtTextCase& c, std::ostream* out)
{
    *out << c.m_why;
}

class Tabs : public Output, public ::testing::WithParamInterface<TabCase> { };

TEST_P(Tabs, SegmentsStartAtTheNextStopAndTheResultPacksWidthAndHeight)
{
    const auto& c = GetParam();
    auto dc = m_canvas.dc();
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    std::vector<LONG> widths;
    std::size_t start = 0;
    // Cuts the text at its tabs and measures each piece; n tabs give n + 1 widths, so
    // widths.back() is the piece after the last tab. It can be empty but is always there.
    while (true) {
        auto end = c.m_text.find(u'\t', start);
        widths.push_back(textWidth(std::u16string_view(c.m_text).substr(start, end == std::u16string::npos ? std::u16string::npos : end - start)));
        if (end == std::u16string::npos)
            break;
        start = end + 1;
    }
    // The whole extent is the start of the last segment plus its own width, as nothing follows it.
    auto expectedWidth = c.m_lastStart(widths, metrics.tmAveCharWidth) + widths.back();
    // Without stops both calls get a null pointer and a count of 0, which asks for the default
    // spacing.
    auto stops = c.m_stops.empty() ? nullptr : c.m_stops.data();
    auto count = static_cast<int>(c.m_stops.size());
    auto extent = GetTabbedTextExtentW(dc, c.m_text.c_str(), static_cast<int>(c.m_text.size()), count, stops);
    EXPECT_EQ(LOWORD(extent), expectedWidth) << c.m_why;
    EXPECT_EQ(HIWORD(extent), metrics.tmHeight);
    // Drawing from x 0 with a tab origin of 0 makes its stops the same as those used for
    // measuring.
    auto drawn = TabbedTextOutW(dc, 0, 5, c.m_text.c_str(), static_cast<int>(c.m_text.size()), count, stops, 0);
    EXPECT_EQ(static_cast<DWORD>(drawn), extent) << "drawing answers what measuring does";
}

// A default stop lies at the next multiple of eight average widths: with an average of 10 and a
// first segment of 22, that is (22 / 80 + 1) * 80 = 80. With stops 20 and 40, b starts at 20 and c
// at 40, and d follows c directly because no stop is left. The stop -150 makes bb end at 150, so
// it starts its own width before that.
INSTANTIATE_TEST_SUITE_P(
    Cases, Tabs,
    ::testing::Values(
        TabCase{"no stops: every eight average characters", u"ab\tc", {},
                [](const std::vector<LONG>& w, int avg) { return static_cast<int>((w[0] / (8 * avg) + 1) * 8 * avg); }},
        TabCase{"one stop: a stop every that many units", u"a\tb\tc", {25},
                [](const std::vector<LONG>& w, int) {
                    // With widths of 11 each, b starts at 25 and ends at 36, so the next multiple
                    // of 25 puts c at 50. A segment that ends exactly on a stop moves on to the
                    // next one.
                    int second = (w[0] / 25 + 1) * 25 + static_cast<int>(w[1]);
                    return (second / 25 + 1) * 25;
                }},
        TabCase{"stops given", u"a\tb\tc", {40, 120},
                [](const std::vector<LONG>&, int) { return 120; }},
        TabCase{"a stop already passed is skipped", u"WWWW\tb", {10, 150},
                [](const std::vector<LONG>&, int) { return 150; }},
        TabCase{"a tab past the last stop moves nothing", u"a\tb\tc\td", {20, 40},
                [](const std::vector<LONG>& w, int) { return 40 + static_cast<int>(w[2]); }},
        TabCase{"a negative stop right-aligns the segment after it", u"a\tbb", {-150, 180},
                [](const std::vector<LONG>& w, int) { return 150 - static_cast<int>(w[1]); }}));

TEST_F(Output, TabbedTextIsDrawnWhereItIsMeasured)
{
    const INT stops[] = {120};
    TabbedTextOutW(m_canvas.dc(), 0, 5, u"a\tb", 3, 1, stops, 0);
    EXPECT_TRUE(inkIn(m_canvas, {0, 0, 30, 60}));
    // The a ends before x 30, so the space up to the stop at 120 must stay blank.
    EXPECT_FALSE(inkIn(m_canvas, {30, 0, 120, 60})) << "the tab leaves a gap";
    EXPECT_TRUE(inkIn(m_canvas, {120, 0, 145, 60}));
}

TEST_F(Output, GrayStringDrawsTextInTheBrushColourOrTheSystemsGray)
{
    auto dc = m_canvas.dc();
    // With no procedure the data is taken as the text itself. The count of 0 has its length worked
    // out, and the zero width and height have the size measured.
    ASSERT_TRUE(GrayStringW(dc, nullptr, nullptr, reinterpret_cast<LPARAM>(u"WWW"), 0, 0, 5, 0, 0));
    auto brush = CreateSolidBrush(kBlue);
    // The second string starts at x 100 and the first is narrower than that, so each half of the
    // canvas holds one of them.
    ASSERT_TRUE(GrayStringA(dc, brush, nullptr, reinterpret_cast<LPARAM>("WWW"), 3, 100, 5, 0, 0));
    std::vector<COLORREF> left;
    std::vector<COLORREF> right;
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 100; ++x) {
            if (m_canvas.at(x, y) != kWhite)
                left.push_back(m_canvas.at(x, y));
            if (m_canvas.at(x + 100, y) != kWhite)
                right.push_back(m_canvas.at(x + 100, y));
        }
    }
    ASSERT_FALSE(left.empty());
    // The edges of letters may be blended, so the exact colour only has to occur among the
    // collected ones.
    EXPECT_NE(std::find(left.begin(), left.end(), GetSysColor(COLOR_GRAYTEXT)), left.end());
    EXPECT_EQ(std::find(left.begin(), left.end(), kBlack), left.end()) << "never the text colour";
    EXPECT_NE(std::find(right.begin(), right.end(), kBlue), right.end());
    DeleteObject(brush);
}

TEST_F(Output, GrayStringLaysDownWhatItsProcedureDrawsAndNothingWhenItFails)
{
    auto dc = m_canvas.dc();
    auto brush = CreateSolidBrush(kBlue);
    // Without captures the lambda can serve as the callback. It draws in black on a DC of its own,
    // where (0, 0) is the corner of the 20 x 20 area, not of the page.
    auto bar = [](HDC memory, LPARAM, int) -> BOOL {
        RECT box{5, 5, 15, 15};
        FillRect(memory, &box, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        return TRUE;
    };
    ASSERT_TRUE(GrayStringW(dc, brush, bar, 0, 0, 50, 10, 20, 20));
    // The area is placed at (50, 10), so the procedure's box from 5 to 15 covers x 55 to 64 and y
    // 15 to 24 on the page.
    EXPECT_EQ(m_canvas.at(60, 20), kBlue) << "the procedure's ink, in the brush's colour";
    EXPECT_EQ(m_canvas.at(52, 12), kWhite) << "what it left blank lets the page through";
    // Fills its whole area before it reports failure, so ink on the page would show that the
    // result was ignored.
    auto refuses = [](HDC memory, LPARAM, int) -> BOOL {
        RECT box{0, 0, 20, 20};
        FillRect(memory, &box, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        return FALSE;
    };
    EXPECT_FALSE(GrayStringW(dc, brush, refuses, 0, 0, 120, 10, 20, 20));
    EXPECT_FALSE(inkIn(m_canvas, {120, 10, 140, 30}));
    DeleteObject(brush);
}

struct ArcCase {
    const char* m_why;
    int m_direction;
    bool m_upperRight;
    bool m_lowerRight;
};

void PrintTo(const ArcCase& c, std::ostream* out)
{
    *out << c.m_why;
}

class ArcDirection : public Output, public ::testing::WithParamInterface<ArcCase> { };

// A circle of radius 20 about (50, 30), from the radial to the right to the radial upwards.
TEST_P(ArcDirection, ArcsTurnTheWayTheContextSays)
{
    const auto& c = GetParam();
    auto dc = m_canvas.dc();
    // The call answers the direction that held before, which on a new DC is counterclockwise in
    // both cases.
    EXPECT_EQ(SetArcDirection(dc, c.m_direction), AD_COUNTERCLOCKWISE);
    EXPECT_EQ(GetArcDirection(dc), c.m_direction);
    // The right and bottom edges are left out, so 71 and 51 give a circle from 30 to 70 and from
    // 10 to 50. The last two points only set directions from the centre and need not lie on the
    // circle.
    Arc(dc, 30, 10, 71, 51, 100, 30, 50, 0);
    // The boxes surround the points halfway along two quarters, about (64, 16) and (64, 44).
    EXPECT_EQ(inkIn(m_canvas, {60, 12, 70, 22}), c.m_upperRight) << c.m_why;
    EXPECT_EQ(inkIn(m_canvas, {60, 38, 70, 48}), c.m_lowerRight) << c.m_why;
}

INSTANTIATE_TEST_SUITE_P(Cases, ArcDirection,
                         ::testing::Values(ArcCase{"counterclockwise: the upper right quarter", AD_COUNTERCLOCKWISE, true, false},
                                           ArcCase{"clockwise: the other three quarters", AD_CLOCKWISE, false, true}));

TEST_F(Output, AnArcDirectionOtherThanTheTwoIsRefused)
{
    // The 0 reports the refusal, and the direction set before stays in force.
    EXPECT_EQ(SetArcDirection(m_canvas.dc(), 3), 0);
    EXPECT_EQ(GetArcDirection(m_canvas.dc()), AD_COUNTERCLOCKWISE);
}

TEST_F(Output, ArcToAndAngleArcDrawALineToTheArcAndLeaveThePositionAtItsEnd)
{
    auto dc = m_canvas.dc();
    MoveToEx(dc, 0, 30, nullptr);
    // Draws a line from (0, 30) to the arc's start at (70, 30), then the upper right quarter to
    // (50, 10).
    ArcTo(dc, 30, 10, 71, 51, 100, 30, 50, 0);
    POINT position{};
    GetCurrentPositionEx(dc, &position);
    EXPECT_NEAR(position.x, 50, 1);
    EXPECT_NEAR(position.y, 10, 1);
    // The probe lies left of the circle, which begins at x 30, so only the joining line can reach
    // it.
    EXPECT_TRUE(inkIn(m_canvas, {5, 28, 25, 33})) << "the line from the old position";

    // A second canvas keeps the first drawing's ink out of these probes.
    Canvas other(200, 60);
    MoveToEx(other.dc(), 100, 50, nullptr);
    // Angles are in degrees and count counterclockwise from the right: the arc runs from (170, 30)
    // to (150, 10).
    AngleArc(other.dc(), 150, 30, 20, 0.0f, 90.0f);
    GetCurrentPositionEx(other.dc(), &position);
    EXPECT_NEAR(position.x, 150, 1);
    EXPECT_NEAR(position.y, 10, 1) << "a quarter turn up from the right";
    EXPECT_TRUE(inkIn(other, {160, 12, 170, 22}));
    // The joining line is at about y 33 when it reaches x 160, above this box, so ink here would
    // mean an arc turned the wrong way.
    EXPECT_FALSE(inkIn(other, {160, 38, 170, 48}));
}

TEST_F(Output, PointsAndRectanglesAreVisibleOnlyInsideTheClip)
{
    auto dc = m_canvas.dc();
    IntersectClipRect(dc, 10, 10, 50, 40);
    EXPECT_TRUE(PtVisible(dc, 10, 10));
    EXPECT_FALSE(PtVisible(dc, 50, 20)) << "the right edge is outside";
    // Only its corner, x 40 to 49 and y 30 to 39, lies in the clip, and that is enough to be
    // visible.
    RECT touching{40, 30, 80, 60};
    RECT outside{60, 0, 80, 10};
    EXPECT_TRUE(RectVisible(dc, &touching));
    EXPECT_FALSE(RectVisible(dc, &outside));
}

TEST(OutputRecording, TheRecordingPrinterWritesDownTabsGrayTextClippedTextAndArcs)
{
    constexpr char16_t kName[] = u"Output Recorder";
    PageFormat format;
    format.m_dpi = 100;
    auto printer = std::make_shared<RecordingPrinter>(kName, format);
    // The printer has to be installed before CreateDCW can find it by name. The test keeps its own
    // shared pointer so it can read the recording afterwards.
    PrintSpooler::instance().install(printer);
    auto dc = CreateDCW(u"WINSPOOL", kName, nullptr, nullptr);
    DOCINFOW info;
    info.lpszDocName = u"output";
    StartDocW(dc, &info);
    StartPage(dc);
    // The tab splits the text, so span and loss are looked for below as two separate strings.
    const INT stops[] = {200};
    TabbedTextOutW(dc, 10, 10, u"span\tloss", 9, 1, stops, 0);
    RECT box{10, 100, 60, 130};
    // Clipping is requested so that a clip entry appears in the recording next to the text.
    ExtTextOutW(dc, 10, 100, ETO_CLIPPED | ETO_OPAQUE, &box, u"clipped", 7, nullptr);
    GrayStringW(dc, nullptr, nullptr, reinterpret_cast<LPARAM>(u"gray"), 4, 10, 200, 0, 0);
    Arc(dc, 100, 300, 200, 400, 200, 350, 150, 300);
    MoveToEx(dc, 100, 500, nullptr);
    AngleArc(dc, 200, 500, 50, 0.0f, 180.0f);
    EndPage(dc);
    EndDoc(dc);
    DeleteDC(dc);
    auto documents = printer->documents();
    // The spooler is shared by the whole process, so the printer is removed before the first
    // assertion that could end the test early.
    PrintSpooler::instance().uninstall(kName);
    ASSERT_EQ(documents.size(), 1u);
    std::string all;
    // All calls of the page are joined, so the checks ask only that an entry occurs, not where or
    // how often.
    for (const auto& call : documents[0].m_pages.at(0).m_calls)
        all += call + "\n";
    for (const char* wanted : {"\"span\"", "\"loss\"", "\"clipped\"", "clip ", "\"gray\"", "path "}) {
        EXPECT_NE(all.find(wanted), std::string::npos) << wanted << " in\n" << all;
    }
    // The recording writes colours as hex digits after a number sign. QColor's name brings its own
    // sign, which mid(1) drops: a gray of 109, 109, 109 is looked for as color=#6d6d6d.
    auto grayText = "color=#" + QColor(GetRValue(GetSysColor(COLOR_GRAYTEXT)), GetGValue(GetSysColor(COLOR_GRAYTEXT)),
                                       GetBValue(GetSysColor(COLOR_GRAYTEXT)))
                                    .name()
                                    .mid(1)
                                    .toStdString();
    EXPECT_NE(all.find(grayText), std::string::npos) << all;
}

} // namespace
