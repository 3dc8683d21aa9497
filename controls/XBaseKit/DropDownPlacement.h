#pragma once
// Where the drop-down field's pop-up goes on the screen, in pixels: below the field when it fits,
// else above it, else in the larger of the two spaces (above when they are equal); shifted left
// to keep its right edge on the screen unless that would push its left edge off.

#include "platform/win/WinTypes.h"

RECT PlaceDropDown(const RECT& field, double width, double height, SIZE screen);
