/*
 * Exercises bitmaps through the public GDI calls: creating DIB sections, drawing into them,
 * reading rows back and managing handles. Pixels are written either straight into bitmap memory or
 * through a DC, then checked from the other side. A bitmap has to be selected into a memory DC
 * before it can be drawn or copied, and the tests select the old one back before clean-up.
 */
#include "Canvas.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// A BITMAPINFO with room for a full colour table.
struct DibInfo {
    // The header and colours must stay adjacent and in this order, because info() presents the
    // struct as a BITMAPINFO, which itself declares room for a single colour.
    BITMAPINFOHEADER m_header;
    RGBQUAD m_colors[256];

    const BITMAPINFO* info() const { return reinterpret_cast<const BITMAPINFO*>(this); }
};

// One depth to try: the bytes of the first stored row and the colours its two pixels must show.
struct DibCase {
    const char* m_what;
    WORD m_bitCount;
    LONG m_height;
    std::vector<unsigned char> m_firstRow;
    COLORREF m_pixel0;
    COLORREF m_pixel1;
};

// Two pixels in the first stored row; palette entry 0 is red, 1 blue.
TEST(Bitmaps, DibSectionsOfEachDepthShowTheirPixels)
{
    // Pixels are packed from the high bits down: 0x40 is 01 in its top two bits, so indexes 0 and
    // 1, and 0x01 at 4 bits also gives 0 then 1. The 24 and 32 bit rows hold blue, green, red, so
    // {0, 0, 255} is red.
    const DibCase cases[] = {
        {"1 bit, top-down", 1, -2, {0x40}, kRed, kBlue},
        {"4 bits, top-down", 4, -2, {0x01}, kRed, kBlue},
        {"8 bits, top-down", 8, -2, {0x01, 0x00}, kBlue, kRed},
        {"24 bits, bottom-up: the first row stored is the bottom one", 24, 2, {0, 0, 255, 255, 0, 0}, kRed, kBlue},
        {"32 bits, top-down", 32, -2, {255, 0, 0, 0, 0, 0, 255, 0}, kBlue, kRed},
    };
    for (const auto& c : cases) {
        DibInfo dib{};
        dib.m_header.biWidth = 2;
        dib.m_header.biHeight = c.m_height;
        dib.m_header.biBitCount = c.m_bitCount;
        // RGBQUAD starts with blue, so this entry is red and the next one blue.
        dib.m_colors[0] = {0, 0, 255, 0};
        dib.m_colors[1] = {255, 0, 0, 0};
        void* bits = nullptr;
        auto bitmap = CreateDIBSection(nullptr, dib.info(), DIB_RGB_COLORS, &bits, nullptr, 0);
        ASSERT_TRUE(bitmap) << c.m_what;
        // Writing through the returned pointer, with no further call to GDI, must be enough for
        // the blit below to see the pixels.
        std::memcpy(bits, c.m_firstRow.data(), c.m_firstRow.size());

        Canvas canvas(2, 2);
        auto memory = CreateCompatibleDC(canvas.dc());
        auto old = SelectObject(memory, bitmap);
        BitBlt(canvas.dc(), 0, 0, 2, 2, memory, 0, 0, SRCCOPY);
        // A positive height stores rows from the bottom up, so the first stored row appears at y =
        // 1 of the two rows.
        auto row = c.m_height < 0 ? 0 : 1;
        EXPECT_EQ(canvas.at(0, row), c.m_pixel0) << c.m_what;
        EXPECT_EQ(canvas.at(1, row), c.m_pixel1) << c.m_what;
        SelectObject(memory, old);
        DeleteDC(memory);
        DeleteObject(bitmap);
    }
}

TEST(Bitmaps, DrawingIntoAPalettedDibSectionWritesTheNearestIndex)
{
    DibInfo dib{};
    dib.m_header.biWidth = 4;
    dib.m_header.biHeight = -1;
    dib.m_header.biBitCount = 8;
    // Limits the table to black and white, the two entries filled in below.
    dib.m_header.biClrUsed = 2;
    dib.m_colors[0] = {0, 0, 0, 0};
    dib.m_colors[1] = {255, 255, 255, 0};
    void* bits = nullptr;
    auto bitmap = CreateDIBSection(nullptr, dib.info(), DIB_RGB_COLORS, &bits, nullptr, 0);
    auto memory = CreateCompatibleDC(nullptr);
    auto old = SelectObject(memory, bitmap);
    // The colour is near white and not in the table, so index 1 is stored and reading it back
    // gives pure white instead of the colour set.
    SetPixel(memory, 1, 0, RGB(250, 240, 230));
    SetPixel(memory, 2, 0, RGB(20, 10, 0));
    auto* bytes = static_cast<unsigned char*>(bits);
    EXPECT_EQ(bytes[1], 1);
    EXPECT_EQ(bytes[2], 0);
    EXPECT_EQ(GetPixel(memory, 1, 0), kWhite);
    SelectObject(memory, old);
    DeleteDC(memory);
    DeleteObject(bitmap);
}

