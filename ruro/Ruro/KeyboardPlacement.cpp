#include "ruro/Ruro/KeyboardPlacement.h"

#include <algorithm>

RECT KeyboardPlacement(const RECT& screen, const RECT* field)
{
    const LONG height = screen.bottom - screen.top;
    const LONG lowerTwoThirds = height - height / 3;
    const RECT usual{screen.left, screen.bottom - lowerTwoThirds, screen.right, screen.bottom};
    if (!field || field->bottom <= usual.top || field->top >= screen.bottom)
        return usual;
    const LONG below = screen.bottom - field->bottom;
    const LONG above = field->top - screen.top;
    const LONG room = std::min(lowerTwoThirds, std::max(below, above));
    if (room < height / 3)
        return usual;
    if (below >= above)
        return {screen.left, field->bottom, screen.right, field->bottom + room};
    return {screen.left, field->top - room, screen.right, field->top};
}
