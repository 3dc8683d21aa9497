// Bitmap resources drawn through their own colour table, merged pictures, transparent drawing
// and off-screen painting.

#include "ruro/Ruro/CDib.h"
#include "ruro/Ruro/CMergeDib.h"
#include "ruro/Ruro/CSmoothDraw.h"
#include "ruro/Ruro/CTransparentBitmap.h"
#include "ruro/Ruro/tests/ControlTestSupport.h"

#include "platform/framework/CClientDC.h"
#include "platform/resources/ResourceRegistration.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

using ruro::testing::Canvas;

constexpr UINT kFourBitBlue = 501;
constexpr UINT kRed10x5 = 502;
constexpr UINT kGreen8x4 = 503;
constexpr UINT kTrueColour = 504;
constexpr UINT kMissing = 599;

struct Colour {
    BYTE r, g, b;
};

// A packed bottom-up DIB whose every pixel is colour index `index` (black at 24 bits).
std::vector<BYTE> packedDib(int width, int height, WORD bits, DWORD clrUsed, const std::vector<Colour>& table,
    BYTE index)
{
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = width;
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = bits;
    header.biClrUsed = clrUsed;
    std::vector<BYTE> data(sizeof header);
    std::memcpy(data.data(), &header, sizeof header);
    for (const auto& c : table)
        data.insert(data.end(), {c.b, c.g, c.r, 0});
    const int stride = ((width * bits + 31) / 32) * 4;
    for (int y = 0; y < height; ++y) {
        std::vector<BYTE> row(static_cast<std::size_t>(stride), 0);
        for (int x = 0; x < width; ++x) {
            if (bits == 4)
                row[static_cast<std::size_t>(x / 2)] |= static_cast<BYTE>(x % 2 ? index : index << 4);
            else if (bits == 8)
                row[static_cast<std::size_t>(x)] = index;
        }
        data.insert(data.end(), row.begin(), row.end());
    }
    return data;
}

std::vector<Colour> tableOf(int count, Colour fill, int at, Colour special)
{
    std::vector<Colour> table(static_cast<std::size_t>(count), fill);
    table[static_cast<std::size_t>(at)] = special;
    return table;
}

// The test program's own bitmaps, registered as the program's resources. Their last colour is
// one a merge replaces, so the pictures use another.
class ProgramBitmaps {
public:
    ProgramBitmaps()
    {
        m_data.push_back(packedDib(2, 2, 4, 0, tableOf(16, {0, 0, 0}, 15, {0, 0, 255}), 15));
        m_data.push_back(packedDib(10, 5, 8, 200, tableOf(200, {255, 0, 0}, 199, {9, 9, 9}), 0));
        m_data.push_back(packedDib(8, 4, 8, 2, {{0, 255, 0}, {255, 255, 255}}, 0));
        m_data.push_back(packedDib(2, 2, 24, 0, {}, 0));
        const UINT ids[] = {kFourBitBlue, kRed10x5, kGreen8x4, kTrueColour};
        for (std::size_t i = 0; i < m_data.size(); ++i)
            m_entries.push_back({2, static_cast<WORD>(ids[i]), nullptr, m_data[i].data(),
                static_cast<DWORD>(m_data[i].size())});
        m_registration = std::make_unique<ResourceRegistration>(ResourceModuleKind::Program, "ruro_tests", m_entries);
    }

private:
    std::vector<std::vector<BYTE>> m_data;
    std::vector<ResourceEntry> m_entries;
    std::unique_ptr<ResourceRegistration> m_registration;
};

class BitmapDrawingTest : public testing::Test {
protected:
    static void SetUpTestSuite() { s_bitmaps = std::make_unique<ProgramBitmaps>(); }
    static void TearDownTestSuite() { s_bitmaps.reset(); }

    static std::unique_ptr<ProgramBitmaps> s_bitmaps;
};

std::unique_ptr<ProgramBitmaps> BitmapDrawingTest::s_bitmaps;

TEST_F(BitmapDrawingTest, ColourTableSizeComesFromTheHeaderOrTheBitsPerPixel)
{
    struct Case {
        UINT id;
        int colours;
        const char* why;
    };
    const Case cases[] = {
        {kFourBitBlue, 16, "4 bits without a count of used colours"},
        {kRed10x5, 200, "8 bits with 200 colours used"},
        {kGreen8x4, 2, "8 bits with 2 colours used"},
        {kTrueColour, 0, "24 bits have no table"},
    };
    for (const auto& c : cases) {
        CDib dib(c.id);
        EXPECT_EQ(dib.colorCount(), c.colours) << c.why;
    }
}

