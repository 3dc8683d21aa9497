#include "platform/gdi/RasterOp.h"

namespace {

unsigned indexOf(DWORD rop)
{
    return (rop >> 16) & 0xFF;
}

} // namespace

// The index's bits are the results for (P, S, D) = 000 .. 111; an operand is used when some
// pair of entries differing only in it differ.
bool RasterOp::usesSource(DWORD rop)
{
    auto index = indexOf(rop);
    return (((index >> 2) ^ index) & 0x33) != 0;
}

bool RasterOp::usesPattern(DWORD rop)
{
    auto index = indexOf(rop);
    return (((index >> 4) ^ index) & 0x0F) != 0;
}

QRgb RasterOp::apply(DWORD rop, QRgb pattern, QRgb source, QRgb destination)
{
    auto index = indexOf(rop);
    QRgb result = 0;
    for (unsigned combination = 0; combination < 8; ++combination) {
        if (!((index >> combination) & 1))
            continue;
        auto p = (combination & 4) ? pattern : ~pattern;
        auto s = (combination & 2) ? source : ~source;
        auto d = (combination & 1) ? destination : ~destination;
        result |= p & s & d;
    }
    return 0xFF000000u | (result & 0x00FFFFFFu);
}
