#pragma once
// Ternary raster operations: any of the 256 combinations of pattern, source and destination that
// a ROP code names, computed bit by bit on 0x00RRGGBB pixels.

#include "platform/gdi/GdiTypes.h"

#include <QRgb>

class RasterOp {
public:
    static bool usesSource(DWORD rop);
    static bool usesPattern(DWORD rop);
    static QRgb apply(DWORD rop, QRgb pattern, QRgb source, QRgb destination);
};
