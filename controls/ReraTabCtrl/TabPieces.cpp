/*
 * Builds the tab and strip pieces as small bitmaps from index patterns and a palette with one
 * column per colour, so one pattern serves every colour. DrawTabPiece asks CreateTabPiece for the
 * bitmap of an id, stretches it into the given rectangle and frees it. The ids are made by the
 * controls' drawing code, and both sides must keep to the same numbering. TabColours supplies the
 * dark and light pair for the parts that are not pieces.
 */
#include "controls/ReraTabCtrl/TabPieces.h"

#include "platform/activex/OleObjects.h"
#include "platform/com/Unknown.h"
#include "platform/gdi/GdiApi.h"
#include "platform/resources/ResourceTypes.h"

#include <cstdint>
#include <vector>

namespace {

// Valid colours are 0 to 6. CreateTabPiece and TabColours check against this before indexing their
// tables, so a new colour needs a palette column and a pair as well.
constexpr int kColours = 7;

// Rows: palette index 0 to 30; columns: blue, cyan, green, magenta, orange, red, yellow.
constexpr unsigned kPalette[31][kColours] = {
    {0x677BFF, 0x00E6E6, 0x0DE600, 0xE911FF, 0xFF8D61, 0xFF5D5D, 0xF0D300},
    {0x0728FF, 0x00A8A8, 0x09A800, 0xB500C8, 0xFF4903, 0xFF0000, 0xB09B00},
    {0x0020EE, 0x009A9A, 0x089A00, 0xA500B6, 0xEA4100, 0xE80000, 0xA08D00},
    {0x001DD6, 0x008A8A, 0x088A00, 0x9500A4, 0xD43B00, 0xD00000, 0x907E00},
    {0x0019BE, 0x007A7A, 0x077A00, 0x840092, 0xBC3400, 0xBA0000, 0x807000},
    {0x0016A8, 0x006C6C, 0x066C00, 0x72007E, 0xA42E00, 0xA20000, 0x706200},
    {0x001390, 0x005C5C, 0x055C00, 0x62006C, 0x8C2700, 0x8C0000, 0x605400},
    {0x001078, 0x004C4C, 0x044C00, 0x52005A, 0x762100, 0x740000, 0x504600},
    {0x000D60, 0x003E3E, 0x033E00, 0x410048, 0x5E1A00, 0x5C0000, 0x403800},
    {0x000A48, 0x002E2E, 0x032E00, 0x310036, 0x461300, 0x460000, 0x302A00},
    {0x000630, 0x001E1E, 0x021E00, 0x210024, 0x2E0D00, 0x2E0000, 0x201C00},
    {0x000000, 0x000000, 0x000000, 0x000000, 0x000000, 0x000000, 0x000000},
    {0x001EE4, 0x009292, 0x089200, 0x9C00AC, 0xE03E00, 0xDE0000, 0x988600},
    {0x0018B4, 0x007474, 0x067400, 0x7B0088, 0xB03100, 0xAE0000, 0x786900},
    {0x001284, 0x005454, 0x055400, 0x5B0064, 0x822400, 0x800000, 0x584D00},
    {0x00020C, 0x000808, 0x000800, 0x09000A, 0x0C0300, 0x0C0000, 0x080700},
    {0x6176FF, 0x00E2E2, 0x0CE200, 0xE80DFF, 0xFF895B, 0xFF5757, 0xECCF00},
    {0x4760FF, 0x00D2D2, 0x0CD200, 0xE100F8, 0xFF7641, 0xFF3D3D, 0xDABF00},
    {0x2D49FF, 0x00C0C0, 0x0BC000, 0xCF00E4, 0xFF6327, 0xFF2323, 0xC8B000},
    {0x1131FF, 0x00AEAE, 0x0AAE00, 0xBB00CE, 0xFF500D, 0xFF0909, 0xB6A000},
    {0x0021F6, 0x009E9E, 0x099E00, 0xA800BA, 0xF24300, 0xEE0000, 0xA49000},
    {0x001DDC, 0x008C8C, 0x088C00, 0x9600A6, 0xD83C00, 0xD40000, 0x928000},
    {0x001AC2, 0x007C7C, 0x077C00, 0x860094, 0xBE3500, 0xBC0000, 0x827200},
    {0x00138C, 0x005A5A, 0x055A00, 0x60006A, 0x8A2600, 0x880000, 0x5E5300},
    {0x000F72, 0x004A4A, 0x044A00, 0x4E0056, 0x701F00, 0x6E0000, 0x4C4300},
    {0x0016A4, 0x006A6A, 0x066A00, 0x70007C, 0xA22D00, 0xA00000, 0x6E6100},
    {0x000F74, 0x004A4A, 0x044A00, 0x500058, 0x722000, 0x720000, 0x4E4500},
    {0x000C5C, 0x003C3C, 0x033C00, 0x3F0046, 0x5C1A00, 0x5A0000, 0x3E3600},
    {0x000944, 0x002C2C, 0x022C00, 0x2F0034, 0x441300, 0x420000, 0x2E2800},
    {0x00062C, 0x001C1C, 0x021C00, 0x1F0022, 0x2C0C00, 0x2C0000, 0x1E1A00},
    {0x000316, 0x000E0E, 0x010E00, 0x0E0010, 0x140600, 0x140000, 0x0E0C00},
};

using Pattern = std::vector<std::vector<int>>;

// Must stay above the patterns that copy it, because objects in one source file are initialised in
// order of definition. It ends in index 5, which also fills the unselected centre piece, so the
// edge runs into the face without a seam.
const std::vector<int> kEdgeRow = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 14, 5};
// Ends in index 3, the fill of the selected centre piece.
const std::vector<int> kSelectedEdgeRow = {0, 1, 2, 3, 4, 5, 6, 5, 0, 10, 3, 3, 3, 3};

