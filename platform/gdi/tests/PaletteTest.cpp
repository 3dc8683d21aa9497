// Logical palettes: selection and realisation, and DIBs whose colour table indexes the palette.

#include "Canvas.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// LOGPALETTE declares room for one entry and is meant to be followed by the rest, so it is built
// in a byte buffer of the right length. The struct's own entry is counted on top, which leaves one
// spare at the end. The caller owns the palette and deletes it.
HPALETTE makePalette(const std::vector<COLORREF>& colors)
{
    std::vector<std::byte> storage(sizeof(LOGPALETTE) + colors.size() * sizeof(PALETTEENTRY));
    auto* log = reinterpret_cast<LOGPALETTE*>(storage.data());
    log->palVersion = 0x300;
    log->palNumEntries = static_cast<WORD>(colors.size());
    for (std::size_t i = 0; i < colors.size(); ++i)
        log->palPalEntry[i] = {GetRValue(colors[i]), GetGValue(colors[i]), GetBValue(colors[i]), 0};
    return CreatePalette(log);
}

TEST(Palette, SelectingReturnsThePreviousPaletteAndRealisingCountsTheEntries)
{
    Canvas canvas(4, 4);
    auto palette = makePalette({kRed, kBlue, kBlack});
    ASSERT_NE(palette, nullptr);
    auto first = SelectPalette(canvas.dc(), palette, FALSE);
    EXPECT_EQ(first, GetStockObject(DEFAULT_PALETTE)) << "a new DC holds the default palette";
    EXPECT_EQ(RealizePalette(canvas.dc()), 3u);
    EXPECT_EQ(GetCurrentObject(canvas.dc(), OBJ_PAL), palette);
    // Putting the old palette back takes this one out of the DC before it is deleted below.
    EXPECT_EQ(SelectPalette(canvas.dc(), first, FALSE), palette);
    EXPECT_EQ(RealizePalette(canvas.dc()), 20u) << "the static colours";
    WORD entries = 0;
    EXPECT_EQ(GetObjectW(palette, sizeof entries, &entries), static_cast<int>(sizeof entries));
    EXPECT_EQ(entries, 3);
    // The colour asked for is mostly blue with a little red and green, so index 1 has to come from
    // a comparison by closeness.
    EXPECT_EQ(GetNearestPaletteIndex(palette, RGB(10, 10, 200)), 1u);
    DeleteObject(palette);
}

TEST(Palette, EntriesCanBeReadAndChangedButNotPastTheEnd)
{
    auto palette = makePalette({kRed, kBlue});
    PALETTEENTRY green{0, 255, 0, 0};
    // Five entries are asked for from index 1 of a palette of two, so 2 - 1 = 1 is written. The
    // clipping also matters for the source, since a single entry lies behind the pointer.
    EXPECT_EQ(SetPaletteEntries(palette, 1, 5, &green), 1u) << "clipped to the palette";
    PALETTEENTRY read[2];
    EXPECT_EQ(GetPaletteEntries(palette, 0, 2, read), 2u);
    EXPECT_EQ(read[1].peGreen, 255);
    EXPECT_EQ(GetPaletteEntries(palette, 0, 0, nullptr), 2u) << "a null buffer asks for the size";
    EXPECT_EQ(GetPaletteEntries(palette, 7, 1, read), 0u);
    DeleteObject(palette);
    EXPECT_EQ(SelectPalette(CreateCompatibleDC(nullptr), palette, FALSE), nullptr) << "a deleted palette is refused";
}

// A 2 x 1 DIB of 8 bits whose colour table holds palette indexes.
struct PaletteIndexedDib {
    BITMAPINFOHEADER header;
    // With DIB_PAL_COLORS the colour table is made of WORD indexes in place of RGBQUADs. It has to
    // follow the header directly, because the struct is passed as a BITMAPINFO.
    WORD indexes[2];
};

TEST(Palette, PaletteIndexedDibsDrawInTheSelectedPalettesColours)
{
    Canvas canvas(4, 2);
    auto palette = makePalette({kRed, kBlue, kBlack});
    SelectPalette(canvas.dc(), palette, FALSE);
    RealizePalette(canvas.dc());
    PaletteIndexedDib dib{};
    dib.header.biSize = sizeof(BITMAPINFOHEADER);
    dib.header.biWidth = 2;
    dib.header.biHeight = 1;
    dib.header.biPlanes = 1;
    dib.header.biBitCount = 8;
    // Zero would mean a full table of 256 entries at 8 bits, far more than the two that follow the
    // header.
    dib.header.biClrUsed = 2;
    dib.indexes[0] = 1;
    dib.indexes[1] = 0;
    // Rows of a DIB are padded to four bytes: two pixels, then two bytes of padding.
    const BYTE pixels[4] = {0, 1, 0, 0};
    auto* info = reinterpret_cast<const BITMAPINFO*>(&dib);
    EXPECT_EQ(StretchDIBits(canvas.dc(), 0, 0, 2, 1, 0, 0, 2, 1, pixels, info, DIB_PAL_COLORS, SRCCOPY), 1);
    EXPECT_EQ(canvas.at(0, 0), kBlue) << "table entry 0 is palette index 1";
    EXPECT_EQ(canvas.at(1, 0), kRed);
    void* bits = nullptr;
    auto section = CreateDIBSection(canvas.dc(), info, DIB_PAL_COLORS, &bits, nullptr, 0);
    ASSERT_NE(section, nullptr);
    // Pixel value 1 is table entry 1, which holds palette index 0, red. The palette is not
    // selected into the memory DC below, so the colour has to come from the DC given at creation.
    static_cast<BYTE*>(bits)[0] = 1;
    auto memory = CreateCompatibleDC(canvas.dc());
    auto old = SelectObject(memory, section);
    EXPECT_EQ(GetPixel(memory, 0, 0), kRed);
    SelectObject(memory, old);
    DeleteDC(memory);
    DeleteObject(section);
    DeleteObject(palette);
}

} // namespace
