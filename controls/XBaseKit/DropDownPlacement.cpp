#include "controls/XBaseKit/DropDownPlacement.h"

#include "platform/vbrt/Rounding.h"

RECT PlaceDropDown(const RECT& field, double width, double height, SIZE screen)
{
    RECT place{};
    if (field.bottom + height < screen.cy) {
        place.top = field.bottom;
        place.bottom = place.top + vb::RoundHalfEven(height);
    } else if (field.top - height >= 0) {
        place.bottom = field.top;
        place.top = vb::RoundHalfEven(field.top - height);
    } else if (screen.cy - field.bottom > field.top) {
        place.top = field.bottom;
        place.bottom = screen.cy;
    } else {
        place.top = 0;
        place.bottom = field.top;
    }
    place.left = field.left;
    place.right = place.left + vb::RoundHalfEven(width);
    const LONG excess = place.right - screen.cx;
    if (excess > 0 && place.left - excess >= 0) {
        place.left -= excess;
        place.right = place.left + vb::RoundHalfEven(width);
    }
    return place;
}