// Pieces 1 to 9 of a tab, unselected and selected.
const Pattern kUnselected[9] = {
    {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 1}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 3}, kEdgeRow},
    {kEdgeRow, kEdgeRow, kEdgeRow},
    {kEdgeRow, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 15, 10}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 11, 11}},
    {{1, 1}, {3, 3}, {5, 5}},
    {{5, 5}, {5, 5}, {5, 5}},
    {{5, 5}, {10, 10}, {11, 11}},
    {{1, 1}, {3, 11}, {10, 11}},
    {{10, 11}, {10, 11}, {10, 11}},
    {{10, 11}, {10, 11}, {11, 11}},
};
// Reached through piece numbers 10 to 18, in the same order as the unselected pieces 1 to 9.
const Pattern kSelected[9] = {
    {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 0, 0, 0}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 1, 1, 1, 1, 1},
        {0, 1, 2, 3, 4, 5, 6, 5, 3, 3, 3, 3, 3, 3}},
    {kSelectedEdgeRow, kSelectedEdgeRow, kSelectedEdgeRow},
    {{0, 1, 2, 3, 4, 5, 6, 5, 3, 3, 3, 3, 3, 3}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 10, 10, 10, 10},
        {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 11, 11}},
    {{0, 0}, {1, 1}, {3, 3}},
    {{3, 3}, {3, 3}, {3, 3}},
    {{3, 3}, {10, 10}, {11, 11}},
    {{0, 0}, {1, 11}, {10, 11}},
    {{10, 11}, {10, 11}, {10, 11}},
    {{10, 11}, {10, 11}, {11, 11}},
};
// Twelve entries, the strip's fixed width, so the strip's pieces are not stretched sideways.
const std::vector<int> kStripRow = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
// The middle piece has two identical rows, so stretching it to any height leaves its look
// unchanged.
const Pattern kStrip[3] = {
    {{0, 16, 17, 18, 19, 20, 21, 22, 5, 23, 24, 11}, kStripRow},
    {kStripRow, kStripRow},
    {kStripRow, {0, 25, 23, 26, 27, 28, 29, 30, 11, 11, 11, 11}},
};

// Rows top-down of 32-bit pixels, 0x00RRGGBB, as a 32-bit device bitmap takes them.
HBITMAP paint(const Pattern& pattern, int color)
{
    // The width comes from the first row, so a pattern needs at least one row and all its rows
    // must be equally long; a shorter row would leave CreateBitmap reading past the pixels.
    const int width = static_cast<int>(pattern.front().size());
    std::vector<std::uint32_t> pixels;
    for (const auto& row : pattern) {
        for (int index : row)
            pixels.push_back(kPalette[index][color]);
    }
    // CreateBitmap copies the pixels, so the vector may go away on return. The bitmap belongs to
    // the caller.
    return CreateBitmap(width, static_cast<int>(pattern.size()), 1, 32, pixels.data());
}

} // namespace

// Splits an id into colour and piece number and returns a new bitmap that the caller must delete,
// or null when no such piece exists. Tab ids end at 7118 (colour 6, selected piece 9), well below
// the first strip id, 11001, so the two ranges cannot meet.
HBITMAP CreateTabPiece(int id)
{
    if (id >= 11001) {
        // Strip id 14002 gives colour 3 and piece 2, the middle.
        int color = (id - 11000) / 1000;
        int k = (id - 11000) % 1000;
        if (color >= kColours || k < 1 || k > 3)
            return nullptr;
        return paint(kStrip[k - 1], color);
    }
    // Tab ids count colours from 1000 upwards: 3114 gives colour 2 and number 14, which is the
    // fifth selected piece.
    int color = id / 1000 - 1;
    int k = id % 1000 - 100;
    if (color < 0 || color >= kColours || k < 1 || k > 18)
        return nullptr;
    return k <= 9 ? paint(kUnselected[k - 1], color) : paint(kSelected[k - 10], color);
}

HRESULT DrawTabPiece(HDC dc, int id, int x, int y, int width, int height)
{
    // The piece is looked up before the size is considered, so a colour without pieces fails even
    // on a tab too small to show them.
    HBITMAP piece = CreateTabPiece(id);
    if (!piece)
        return HRESULT_FROM_WIN32(ERROR_RESOURCE_NAME_NOT_FOUND);
    auto picture = comQuery<IPicture>(PictureFromBitmap(piece).get());
    DeleteObject(piece);
    // An empty or negative area is skipped and still counts as success: a tab 10 wide asks for a
    // centre of 10 - 16 = -6.
    if (picture && width > 0 && height > 0)
        picture->Render(dc, x, y, width, height);
    return S_OK;
}

// Does no range check: the colour must be 0 to 6 and the index 0 to 30.
unsigned TabPaletteColour(int color, int index) { return kPalette[index][color]; }

TabColourPair TabColours(long color)
{
    // Dark first, then light, as 0x00BBGGRR colour values. The palette above has red and blue the
    // other way round, so entries cannot be copied between the two tables unchanged.
    static constexpr TabColourPair kPairs[kColours] = {
        {0x440000, 0xFF4400},
        {0x444400, 0xAAAA00},
        {0x004400, 0x00BB00},
        {0x440044, 0xCC00CC},
        {0x002C53, 0x0070DD},
        {0x000044, 0x0000FF},
        {0x004444, 0x00AAAA},
    };
    // An unknown colour gives a black pair instead of an error; in CColorTab::Draw the missing
    // pieces have already reported the failure by then.
    if (color < 0 || color >= kColours)
        return {0, 0};
    return kPairs[color];
}