TEST(Bitmaps, GetDibitsReturnsBottomUpRowsUnlessAskedTopDown)
{
    Canvas canvas(2, 2);
    SetPixel(canvas.dc(), 0, 0, kRed);
    auto memory = CreateCompatibleDC(nullptr);
    auto bitmap = CreateBitmap(2, 2, 1, 32, nullptr);
    auto old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, 2, 2, canvas.dc(), 0, 0, SRCCOPY);
    // GetDIBits expects a bitmap that is not selected into a DC, so it is taken out first.
    SelectObject(memory, old);

    DibInfo dib{};
    dib.m_header.biWidth = 2;
    dib.m_header.biHeight = 2;
    dib.m_header.biBitCount = 24;
    // Two 24-bit pixels take 6 bytes and rows are padded to a multiple of 4, so each takes 8 and
    // both need 16.
    std::vector<unsigned char> rows(16);
    EXPECT_EQ(GetDIBits(memory, bitmap, 0, 2, rows.data(), reinterpret_cast<BITMAPINFO*>(&dib), DIB_RGB_COLORS), 2);
    // Offset 8 starts the second stored row, which is the top one here, and red is the third byte
    // of a pixel.
    EXPECT_EQ(rows[8 + 2], 255) << "red is in the second stored row";
    // A negative height asks for top-down rows, which moves the same red byte to offset 2.
    dib.m_header.biHeight = -2;
    GetDIBits(memory, bitmap, 0, 2, rows.data(), reinterpret_cast<BITMAPINFO*>(&dib), DIB_RGB_COLORS);
    EXPECT_EQ(rows[2], 255);
    DeleteDC(memory);
    DeleteObject(bitmap);
}

TEST(Bitmaps, BadHeadersAndHandlesAreRefusedWithoutHarm)
{
    DibInfo dib{};
    dib.m_header.biWidth = 4;
    dib.m_header.biHeight = 4;
    const WORD badDepths[] = {0, 2, 7, 64};
    for (auto depth : badDepths) {
        dib.m_header.biBitCount = depth;
        // Starts as a non-null value so the test can tell that a refused call sets the pointer to
        // null.
        void* bits = reinterpret_cast<void*>(1);
        EXPECT_EQ(CreateDIBSection(nullptr, dib.info(), DIB_RGB_COLORS, &bits, nullptr, 0), nullptr) << depth;
        EXPECT_EQ(bits, nullptr);
    }
    dib.m_header.biBitCount = 32;
    // These sizes need 2^20 * 2^20 * 4 = 2^42 bytes, a product that does not fit in 32 bits.
    dib.m_header.biWidth = 1 << 20;
    dib.m_header.biHeight = 1 << 20;
    EXPECT_EQ(CreateDIBSection(nullptr, dib.info(), DIB_RGB_COLORS, nullptr, nullptr, 0), nullptr) << "too large";

    // A made-up value that was not returned by any call, used to check that an unknown handle is
    // reported as a failure.
    auto stale = reinterpret_cast<HDC>(0x7654320);
    EXPECT_FALSE(BitBlt(stale, 0, 0, 1, 1, stale, 0, 0, SRCCOPY));
    EXPECT_EQ(SelectObject(stale, GetStockObject(BLACK_PEN)), nullptr);
    EXPECT_FALSE(DeleteObject(reinterpret_cast<HGDIOBJ>(0x7654320)));
    // Deleting a stock object reports success but has no effect, as the query below shows.
    EXPECT_TRUE(DeleteObject(GetStockObject(WHITE_BRUSH)));
    BITMAP unused;
    EXPECT_GT(GetObjectW(GetStockObject(WHITE_BRUSH), sizeof(LOGBRUSH), &unused), 0) << "stock objects stay";
}

TEST(Bitmaps, ABitmapIsSelectedIntoOneDcAtATimeAndOutlivesItsHandleThere)
{
    auto first = CreateCompatibleDC(nullptr);
    auto second = CreateCompatibleDC(nullptr);
    auto bitmap = CreateBitmap(4, 4, 1, 32, nullptr);
    auto old = SelectObject(first, bitmap);
    EXPECT_NE(old, nullptr) << "the stock bitmap of a new memory DC";
    // The bitmap is still selected into the first DC, so the second must refuse it.
    EXPECT_EQ(SelectObject(second, bitmap), nullptr);
    // Deletion succeeds while the bitmap is selected, and the first DC keeps the pixels usable
    // until another bitmap replaces it.
    EXPECT_TRUE(DeleteObject(bitmap));
    EXPECT_NE(SetPixel(first, 1, 1, kRed), CLR_INVALID) << "still drawable";
    EXPECT_EQ(GetPixel(first, 1, 1), kRed);
    SelectObject(first, old);
    DeleteDC(first);
    DeleteDC(second);
}

} // namespace
