/*
 * Pure arithmetic on the sizes passed in, with no window access or stored state.
 */
#include "controls/XEdgeMenu/SideMenuGeometry.h"

#include "platform/activex/ScaleUnits.h"

namespace xedgemenu {

namespace {

// The cast cuts toward zero: 75 gives 37.
LONG halfOf(double length) { return static_cast<LONG>(RoundHalfEven(length) / 2); }

RECT placeOf(LONG left, LONG top, LONG width, LONG height) { return RECT{left, top, left + width, top + height}; }

} // namespace

TabSlot TabSlotOf(int index, double firstTop, double innerWidth, float tabHeight, float tabMargin, float tabSpacing)
{
    TabSlot slot;
    // With firstTop 10, height 30 and spacing 5, index 2 starts at 10 + 2 * 35 = 80.
    slot.top = firstTop + index * (static_cast<double>(tabHeight) + static_cast<double>(tabSpacing));
    slot.width = innerWidth - static_cast<double>(tabMargin);
    slot.height = tabHeight;
    return slot;
}

LONG LogoLeft(LONG innerWidth, LONG frameWidth, LONG logoWidth)
{
    return frameWidth + halfOf(innerWidth - frameWidth - logoWidth);
}

ButtonPlaces PlaceButtons(LONG innerWidth, LONG innerHeight, LONG frameWidth, LONG helpHeight, LONG exitHeight,
    bool helpVisible)
{
    ButtonPlaces places;
    const LONG top = innerHeight - helpHeight - 5;
    // The help rectangle stays all zero here.
    if (!helpVisible) {
        places.exit = placeOf(frameWidth + 5, top, innerWidth - frameWidth - 10, exitHeight);
        return places;
    }
    // The 15 covers three gaps of 5. For widths 200 and 15 each button gets 85: Help spans 20 to
    // 105, Exit 110 to 195. An odd remainder widens the middle gap.
    const LONG width = halfOf(innerWidth - frameWidth - 15);
    places.help = placeOf(frameWidth + 5, top, width, helpHeight);
    places.exit = placeOf(innerWidth - width - 5, top, width, exitHeight);
    return places;
}

} // namespace xedgemenu
