#include "ruro/Ruro/KeyboardPlacement.h"

#include "platform/controls/ControlTypes.h"
#include "platform/win/WinApi.h"

#include <algorithm>
#include <string_view>

namespace {

LONG widthOf(const RECT& r)
{
    return r.right - r.left;
}
LONG heightOf(const RECT& r)
{
    return r.bottom - r.top;
}

// The place at (x, y) moved the least that puts it inside the screen.
RECT inside(const RECT& screen, LONG x, LONG y, SIZE size)
{
    x = std::max(screen.left, std::min(x, screen.right - size.cx));
    y = std::max(screen.top, std::min(y, screen.bottom - size.cy));
    return {x, y, x + size.cx, y + size.cy};
}

// A dialog is never the program's screen, however large: on the instrument it is shown over
// Duve's window, and shown on its own it stands on the desktop.
bool isDialog(HWND window)
{
    char16_t name[16] = {};
    ::GetClassNameW(window, name, 16);
    return std::u16string_view(name) == std::u16string_view(WC_DIALOGW);
}

} // namespace

RECT KeyboardPlacement(const RECT& screen, const RECT* field)
{
    const LONG height = heightOf(screen);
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

// Right of the field, else left, below or above it; where none has room, inside the screen at the
// right of the field.
RECT KeypadPlacement(const RECT& screen, const RECT& field, SIZE size)
{
    if (field.right + size.cx <= screen.right)
        return inside(screen, field.right, field.top, size);
    if (field.left - size.cx >= screen.left)
        return inside(screen, field.left - size.cx, field.top, size);
    if (field.bottom + size.cy <= screen.bottom)
        return inside(screen, field.left, field.bottom, size);
    if (field.top - size.cy >= screen.top)
        return inside(screen, field.left, field.top - size.cy, size);
    return inside(screen, field.right, field.top, size);
}

RECT ProgramScreen(HWND field, SIZE least)
{
    RECT desktop {};
    ::GetWindowRect(::GetDesktopWindow(), &desktop);
    if (!field)
        return desktop;
    const HWND root = ::GetAncestor(field, GA_ROOTOWNER);
    if (isDialog(root))
        return desktop;
    RECT program {};
    ::GetWindowRect(root, &program);
    RECT screen {};
    if (!::IntersectRect(&screen, &desktop, &program) || widthOf(screen) < least.cx || heightOf(screen) < least.cy)
        return desktop;
    return screen;
}
