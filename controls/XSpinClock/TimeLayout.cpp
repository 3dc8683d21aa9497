/*
 * Computes the control's sizes and positions with integer arithmetic alone, without touching a
 * window. AccumulateNeed finds the room that the chosen fields and buttons want, PlaceButtons
 * divides the client area between buttons and background, and PlaceFields works inside that
 * background, in its own coordinates. The width sums in AccumulateNeed rest on the gaps that
 * PlaceFields leaves, so a gap changed in one must be changed in the other.
 */
#include "controls/XSpinClock/TimeLayout.h"

#include <algorithm>
#include <limits>

namespace xspinclock {

namespace {

// Works in 64 bits so that the range check sees the true result and not a wrapped one. On false,
// need keeps its old number.
bool grow(std::int32_t& need, std::int64_t value, bool add)
{
    const std::int64_t result = add ? std::int64_t(need) + value : std::max<std::int64_t>(need, value);
    if (result < std::numeric_limits<std::int32_t>::min() || result > std::numeric_limits<std::int32_t>::max())
        return false;
    need = static_cast<std::int32_t>(result);
    return true;
}

} // namespace

bool NeededSize::growWidth(std::int64_t value, bool add) { return grow(width, value, add); }
bool NeededSize::growHeight(std::int64_t value, bool add) { return grow(height, value, add); }

// Takes the maximum with the fields' size first and adds border and button room afterwards; in the
// other order the maximum could swallow the additions. On false, need may already hold the steps
// that succeeded.
bool AccumulateNeed(NeededSize& need, const TimeMeasures& m, long showFields, long buttons, bool border,
    int clientHeight)
{
    const int secExtra = m.secW - m.fieldW;
    if (!need.growHeight(m.fieldH + 2 * kPx2 + (border ? 2 * kPx2 : 0), false))
        return false;
    // With fieldW 20, secW 30 and sepW 4, three fields need 60 + 8 + 10 = 78 plus seven gaps; at
    // that width PlaceFields leaves exactly 20 for the leftmost field.
    const std::int64_t fields = showFields == 7 ? 3 * m.fieldW + 2 * m.sepW + 7 * kPx2 + secExtra
                                                : 2 * m.fieldW + m.sepW + 6 * kPx2 + secExtra;
    if (!need.growWidth(fields, false) || !need.growWidth(border ? kPx2 : 0, true))
        return false;
    switch (buttons) {
    case 3:
    case 4:
        return need.growWidth(std::max(16, clientHeight / 2), true);
    case 2:
        return need.growHeight(32, true);
    case 1:
        return need.growWidth(std::max<std::int64_t>(16, 2 * std::int64_t(clientHeight)), true);
    default:
        return true;
    }
}

ButtonPlaces PlaceButtons(long buttons, int clientWidth, int clientHeight, int fieldH)
{
    const int sw = clientWidth;
    const int sh = clientHeight;
    ButtonPlaces places;
    switch (buttons) {
    case 0:
        places.visible = false;
        places.background = {0, 0, sw, sh};
        break;
    case 4: {
        // A 100 by 25 client gives squares of 12, so the buttons start at 88 and the background is
        // 88 wide.
        const int s = sh / 2;
        places.up = Box{sw - s, 0, s, s};
        places.down = Box{sw - s, s, s, s};
        places.background = {0, 0, sw - s, sh};
        break;
    }
    case 3: {
        const int s = sh / 2;
        places.up = Box{0, 0, s, s};
        places.down = Box{0, s, s, s};
        places.background = {s, 0, sw - s, sh};
        break;
    }
    case 2: {
        const int h = (sh - fieldH - 5 * kPx2) / 2;
        places.up = Box{0, 0, sw, h};
        places.down = Box{0, sh - h, sw, h};
        // The background takes all the height between the buttons, including the odd pixel that
        // the halving drops.
        places.background = {0, h, sw, places.down->top - h};
        break;
    }
    default: {
        const int s = sh;
        places.up = Box{sw - s, 0, s, s};
        places.down = Box{0, 0, s, s};
        places.background = {s, 0, sw - 2 * s, sh};
        break;
    }
    }
    return places;
}

// Values other than 6 and 3 fall back to all three fields, so 0 is arranged just like 7.
long ArrangedShowFields(long showFields) { return showFields == 6 || showFields == 3 ? showFields : 7; }

FieldPlaces PlaceFields(long showFields, const TimeMeasures& m, int backWidth, int backHeight)
{
    const int top = (backHeight - m.fieldH) / 2;
    FieldPlaces places;
    // Neighbouring fields stand sepW + 2 * kPx2 apart, so this leaves one kPx2 on each side of the
    // separator.
    const auto separatorLeftOf = [&](const Box& field) { return POINT{field.left - m.sepW - kPx2, field.top}; };
    switch (ArrangedShowFields(showFields)) {
    case 6: {
        const Box right{backWidth - m.fieldW - kPx2, top, m.fieldW, m.fieldH};
        places.fields[1] = right;
        // Placement runs from the right edge, and the leftmost field takes whatever width remains,
        // so extra room widens that field alone.
        places.fields[2] = Box{2 * kPx2, right.top, right.left - 4 * kPx2 - m.sepW, m.fieldH};
        places.separators[0] = separatorLeftOf(right);
        break;
    }
    case 3: {
        const Box right{backWidth - m.secW - kPx2, top, m.secW, m.fieldH};
        places.fields[0] = right;
        places.fields[1] = Box{2 * kPx2, right.top, right.left - 4 * kPx2 - m.sepW, m.fieldH};
        places.separators[0] = separatorLeftOf(right);
        break;
    }
    default: {
        const Box right{backWidth - m.secW - kPx2, top, m.secW, m.fieldH};
        const Box middle{right.left - m.fieldW - 2 * kPx2 - m.sepW, right.top, m.fieldW, m.fieldH};
        places.fields[0] = right;
        places.fields[1] = middle;
        places.fields[2] = Box{2 * kPx2, right.top, middle.left - 4 * kPx2 - m.sepW, m.fieldH};
        places.separators[0] = separatorLeftOf(right);
        places.separators[1] = separatorLeftOf(middle);
        break;
    }
    }
    return places;
}

} // namespace xspinclock