TEST_F(BitmapDrawingTest, RecolouredLastEntryShowsAtTheNextDrawing)
{
    CDib dib(kFourBitBlue);
    Canvas canvas(4, 4);
    ASSERT_TRUE(dib.Draw(canvas.dc(), CRect(0, 0, 4, 4)));
    EXPECT_EQ(canvas.pixel(1, 1), RGB(0, 0, 255));
    EXPECT_EQ(dib.ChangeLastPaletteEntry(RGB(255, 0, 0)), RGB(0, 0, 255)) << "the previous last colour comes back";
    dib.Draw(canvas.dc(), CRect(0, 0, 4, 4));
    EXPECT_EQ(canvas.pixel(1, 1), RGB(255, 0, 0));
    EXPECT_EQ(canvas.pixel(3, 3), RGB(255, 0, 0)) << "stretched over the whole rectangle";
}

TEST_F(BitmapDrawingTest, PictureWithoutColourTableRefusesARecolouring)
{
    CDib dib(kTrueColour);
    EXPECT_EQ(dib.ChangeLastPaletteEntry(RGB(255, 0, 0)), CLR_INVALID);
    EXPECT_EQ(dib.ChangePaletteEntry(0, RGB(255, 0, 0)), CLR_INVALID);
    EXPECT_EQ(dib.GetDimensions(), CSize(2, 2));
}

TEST_F(BitmapDrawingTest, MissingResourceLeavesNoPictureEvenAfterAnEarlierOne)
{
    CDib dib(kRed10x5);
    ASSERT_EQ(dib.GetDimensions(), CSize(10, 5));
    dib.LoadBitmap(kMissing);
    Canvas canvas(4, 4);
    EXPECT_FALSE(dib.Draw(canvas.dc(), CRect(0, 0, 4, 4)));
    EXPECT_FALSE(dib.DrawDisabled(canvas.dc(), CRect(0, 0, 4, 4)));
    EXPECT_EQ(dib.GetDimensions(), CSize(0, 0));
    UINT width = 7;
    UINT height = 7;
    EXPECT_FALSE(dib.GetDimensions(&width, &height));
    EXPECT_EQ(dib.ChangeLastPaletteEntry(RGB(1, 2, 3)), CLR_INVALID);
}

TEST_F(BitmapDrawingTest, DisabledLookIsNotThePictureItself)
{
    CDib dib(kRed10x5);
    Canvas canvas(10, 5);
    ASSERT_TRUE(dib.DrawDisabled(canvas.dc(), CRect(0, 0, 10, 5)));
    EXPECT_NE(canvas.pixel(5, 2), RGB(255, 0, 0));
}

TEST_F(BitmapDrawingTest, MergeLayoutsPlaceAndStretchBothPictures)
{
    struct Case {
        UINT layout;
        int width;
        int height;
        POINT redAt;
        POINT greenAt;
    };
    // Red is 10 x 5, green 8 x 4.
    const Case cases[] = {
        {0, 18, 5, {0, 0}, {17, 4}},
        {1, 18, 4, {17, 3}, {0, 0}},
        {2, 10, 9, {9, 0}, {9, 8}},
        {3, 8, 9, {7, 8}, {7, 0}},
    };
    Canvas screen(1, 1);
    for (const auto& c : cases) {
        CMergeDib merge;
        std::unique_ptr<CBitmap> bitmap(merge.CreateMerge(screen.dc(), kRed10x5, kGreen8x4, c.layout, RGB(0, 0, 0)));
        ASSERT_TRUE(bitmap) << "layout " << c.layout;
        EXPECT_EQ(merge.GetWidth(), c.width) << "layout " << c.layout;
        EXPECT_EQ(merge.GetHeight(), c.height) << "layout " << c.layout;
        CDC memory;
        memory.CreateCompatibleDC(screen.dc());
        CBitmap* previous = memory.SelectObject(bitmap.get());
        EXPECT_EQ(memory.GetPixel(c.redAt.x, c.redAt.y), RGB(255, 0, 0)) << "layout " << c.layout;
        EXPECT_EQ(memory.GetPixel(c.greenAt.x, c.greenAt.y), RGB(0, 255, 0)) << "layout " << c.layout;
        memory.SelectObject(previous);
    }
}

TEST_F(BitmapDrawingTest, MergeOfAnUnknownLayoutGivesNothingAndKeepsTheSize)
{
    Canvas screen(1, 1);
    CMergeDib merge;
    std::unique_ptr<CBitmap> first(merge.CreateMerge(screen.dc(), kRed10x5, kGreen8x4, 2, RGB(0, 0, 0)));
    EXPECT_EQ(merge.CreateMerge(screen.dc(), kRed10x5, kGreen8x4, 4, RGB(0, 0, 0)), nullptr);
    EXPECT_EQ(merge.GetWidth(), 10);
    EXPECT_EQ(merge.GetHeight(), 9);
}

