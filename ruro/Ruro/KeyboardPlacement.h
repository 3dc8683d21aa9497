#pragma once
// Where the on-screen keyboard goes: the lower two thirds of the program's screen at its full
// width, as on the instrument, unless its field would lie under it; then beside the field, above or
// below it where the screen leaves more room, at no less than a third of the screen's height.

#include "platform/win/WinTypes.h"

RECT KeyboardPlacement(const RECT& screen, const RECT* field);
