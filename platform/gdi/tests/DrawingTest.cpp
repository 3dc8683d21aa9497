/*
 * Checks GDI drawing by its results: each test sets up a DC, draws or converts points, and
 * compares exact pixels or coordinates with values worked out by hand. The tests go from a whole
 * graph-like picture to single rules for mapping modes, shape edges, raster operations, monochrome
 * bitmaps and clip regions. Each test makes its own canvases, so no DC state passes from one to
 * another. Objects selected into a DC are swapped out again before they are deleted.
 */
#include "Canvas.h"

#include <gtest/gtest.h>

namespace {

// A graph-like drawing: 1000 x 1000 logical units, y up, on 200 x 200 pixels; a clip, a filled
// background, a blit of a marker and text.
TEST(Drawing, AnisotropicMappingWithClipTextAndBlitPutsPixelsWhereExpected)
{
    Canvas canvas(200, 200);
    auto dc = canvas.dc();
    // The mode comes first, because the extents can be set freely only in the isotropic and
    // anisotropic modes. Together the calls give device x = x / 5 and device y = 200 - y / 5, so
    // (500, 250) lands on (100, 150).
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowExtEx(dc, 1000, 1000, nullptr);
    SetViewportExtEx(dc, 200, -200, nullptr);
    SetViewportOrgEx(dc, 0, 200, nullptr);

    POINT probe{500, 250};
    LPtoDP(dc, &probe, 1);
    EXPECT_EQ(probe.x, 100);
    EXPECT_EQ(probe.y, 150);

    // Logical (0,0)-(600,600) is device x 0..120, y 80..200.
    EXPECT_EQ(IntersectClipRect(dc, 0, 0, 600, 600), SIMPLEREGION);
    auto red = CreateSolidBrush(kRed);
    RECT all{0, 0, 1000, 1000};
    // The fill asks for the whole graph, so only the clip can keep the pixels beyond x 119 and
    // above y 80 white.
    FillRect(dc, &all, red);

    // A 10 x 10 blue marker, stretched to 20 x 20 logical units = 4 x 4 pixels at logical (100, 100).
    Canvas marker(10, 10);
    auto blue = CreateSolidBrush(kBlue);
    RECT markerBox{0, 0, 10, 10};
    FillRect(marker.dc(), &markerBox, blue);
    // With y up, the box starts at its top edge, logical y 120, and the negative height runs down
    // to 100. On the device that is x 20 to 23 and y 176 to 179.
    StretchBlt(dc, 100, 120, 20, -20, marker.dc(), 0, 0, 10, 10, SRCCOPY);

    // The negative height asks for an em of 100 units, which is 20 pixels. Without antialiasing
    // the letters are pure black, which the count below relies on.
    auto font = CreateFontW(-100, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, NONANTIALIASED_QUALITY, 0, u"Arial");
    auto oldFont = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, kBlack);
    // Text crossing the clip edge at x = 600: what is right of it stays white.
    TextOutW(dc, 450, 500, u"MMMM", 4);

    struct Expected {
        int m_x;
        int m_y;
        COLORREF m_color;
        const char* m_why;
    };
    const Expected points[] = {
        {10, 190, kRed, "inside the clip, bottom left of the graph"},
        {119, 81, kRed, "last pixel inside the clip"},
        {120, 81, kWhite, "first column outside the clip"},
        {150, 50, kWhite, "outside the clip"},
        {21, 177, kBlue, "the marker, stretched"},
        {23, 179, kBlue, "the marker's last pixel"},
        {24, 180, kRed, "just past the marker"},
    };
    for (const auto& p : points)
        EXPECT_EQ(canvas.at(p.m_x, p.m_y), p.m_color) << p.m_why << " at " << p.m_x << "," << p.m_y;

    // The text cell starts at device (90, 100) and is 20 pixels tall.
    int dark = 0;
    int darkOutside = 0;
    for (int y = 100; y < 125; ++y) {
        for (int x = 90; x < 200; ++x) {
            // Blended pixels would be missed here, so only exact black counts as text.
            if (canvas.at(x, y) != kBlack)
                continue;
            (x < 120 ? dark : darkOutside)++;
        }
    }
    // The exact number depends on the font's glyphs, so a low bound is enough to show that text
    // arrived.
    EXPECT_GT(dark, 10) << "the text was drawn";
    EXPECT_EQ(darkOutside, 0) << "and clipped";

    SelectObject(dc, oldFont);
    DeleteObject(font);
    DeleteObject(red);
    DeleteObject(blue);
}

// One mapping to check in both directions. A zero m_windowExt leaves the extents as the mode sets
// them.
struct MappingCase {
    const char* m_what;
    int m_mode;
    SIZE m_windowExt;
    SIZE m_viewportExt;
    POINT m_windowOrg;
    POINT m_logical;
    POINT m_device;
};

