#pragma once
// The bitmap pieces the colour tabs are painted from, by resource id, made from one palette of
// 31 colours per tab colour and pixel patterns that are the same for every colour: nine pieces of
// a tab (unselected 1000 (v + 1) + 101 to 109, selected + 110 to 118) and three of a strip
// (1000 v + 11001 to 11003), v the colour 0 to 6. Also each colour's dark and light pair.

#include "platform/activex/OleColor.h"
#include "platform/gdi/GdiTypes.h"

// The piece of that id as a device bitmap the caller deletes; null for an id that names no piece.
HBITMAP CreateTabPiece(int id);
// Draws the piece stretched over the place (nothing where the place is empty). As a resource
// load would: the resource loader's not-found error for an id without a piece.
HRESULT DrawTabPiece(HDC dc, int id, int x, int y, int width, int height);
// Its palette colour as 0xRRGGBB (for tests and drawings that name palette entries).
unsigned TabPaletteColour(int color, int index);

struct TabColourPair {
    OLE_COLOR dark;
    OLE_COLOR light;
};
// Black and black for a colour outside 0 to 6.
TabColourPair TabColours(long color);