// A 2 x 1 picture: red then green.
void makeRedGreen(CTransparentBitmap& bitmap)
{
    const DWORD pixels[] = {0x00FF0000, 0x0000FF00};
    bitmap.CreateBitmap(2, 1, 1, 32, pixels);
}

TEST(TransparentBitmap, TheTransparentColourLetsTheBackgroundThrough)
{
    CTransparentBitmap bitmap;
    makeRedGreen(bitmap);
    Canvas canvas(4, 2);
    bitmap.DrawTransparent(canvas.dc(), 1, 1, RGB(255, 0, 0));
    EXPECT_EQ(canvas.pixel(1, 1), RGB(255, 255, 255)) << "red is let through";
    EXPECT_EQ(canvas.pixel(2, 1), RGB(0, 255, 0));
}

TEST(TransparentBitmap, ANewTransparentColourBuildsANewMask)
{
    CTransparentBitmap bitmap;
    makeRedGreen(bitmap);
    Canvas first(2, 1);
    bitmap.DrawTransparent(first.dc(), 0, 0, RGB(255, 0, 0));
    Canvas second(2, 1);
    bitmap.DrawTransparent(second.dc(), 0, 0, RGB(0, 255, 0));
    EXPECT_EQ(second.pixel(0, 0), RGB(255, 0, 0));
    EXPECT_EQ(second.pixel(1, 0), RGB(255, 255, 255)) << "green is let through this time";
}

TEST(TransparentBitmap, StretchedDrawingFollowsTheTargetSize)
{
    CTransparentBitmap bitmap;
    makeRedGreen(bitmap);
    Canvas canvas(8, 4);
    bitmap.StretchTransparent(canvas.dc(), CRect(0, 0, 4, 2), RGB(255, 0, 0));
    EXPECT_EQ(canvas.pixel(0, 0), RGB(255, 255, 255));
    EXPECT_EQ(canvas.pixel(3, 1), RGB(0, 255, 0));
    bitmap.StretchTransparent(canvas.dc(), CRect(0, 0, 8, 4), RGB(255, 0, 0));
    EXPECT_EQ(canvas.pixel(7, 3), RGB(0, 255, 0)) << "a larger target gets a larger stretched copy";
    bitmap.DrawTransparent(canvas.dc(), 0, 0, RGB(255, 0, 0));
    EXPECT_EQ(canvas.pixel(1, 0), RGB(0, 255, 0)) << "drawing at its size again does not reuse the stretched masks";
}

class SmoothDrawTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_window.CreateEx(0, nullptr, "smooth", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 120, 100, nullptr,
            nullptr));
        m_draw.InitDraw(&m_window);
    }
    void TearDown() override { m_window.DestroyWindow(); }

    CWnd m_window;
    CSmoothDraw m_draw;
};

TEST_F(SmoothDrawTest, OverlayStartsFromTheLastFullFrameAndLeavesItClean)
{
    CClientDC dc(&m_window);
    m_draw.ChangeBkColor(RGB(255, 0, 0));
    CDC* full = m_draw.BeginFullDraw(&dc);
    m_draw.EndFullDraw(&dc);
    EXPECT_NE(full, nullptr);
    dc.IntersectClipRect(10, 10, 30, 30);
    CDC* overlay = m_draw.BeginPartialDraw(&dc);
    EXPECT_EQ(overlay->GetPixel(20, 20), RGB(255, 0, 0)) << "client coordinates over the last full frame";
    CRect cursor(15, 15, 25, 25);
    overlay->FillSolidRect(&cursor, RGB(0, 0, 255));
    m_draw.EndPartialDraw(&dc);
    overlay = m_draw.BeginPartialDraw(&dc);
    EXPECT_EQ(overlay->GetPixel(20, 20), RGB(255, 0, 0)) << "the full frame kept no overlay";
    m_draw.EndPartialDraw(&dc);
}

TEST_F(SmoothDrawTest, PartialBitmapIsMadeAgainOnlyForANewClipSize)
{
    CClientDC dc(&m_window);
    dc.IntersectClipRect(0, 0, 40, 40);
    m_draw.BeginPartialDraw(&dc);
    m_draw.EndPartialDraw(&dc);
    HBITMAP first = m_draw.partialBitmap();
    m_draw.BeginPartialDraw(&dc);
    m_draw.EndPartialDraw(&dc);
    EXPECT_EQ(m_draw.partialBitmap(), first);
    dc.IntersectClipRect(0, 0, 20, 20);
    m_draw.BeginPartialDraw(&dc);
    m_draw.EndPartialDraw(&dc);
    EXPECT_NE(m_draw.partialBitmap(), first);
}

} // namespace