TEST(Drawing, EachMappingModeMapsLogicalToDevicePoints)
{
    // The metric and inch cases assume 96 pixels per inch: 254 tenths of a millimetre, 1000
    // thousandths of an inch and 1440 twips are each one inch, so 96 pixels, and y changes sign
    // because these modes count upwards. In the isotropic case the scales would be 4 and 2; the
    // smaller serves both axes, so 100 becomes 200.
    const MappingCase cases[] = {
        {"text is identity", MM_TEXT, {}, {}, {0, 0}, {12, 34}, {12, 34}},
        {"text honours the window origin", MM_TEXT, {}, {}, {10, 20}, {12, 34}, {2, 14}},
        {"lometric: 0.1 mm, y up", MM_LOMETRIC, {}, {}, {0, 0}, {254, 254}, {96, -96}},
        {"hienglish: 0.001 inch", MM_HIENGLISH, {}, {}, {0, 0}, {1000, -500}, {96, 48}},
        {"twips", MM_TWIPS, {}, {}, {0, 0}, {1440, 0}, {96, 0}},
        {"anisotropic scales each axis", MM_ANISOTROPIC, {100, 10}, {50, -40}, {0, 0}, {10, 1}, {5, -4}},
        {"isotropic shrinks the larger scale", MM_ISOTROPIC, {100, 100}, {400, 200}, {0, 0}, {100, 100}, {200, 200}},
    };
    for (const auto& c : cases) {
        // Nothing is drawn, so the size of the canvas does not matter.
        Canvas canvas(4, 4);
        auto dc = canvas.dc();
        SetMapMode(dc, c.m_mode);
        if (c.m_windowExt.cx) {
            // The window extent goes before the viewport extent, as isotropic mode fits the
            // viewport to the window's proportions.
            SetWindowExtEx(dc, c.m_windowExt.cx, c.m_windowExt.cy, nullptr);
            SetViewportExtEx(dc, c.m_viewportExt.cx, c.m_viewportExt.cy, nullptr);
        }
        SetWindowOrgEx(dc, c.m_windowOrg.x, c.m_windowOrg.y, nullptr);
        auto point = c.m_logical;
        LPtoDP(dc, &point, 1);
        EXPECT_EQ(point.x, c.m_device.x) << c.m_what;
        EXPECT_EQ(point.y, c.m_device.y) << c.m_what;
        // The cases are chosen to divide evenly, so the way back must give the very same point
        // with no rounding.
        DPtoLP(dc, &point, 1);
        EXPECT_EQ(point.x, c.m_logical.x) << c.m_what << " back";
        EXPECT_EQ(point.y, c.m_logical.y) << c.m_what << " back";
    }
}

