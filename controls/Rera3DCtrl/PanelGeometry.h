#pragma once
// The panel's clip inside its edge, in pixels: the edge is 2 pixels thick for a style mask of 4
// or more, 1 for 1 to 3 and none otherwise, and each side of the part mask takes it off.

#include "platform/win/WinTypes.h"

RECT PanelClip(LONG width, LONG height, LONG styleMask, LONG partMask);
