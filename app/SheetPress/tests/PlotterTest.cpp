// The trace plotter: axis steps and labels, where samples land, and the curves it cannot map.

#include "app/SheetPress/CL_GRAPHIC_DUVE.h"

#include "platform/gdi/GdiApi.h"
#include "platform/gdi/PdfPrinter.h"
#include "platform/gdi/PrintSettings.h"
#include "platform/gdi/PrinterApi.h"
#include "platform/testing/TestPaths.h"

#include <QImage>
#include <QTemporaryDir>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace shp {
namespace {

TEST(Plotter, DistanceLabelsAndTheirUnit)
{
    struct Case {
        double m_value;
        double m_step;
        const char* m_subUnit;
        const char* m_label;
        const char* m_unit;
    };
    // The step, not the value, decides the unit: 1.0 with a step of 0.5 still reads 1000 m, while
    // 10.0 with a step of 5.0 stays in km. The "mi" case is not converted, a negative zero loses
    // its sign, and 0.0005 km keeps its decimal as 0.5 m.
    const Case cases[] = { { 0.5, 0.5, "m", "500", "m" }, { 1.0, 0.5, "m", "1000", "m" }, { 0.5, 0.5, "mi", "0.5", "mi" },
        { 10.0, 5.0, "m", "10", "km" }, { -0.0, 2.0, "m", "0", "km" }, { 0.0005, 0.0005, "m", "0.5", "m" } };
    for (const auto& c : cases) {
        std::string unit;
        EXPECT_EQ(CL_GRAPHIC_DUVE::DistanceLabel(c.m_value, c.m_step, c.m_subUnit, &unit, "km"), c.m_label) << c.m_value;
        EXPECT_EQ(unit, c.m_unit) << c.m_value;
    }
}

TEST(Plotter, LevelLabelsOfTheReportScale)
{
    // Levels are passed as dB times the scale, so 5.12 dB goes in as 5242.88. Values of 100 dB and
    // -10 dB come back as empty text.
    EXPECT_EQ(CL_GRAPHIC_DUVE::LevelLabel(0.0, 1024, 0), " 0.0");
    EXPECT_EQ(CL_GRAPHIC_DUVE::LevelLabel(-0.01 * 1024, 1024, 0), "0.0") << "never -0.0";
    EXPECT_EQ(CL_GRAPHIC_DUVE::LevelLabel(5.12 * 1024, 1024, 1), "5.12");
    EXPECT_EQ(CL_GRAPHIC_DUVE::LevelLabel(100.0 * 1024, 1024, 0), "");
    EXPECT_EQ(CL_GRAPHIC_DUVE::LevelLabel(-10.0 * 1024, 1024, 0), "");
}

TEST(Plotter, StepsAreRoundValues)
{
    // Dividing each argument by its step gives 8, 10 and 6 divisions: 40 by 5, 100 by 10 and 3 by
    // 0.5.
    EXPECT_DOUBLE_EQ(CL_GRAPHIC_DUVE::NiceStep(40.0), 5.0);
    EXPECT_DOUBLE_EQ(CL_GRAPHIC_DUVE::NiceStep(100.0), 10.0);
    EXPECT_DOUBLE_EQ(CL_GRAPHIC_DUVE::NiceStep(3.0), 0.5);
    EXPECT_DOUBLE_EQ(CL_GRAPHIC_DUVE::LevelStep(40.0, 1024), 5.12);
}

TEST(Plotter, ATwelfthCurveIsRefused)
{
    // One buffer serves for all the curves, so it is their number and not their content that
    // brings the refusal.
    std::vector<int> samples(100, 1000);
    CL_GRAPHIC_DUVE plotter(0, 0, 400, 300, 3, 3, 11, 1);
    for (int i = 0; i < 11; ++i)
        EXPECT_TRUE(plotter.AddCurve(samples.data(), 100, 0.0, 10.0));
    EXPECT_FALSE(plotter.AddCurve(samples.data(), 100, 0.0, 10.0));
}

// A zero-width view, a curve of one sample or of no length: nothing to map, and no division by
// zero.
TEST(Plotter, CurvesThatCannotBeMappedAreInvisible)
{
    std::vector<int> samples(100, 1000);
    struct Case {
        const char* m_what;
        int m_count;
        double m_first;
        double m_last;
    };
    // One sample has no spacing, 5 to 5 has no length to divide by, and 20 to 30 lies wholly
    // outside the 0 to 10 range set below.
    const Case cases[] = { { "one sample", 1, 0.0, 10.0 }, { "no length", 100, 5.0, 5.0 }, { "beyond the view", 100, 20.0, 30.0 } };
    for (const auto& c : cases) {
        CL_GRAPHIC_DUVE plotter(10, 10, 400, 300, 3, 3, 11, 1);
        plotter.SetDistanceRange(1, 0.0, 10.0);
        plotter.AddCurve(samples.data(), c.m_count, c.m_first, c.m_last);
        const POINT at = plotter.SamplePoint(0, 0);
        EXPECT_EQ(at.x, -16000) << c.m_what;
        EXPECT_EQ(at.y, -16000) << c.m_what;
    }
    // The curve itself is sound here. With no width there is no column to map a distance to, so x
    // alone is enough to check.
    CL_GRAPHIC_DUVE zeroWidth(10, 10, 0, 300, 3, 3, 11, 1);
    zeroWidth.AddCurve(samples.data(), 100, 0.0, 10.0);
    EXPECT_EQ(zeroWidth.SamplePoint(5, 0).x, -16000);
}

TEST(Plotter, SamplesLandOnTheirColumnAndLevel)
{
    std::vector<int> samples(401);
    for (int i = 0; i <= 400; ++i)
        samples[std::size_t(i)] = 1024 * 10;
    // A width of 401 has 400 intervals, as many as lie between the 401 samples, so sample i
    // belongs on column 100 + i. Sample 200 is the 20 km point, at column 300.
    CL_GRAPHIC_DUVE plotter(100, 50, 401, 200, 3, 3, 11, 1);
    plotter.SetLevelScale(1024);
    plotter.SetLevelRange(0.0, 20.0, true);
    plotter.AddCurve(samples.data(), 401, 0.0, 40.0);
    const POINT middle = plotter.SamplePoint(200, 0);
    EXPECT_NEAR(middle.x, 100 + 200, 1);
    EXPECT_NEAR(middle.y, 50 + 100, 1) << "10 dB of a 20 dB range is half way up";
}

// A white page of device pixels that a plotter draws on; its pixels are read once, after the
// drawing.
class Page {
public:
    // The initialisers run in the order the members are declared, and m_screen must come first
    // because both others are made from it. The bitmap is made for the screen DC, since one
    // compatible with a fresh memory DC would be monochrome.
    Page(int width, int height)
        : m_screen(GetDC(nullptr))
        , m_dc(CreateCompatibleDC(m_screen))
        , m_bitmap(CreateCompatibleBitmap(m_screen, width, height))
        , m_width(width)
        , m_height(height)
    {
        // The bitmap the DC came with is kept, to be selected back whenever ours has to leave the
        // DC.
        m_old = SelectObject(m_dc, m_bitmap);
        RECT all { 0, 0, width, height };
        FillRect(m_dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    }
    ~Page()
    {
        // GDI does not delete a bitmap that is still selected into a DC, so the old one goes back
        // first. The screen DC came from GetDC and is therefore released, not deleted.
        SelectObject(m_dc, m_old);
        DeleteObject(m_bitmap);
        DeleteDC(m_dc);
        ReleaseDC(nullptr, m_screen);
    }
    // A copy would hold the same handles and free them a second time.
    Page(const Page&) = delete;
    Page& operator=(const Page&) = delete;

    HDC dc() const { return m_dc; }
    // Copies the bitmap into m_pixels; at() sees the page as it was at this call, so it must
    // follow the drawing and come before the first at().
    void Read()
    {
        // GetDIBits requires that the bitmap is not selected into a DC. It is selected again at
        // the end, which the destructor and further drawing count on.
        SelectObject(m_dc, m_old);
        BITMAPINFO info {};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = m_width;
        // A negative height asks for rows from the top down, so row 0 of m_pixels is the top of
        // the page and at() can index by y directly.
        info.bmiHeader.biHeight = -m_height;
        info.bmiHeader.biPlanes = 1;
        // With 32 bits a pixel the rows need no padding, so width times height values hold the
        // picture exactly.
        info.bmiHeader.biBitCount = 32;
        m_pixels.assign(std::size_t(m_width) * std::size_t(m_height), 0);
        GetDIBits(m_dc, m_bitmap, 0, UINT(m_height), m_pixels.data(), &info, DIB_RGB_COLORS);
        SelectObject(m_dc, m_bitmap);
    }
    COLORREF at(int x, int y) const
    {
        // The coordinates must lie within the page; the index is not checked.
        const std::uint32_t pixel = m_pixels[std::size_t(y) * std::size_t(m_width) + std::size_t(x)];
        // A DIB pixel holds red in its high colour byte, a COLORREF in its low one. Pure blue,
        // 0x0000FF in the bitmap, becomes 0xFF0000 here.
        return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
    }

private:
    HDC m_screen;
    HDC m_dc;
    HBITMAP m_bitmap;
    HGDIOBJ m_old = nullptr;
    int m_width;
    int m_height;
    std::vector<std::uint32_t> m_pixels;
};

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kGreen = RGB(0, 255, 0);

// A plot of 401 × 301 pixels at (50, 20) over 0 to 40 km and 0 to 20 dB: distance ticks every
// 5 km (every 50 columns), level rows every 5 dB.
constexpr int kLeft = 50;
constexpr int kTop = 20;
constexpr int kWidth = 401;
constexpr int kHeight = 301;
// The last row inside the plot: 20 + 301 - 1 = 320.
constexpr int kBottom = kTop + kHeight - 1;

// One sample for each plot column, in the raw units of a 1024 scale: 12 dB is stored as 12288.
std::vector<int> Flat(double db) { return std::vector<int>(401, static_cast<int>(db * 1024)); }

void Configure(CL_GRAPHIC_DUVE& plotter)
{
    // Must match the factor in Flat(), or the curves land on the wrong rows.
    plotter.SetLevelScale(1024);
    plotter.SetLevelRange(0.0, 20.0, true);
    plotter.SetGrid(1);
}

// Along the grid column of 10 km, over a stretch between level rows and away from the curve.
struct ColumnInk {
    int m_black = 0;
    int m_white = 0;
    // Separate black stretches met from top to bottom; a solid black line counts as one.
    int m_runs = 0;
};

ColumnInk InkOfColumn(const Page& page, int x)
{
    ColumnInk ink;
    bool previousBlack = false;
    // Covers rows 30 to 259. The 1 dB curve of the grid tests lies near row 305, so it adds no ink
    // here.
    for (int y = kTop + 10; y < kBottom - 60; ++y) {
        const COLORREF pixel = page.at(x, y);
        const bool black = pixel == kBlack;
        ink.m_black += black;
        // Grey pixels count as neither black nor white, so a solid grey line shows as no white at
        // all.
        ink.m_white += pixel == kWhite;
        ink.m_runs += black && !previousBlack;
        previousBlack = black;
    }
    return ink;
}

TEST(PlotterDrawing, TheGridIsSolidGreyOrDottedBlack)
{
    const auto samples = Flat(1.0);
    const int column = kLeft + 100;
    for (const int solid : { 1, 0 }) {
        Page page(520, 400);
        CL_GRAPHIC_DUVE plotter(kLeft, kTop, kWidth, kHeight, 3, 3, 11, 1);
        Configure(plotter);
        plotter.AddCurve(samples.data(), 401, 0.0, 40.0);
        // Column 150 is 10 km of 40 over 400 intervals. Were the mapping different, the pixels
        // read below would not be the grid's, so the test stops here.
        ASSERT_EQ(plotter.DistanceToPixel(10.0), column);
        plotter.Draw(page.dc(), 0, solid, 1);
        page.Read();
        const ColumnInk ink = InkOfColumn(page, column);
        if (solid) {
            EXPECT_EQ(ink.m_white, 0) << "a solid grid line leaves no gap";
            EXPECT_EQ(page.at(column, kTop + 50), RGB(0xE8, 0xE8, 0xE8)) << "in light grey";
        } else {
            // Dashes of 3 pixels every 6 between rows about 31 pixels apart: four or so a gap.
            EXPECT_GT(ink.m_runs, 20) << "dashes, not a line";
            EXPECT_GT(ink.m_white, ink.m_black) << "more gap than dash";
        }
    }
}

TEST(PlotterDrawing, TheDottedGridStaysInsideThePlot)
{
    const auto samples = Flat(1.0);
    Page page(520, 400);
    CL_GRAPHIC_DUVE plotter(kLeft, kTop, kWidth, kHeight, 3, 3, 11, 1);
    Configure(plotter);
    plotter.AddCurve(samples.data(), 401, 0.0, 40.0);
    plotter.Draw(page.dc(), 0, 0, 1);
    page.Read();
    // Reads columns 51 to 449 on row 17, three above the plot, where a dash started or ended too
    // high would show. The frame's own columns are left out.
    for (int x = kLeft + 1; x < kLeft + kWidth - 1; ++x)
        EXPECT_EQ(page.at(x, kTop - 3), kWhite) << "nothing above the frame at column " << x;
}

// A damaged file's distances so far from 0 that the steps cannot be counted to them (its samples
// 1e17 m away): the plot is drawn without distance ticks, and the drawing ends.
TEST(PlotterDrawing, DistancesTooFarFromZeroForTheirStepsAreDrawnWithoutTicks)
{
    const auto samples = Flat(1.0);
    Page page(520, 400);
    CL_GRAPHIC_DUVE plotter(kLeft, kTop, kWidth, kHeight, 3, 3, 11, 1);
    Configure(plotter);
    // Near 1e17 neighbouring doubles are 16 apart. A width of 4096 survives the addition, while
    // one of 4 would round away and leave an empty range.
    plotter.SetDistanceRange(1, 1e17, 1e17 + 4096.0);
    plotter.AddCurve(samples.data(), 401, 1e17, 1e17 + 4096.0);
    plotter.Draw(page.dc(), 0, 0, 1);
    page.Read();
    EXPECT_EQ(page.at(kLeft - 1, kTop + kHeight / 2), kBlack) << "the frame is drawn";
}

// The rows of the level ticks beside the plot, read left of the frame where only the ticks reach.
std::vector<int> TickRows(const Page& page)
{
    std::vector<int> rows;
    // Starts one row above the plot because the topmost tick can land there: 320 - 301 + 0.5 is
    // cut to row 19.
    for (int y = kTop - 1; y <= kBottom; ++y)
        if (page.at(kLeft - 2, y) == kBlack)
            rows.push_back(y);
    return rows;
}

TEST(PlotterDrawing, TheLevelAxisIsGraduatedInRoundDecibels)
{
    struct Case {
        const char* m_what;
        double m_bottom; // dB
        double m_top;
        double m_step; // dB
    };
    const Case cases[] = {{"the whole range", 0.0, 20.0, 5.0}, {"zoomed on 2 dB", 10.0, 12.0, 0.5},
        {"zoomed on 1.5 dB", 4.0, 5.5, 0.2}, {"a 60 dB range", 0.0, 60.0, 10.0}};
    const auto samples = Flat(1.0);
    for (const auto& c : cases) {
        Page page(520, 400);
        CL_GRAPHIC_DUVE plotter(kLeft, kTop, kWidth, kHeight, 3, 3, 11, 1);
        Configure(plotter);
        // The level range is given the height of the view, and SetView then moves the view to its
        // place: for 10 to 12 dB the range is 0 to 2. The flat curve may fall outside the view,
        // which does not matter to the ticks.
        plotter.SetLevelRange(0.0, c.m_top - c.m_bottom, true);
        plotter.AddCurve(samples.data(), 401, 0.0, 40.0);
        plotter.SetView(0.0, 40.0, c.m_bottom, c.m_top, 1.0, 1.0);
        plotter.Draw(page.dc(), 0, 1, 1);
        page.Read();
        // Every multiple of the step in the view, wherever the view starts.
        std::vector<int> expected;
        const double span = c.m_top - c.m_bottom;
        // k counts multiples of the step. From 4.0 to 5.5 dB in steps of 0.2 it runs from 20 to
        // 27, giving eight ticks up to 5.4 dB. The 1e-9 margins keep a multiple at either end that
        // rounding would push out. In the 20 dB case the 5 dB tick is expected at 320 - 75.25 +
        // 0.5, row 245.
        for (double k = std::ceil(c.m_bottom / c.m_step - 1e-9); k * c.m_step <= c.m_top + 1e-9; ++k)
            expected.push_back(static_cast<int>(kBottom - (k * c.m_step - c.m_bottom) * kHeight / span + 0.5));
        const auto rows = TickRows(page);
        // Must stop the test on a mismatch, since the loop below uses one size to index both
        // lists.
        ASSERT_EQ(rows.size(), expected.size()) << c.m_what << ": a tick every " << c.m_step << " dB";
        // The rows were read from the top down and the expected ones built from the lowest level
        // up, so one list is walked backwards: of five ticks, rows[0] is compared with
        // expected[4].
        for (std::size_t i = 0; i < rows.size(); ++i)
            EXPECT_NEAR(rows[i], expected[expected.size() - 1 - i], 1) << c.m_what << ", tick " << i;
    }
}

// A dash unit of 0 would step by nothing: the dotted grid is left out, the ticks are drawn.
TEST(PlotterDrawing, ADashOfNothingDrawsNoDottedGrid)
{
    const auto samples = Flat(1.0);
    Page page(520, 400);
    CL_GRAPHIC_DUVE plotter(kLeft, kTop, kWidth, kHeight, 0, 0, 11, 1);
    Configure(plotter);
    plotter.AddCurve(samples.data(), 401, 0.0, 40.0);
    plotter.Draw(page.dc(), 0, 0, 1);
    page.Read();
    // Solid is 0 in the Draw call, so black ink in this column could only come from the dashes.
    EXPECT_EQ(InkOfColumn(page, kLeft + 100).m_black, 0);
    EXPECT_EQ(page.at(kLeft + 100, kBottom + 2), kBlack) << "the distance tick";
}

// Two flat curves 2 dB apart: their difference lies about 30 pixels above the middle of the plot.
TEST(PlotterDrawing, TheDifferenceOfExactlyTwoCurves)
{
    struct Case {
        const char* m_what;
        int m_difference;
        int m_curves;
        int m_secondStyle;
        COLORREF m_expected;
    };
    // The difference is green between solid curves and takes the first curve's blue when the
    // second is dotted. White in the last two cases means that nothing was drawn on that row.
    const Case cases[] = {
        { "two solid curves: in green", 1, 2, 0, kGreen },
        { "a dotted second curve: in the first curve's colour", 1, 2, 1, RGB(0, 0, 255) },
        { "three curves: no difference", 1, 3, 0, kWhite },
        { "difference display off", 0, 2, 0, kWhite },
    };
    const auto upper = Flat(12.0);
    const auto lower = Flat(10.0);
    const int middle = kBottom - kHeight / 2;
    // The middle is row 320 - 150 = 170, and 2 dB of 20 over 301 rows is 30 rows, which puts the
    // difference on row 140.
    const int differenceRow = middle - static_cast<int>(2.0 * kHeight / 20.0);
    for (const auto& c : cases) {
        Page page(520, 400);
        CL_GRAPHIC_DUVE plotter(kLeft, kTop, kWidth, kHeight, 3, 3, 11, 1);
        Configure(plotter);
        // Turns off the grid that Configure() turned on. Column 250, read below, is the 20 km grid
        // column, and its ink could be taken for the curve's or hide the white background.
        plotter.SetGrid(0);
        plotter.SetDifferenceDisplay(c.m_difference);
        plotter.AddCurve(upper.data(), 401, 0.0, 40.0);
        plotter.AddCurve(lower.data(), 401, 0.0, 40.0);
        plotter.SetCurveStyle(0, 0, 1, RGB(0, 0, 255));
        plotter.SetCurveStyle(1, c.m_secondStyle, 1, kBlack);
        if (c.m_curves == 3)
            plotter.AddCurve(lower.data(), 401, 0.0, 40.0);
        plotter.Draw(page.dc(), 0, 1, 1);
        page.Read();
        bool found = false;
        // One row of tolerance on either side allows for rounding in the plotter.
        for (int y = differenceRow - 1; y <= differenceRow + 1; ++y)
            found = found || page.at(kLeft + 200, y) == c.m_expected;
        EXPECT_TRUE(found) << c.m_what;
        if (c.m_difference && c.m_curves == 2) {
            // The curves themselves are drawn half the plot lower: 12 dB at about 3 dB's height.
            const int shifted = kBottom - static_cast<int>(12.0 * kHeight / 20.0) + kHeight / 2;
            // In numbers, 320 - 180 + 150 puts the shifted 12 dB curve on row 290.
            bool curve = false;
            for (int y = shifted - 1; y <= shifted + 1; ++y)
                curve = curve || page.at(kLeft + 200, y) == RGB(0, 0, 255);
            EXPECT_TRUE(curve) << c.m_what;
        }
    }
}

// On paper: two sloping traces with their difference across the middle of a dotted grid, the page
// turned into a picture (kept beside the build for a person to look at).
TEST(PlotterOnPaper, DottedGridAndDifferenceInAPdf)
{
    QTemporaryDir folder;
    // The folder is a setting outside this test's objects, so it is set before the printer's DC is
    // created and cleared again once the document has ended.
    ASSERT_TRUE(PrintSettings::setPdfFolder(folder.path()));
    HDC dc = CreateDCW(nullptr, PdfPrinter::kName, nullptr, nullptr);
    ASSERT_NE(dc, nullptr);
    const int width = GetDeviceCaps(dc, HORZRES);
    const int height = GetDeviceCaps(dc, VERTRES);
    const int dpi = GetDeviceCaps(dc, LOGPIXELSX);
    std::vector<int> upper(2001);
    std::vector<int> lower(2001);
    for (int i = 0; i <= 2000; ++i) {
        // The curves fall from 18 and 16 dB and meet at 4 dB, so their difference shrinks from 2
        // dB to 0 along the plot.
        upper[std::size_t(i)] = static_cast<int>((18.0 - 14.0 * i / 2000.0) * 1024);
        lower[std::size_t(i)] = static_cast<int>((16.0 - 12.0 * i / 2000.0) * 1024);
    }
    const int left = width / 10;
    const int top = height / 10;
    const int plotWidth = width * 8 / 10;
    const int plotHeight = height * 4 / 10;
    CL_GRAPHIC_DUVE plotter(left, top, plotWidth, plotHeight, 3, 3, 11, 1);
    plotter.SetDesignUnits(width / 640, height / 480);
    plotter.SetLevelScale(1024);
    plotter.SetGrid(1);
    plotter.SetDifferenceDisplay(1);
    plotter.AddCurve(upper.data(), 2001, 0.0, 40.0);
    plotter.AddCurve(lower.data(), 2001, 0.0, 40.0);
    plotter.SetCurveStyle(0, 0, 3, RGB(0, 0, 255));
    plotter.SetCurveStyle(1, 0, 3, RGB(255, 0, 0));
    plotter.SetLevelRange(0.0, 20.0, true);
    DOCINFOW info {};
    info.lpszDocName = u"plot";
    ASSERT_GT(StartDocW(dc, &info), 0);
    ASSERT_GT(StartPage(dc), 0);
    plotter.Draw(dc, 0, 0, 1);
    // A device column of the printer; it has to be scaled before it is used on the rendered
    // picture.
    const int gridColumn = plotter.DistanceToPixel(10.0);
    EndPage(dc);
    EndDoc(dc);
    DeleteDC(dc);
    PrintSettings::setPdfFolder(QString());

    const std::string pdf = folder.filePath(QStringLiteral("plot.pdf")).toStdString();
    const std::string prefix = folder.filePath(QStringLiteral("plot")).toStdString();
    // Renders the first page only, at 100 pixels to the inch. The quotes keep a path with spaces
    // in one piece. A missing tool gives a non-zero result, which skips the picture checks instead
    // of failing them.
    if (std::system(("pdftoppm -r 100 -png -f 1 -l 1 '" + pdf + "' '" + prefix + "' 2>/dev/null").c_str()) != 0)
        GTEST_SKIP() << "poppler's tools are not installed";
    QImage page;
    // pdftoppm pads the page number with zeros to a width that can vary, so the possible names are
    // tried in turn.
    for (const char* suffix : { "-1.png", "-01.png", "-001.png" })
        if (page.load(QString::fromStdString(prefix + suffix)))
            break;
    ASSERT_FALSE(page.isNull());
    page.save(QString::fromStdString((duve::testing::buildDir() / "plotter-dotted-difference.png").string()));
    // Turns device pixels into picture pixels: at 600 dpi, device column 1200 becomes column 200.
    const double scale = 100.0 / dpi;
    // Counts the pixels that pass the test between two device rows, across the full width of the
    // plot.
    const auto colourIn = [&](int y0, int y1, auto test) {
        int found = 0;
        for (int y = int(y0 * scale); y < int(y1 * scale); ++y)
            for (int x = int(left * scale); x < int((left + plotWidth) * scale); ++x)
                found += test(page.pixel(x, y));
        return found;
    };
    // Thresholds instead of exact colours, because rendering blends the edges of a line with the
    // paper.
    const auto green = [](QRgb p) { return qGreen(p) > 180 && qRed(p) < 100 && qBlue(p) < 100; };
    const auto blue = [](QRgb p) { return qBlue(p) > 180 && qRed(p) < 100 && qGreen(p) < 100; };
    // A difference of 1 to 2 dB sits just above the middle; the curves in the lower half.
    EXPECT_GT(colourIn(top + plotHeight * 4 / 10, top + plotHeight / 2, green), 100) << "the difference curve";
    // The difference never exceeds 2 dB, a tenth of the plot above the middle, so the top third
    // must hold no green.
    EXPECT_EQ(colourIn(top, top + plotHeight / 3, green), 0);
    EXPECT_GT(colourIn(top + plotHeight / 2, top + plotHeight, blue), 100) << "the first curve, half the plot lower";
    int runs = 0;
    bool dark = false;
    // Only grid ink is expected in this upper third: the first curve starts at 18 of 20 dB, 90%
    // up, and is drawn half the plot lower, at 40%. Starting 5 device pixels down keeps clear of
    // the frame.
    for (int y = int((top + 5) * scale); y < int((top + plotHeight / 3) * scale); ++y) {
        const bool now = qGray(page.pixel(int(gridColumn * scale + 0.5), y)) < 200;
        // Adds one at the first dark row of each dash, so an unbroken line would give a single
        // run.
        runs += now && !dark;
        dark = now;
    }
    EXPECT_GT(runs, 10) << "the grid column of 10 km is dashed";
}

} // namespace
} // namespace shp
