#pragma once
// Where the on-screen keyboard and keypad go. The keyboard: the lower two thirds of the program's
// screen at its full width, as on the instrument, unless its field would lie under it; then beside
// the field, above or below it where the screen leaves more room, at no less than a third of the
// screen's height. The keypad keeps its size and goes beside its field, inside the screen.

#include "platform/win/WinTypes.h"

RECT KeyboardPlacement(const RECT& screen, const RECT* field);
RECT KeypadPlacement(const RECT& screen, const RECT& field, SIZE size);
// The program's screen: the window the field belongs to, inside the desktop, where the program's
// window fills the screen as on the instrument; the desktop when that window is a dialog (shown on
// its own, as a gallery shows it) or is lower or narrower than `least`, or there is no field.
RECT ProgramScreen(HWND field, SIZE least);