TEST(Drawing, ShapesLeaveOutTheirRightAndBottomEdgesAndLinesTheirLastPoint)
{
    Canvas canvas(40, 40);
    auto dc = canvas.dc();
    RECT box{10, 10, 20, 20};
    FillRect(dc, &box, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    // The box from 10 to 20 covers pixels 10 to 19 on both axes.
    EXPECT_EQ(canvas.at(19, 19), kBlack);
    EXPECT_EQ(canvas.at(20, 19), kWhite);
    EXPECT_EQ(canvas.at(19, 20), kWhite);

    auto red = CreatePen(PS_SOLID, 1, kRed);
    auto oldPen = SelectObject(dc, red);
    // The null brush leaves the inside alone, so only the pen's outline shows.
    auto oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    Rectangle(dc, 22, 22, 30, 30);
    EXPECT_EQ(canvas.at(22, 22), kRed);
    EXPECT_EQ(canvas.at(29, 29), kRed);
    EXPECT_EQ(canvas.at(25, 25), kWhite) << "hollow";
    EXPECT_EQ(canvas.at(30, 30), kWhite);

    MoveToEx(dc, 0, 35, nullptr);
    LineTo(dc, 10, 35);
    EXPECT_EQ(canvas.at(0, 35), kRed);
    EXPECT_EQ(canvas.at(9, 35), kRed);
    EXPECT_EQ(canvas.at(10, 35), kWhite) << "the last point is not drawn";

    SelectObject(dc, GetStockObject(NULL_PEN));
    SelectObject(dc, GetStockObject(BLACK_BRUSH));
    // Without an outline the fill ends one pixel earlier: the rectangle to 5 covers 0 to 3 rather
    // than 0 to 4.
    Rectangle(dc, 0, 0, 5, 5);
    EXPECT_EQ(canvas.at(3, 3), kBlack);
    EXPECT_EQ(canvas.at(4, 4), kWhite) << "with the null pen the fill is one pixel smaller";

    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(red);
}

struct RopCase {
    const char* m_name;
    DWORD m_rop;
    COLORREF m_expected;
};

// Destination 0x00F0F0 (cyan-ish), source 0x0F0FFF, pattern brush 0x00FF00 in COLORREF terms.
TEST(Drawing, RasterOperationsCombinePatternSourceAndDestination)
{
    // The bytes mix 0, 0F, F0 and FF so that the operations leave different results. Worked by
    // channel: SRCPAINT gives 0F|00, 0F|F0, FF|F0 = 0F, FF, FF, and MERGECOPY, pattern and source,
    // gives 00&0F, FF&0F, 00&FF = 00, 0F, 00.
    constexpr COLORREF D = RGB(0x00, 0xF0, 0xF0);
    constexpr COLORREF S = RGB(0x0F, 0x0F, 0xFF);
    constexpr COLORREF P = RGB(0x00, 0xFF, 0x00);
    const RopCase cases[] = {
        {"SRCCOPY", SRCCOPY, S},
        {"SRCPAINT", SRCPAINT, RGB(0x0F, 0xFF, 0xFF)},
        {"SRCAND", SRCAND, RGB(0x00, 0x00, 0xF0)},
        {"SRCINVERT", SRCINVERT, RGB(0x0F, 0xFF, 0x0F)},
        {"NOTSRCCOPY", NOTSRCCOPY, RGB(0xF0, 0xF0, 0x00)},
        {"DSTINVERT", DSTINVERT, RGB(0xFF, 0x0F, 0x0F)},
        {"PATCOPY", PATCOPY, P},
        {"PATINVERT", PATINVERT, RGB(0x00, 0x0F, 0xF0)},
        {"MERGECOPY", MERGECOPY, RGB(0x00, 0x0F, 0x00)},
        {"BLACKNESS", BLACKNESS, kBlack},
        {"WHITENESS", WHITENESS, kWhite},
    };
    for (const auto& c : cases) {
        Canvas target(4, 4);
        Canvas source(4, 4);
        SetPixel(target.dc(), 1, 1, D);
        SetPixel(source.dc(), 0, 0, S);
        auto pattern = CreateSolidBrush(P);
        // Operations with a pattern take it from the brush selected in the target DC, so it must
        // be in place before the blit.
        auto old = SelectObject(target.dc(), pattern);
        BitBlt(target.dc(), 1, 1, 1, 1, source.dc(), 0, 0, c.m_rop);
        EXPECT_EQ(target.at(1, 1), c.m_expected) << c.m_name;
        EXPECT_EQ(target.at(2, 2), kWhite) << c.m_name << " stays in its rectangle";
        SelectObject(target.dc(), old);
        DeleteObject(pattern);
    }
}

TEST(Drawing, MonochromeBitmapsTakeTheTargetsTextAndBackgroundColours)
{
    Canvas canvas(4, 4);
    auto memory = CreateCompatibleDC(canvas.dc());
    // Compatible with a fresh memory DC: monochrome, as on Windows.
    auto mono = CreateCompatibleBitmap(memory, 2, 1);
    BITMAP info;
    GetObjectW(mono, sizeof info, &info);
    EXPECT_EQ(info.bmBitsPixel, 1);
    auto old = SelectObject(memory, mono);
    // This sets the left bit to 1 and the next call the right one to 0.
    PatBlt(memory, 0, 0, 1, 1, WHITENESS);
    PatBlt(memory, 1, 0, 1, 1, BLACKNESS);
    // The colours are set on the DC that receives the blit, not on the one holding the monochrome
    // bitmap.
    SetTextColor(canvas.dc(), kRed);
    SetBkColor(canvas.dc(), kBlue);
    BitBlt(canvas.dc(), 0, 0, 2, 1, memory, 0, 0, SRCCOPY);
    EXPECT_EQ(canvas.at(0, 0), kBlue) << "1 bits take the background colour";
    EXPECT_EQ(canvas.at(1, 0), kRed) << "0 bits take the text colour";
    SelectObject(memory, old);
    DeleteObject(mono);
    DeleteDC(memory);
}

TEST(Drawing, ClipRegionsCombineAndRestoreWithTheDc)
{
    Canvas canvas(20, 20);
    auto dc = canvas.dc();
    auto saved = SaveDC(dc);
    auto left = CreateRectRgn(0, 0, 10, 20);
    auto top = CreateRectRgn(0, 0, 20, 10);
    // CombineRgn writes into a region that must already exist, so an empty one is made for it.
    auto both = CreateRectRgn(0, 0, 0, 0);
    // The XOR leaves two blocks: x 0 to 9 with y 10 to 19, and x 10 to 19 with y 0 to 9.
    EXPECT_EQ(CombineRgn(both, left, top, RGN_XOR), COMPLEXREGION);
    // The DC takes a copy of the region, so the handle stays the test's to delete.
    SelectClipRgn(dc, both);
    ExcludeClipRect(dc, 0, 15, 5, 20);
    RECT all{0, 0, 20, 20};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(canvas.at(5, 5), kWhite) << "in both: out of the XOR";
    EXPECT_EQ(canvas.at(15, 5), kBlack);
    EXPECT_EQ(canvas.at(5, 12), kBlack);
    EXPECT_EQ(canvas.at(2, 17), kWhite) << "excluded";
    EXPECT_EQ(canvas.at(15, 15), kWhite);
    RestoreDC(dc, saved);
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(canvas.at(15, 15), kBlack) << "no clip after RestoreDC";
    DeleteObject(left);
    DeleteObject(top);
    DeleteObject(both);
}

} // namespace
