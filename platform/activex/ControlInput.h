#pragma once
// Mouse and key messages as control events carry them: buttons (1 left, 2 right, 4 middle),
// shift state (1 Shift, 2 Ctrl, 4 Alt) and the position in pixels of the window.

#include "platform/win/WinTypes.h"

struct MouseEventArgs {
    SHORT button = 0;
    SHORT shift = 0;
    int x = 0;
    int y = 0;
};

// The arguments of a mouse message; for a button message, button names the button that went
// down or up, for a move, every button held.
MouseEventArgs MouseArgsOf(UINT message, WPARAM wParam, LPARAM lParam);
// The shift state now (for key events).
SHORT ShiftState();
