#pragma once
// Where the side menu's parts go, in pixels of its inner size W x H: the tabs in slots of
// TabHeight + TabSpacing from the first tab's top, the logo centred right of the frame, and the
// Help and Exit buttons sharing the width right of the frame 5 pixels above the bottom edge (or
// the Exit button alone across it). Sizes halved drop the remainder, as integer division does
// after rounding to the even whole number.

#include "platform/win/WinTypes.h"

namespace xedgemenu {

struct TabSlot {
    double top = 0;
    double width = 0;
    double height = 0;
};

// Slot of tab element index (0-based); a hidden element keeps its slot.
TabSlot TabSlotOf(int index, double firstTop, double innerWidth, float tabHeight, float tabMargin, float tabSpacing);

LONG LogoLeft(LONG innerWidth, LONG frameWidth, LONG logoWidth);

struct ButtonPlaces {
    RECT help{};
    RECT exit{};
};

// The buttons' places (left, top, right, bottom); their heights stay as designed.
ButtonPlaces PlaceButtons(LONG innerWidth, LONG innerHeight, LONG frameWidth, LONG helpHeight, LONG exitHeight,
    bool helpVisible);

} // namespace xedgemenu
