/*
 * Computes the rectangle left inside a panel's edge.
 */
#include "controls/Rera3DCtrl/PanelGeometry.h"

#include "platform/gdi/GdiTypes.h"

RECT PanelClip(LONG width, LONG height, LONG styleMask, LONG partMask)
{
    const LONG t = styleMask >= 4 ? 2 : (styleMask >= 1 ? 1 : 0);
    LONG left = 0;
    LONG top = 0;
    if (partMask & BF_LEFT) {
        left = t;
        width -= t;
    }
    if (partMask & BF_TOP) {
        top = t;
        height -= t;
    }
    if (partMask & BF_RIGHT)
        width -= t;
    if (partMask & BF_BOTTOM)
        height -= t;
    // The size has already shrunk: with 100 wide and 2 off both sides, 2 + 96 puts the right edge
    // at 98.
    return RECT{left, top, left + width, top + height};
}
