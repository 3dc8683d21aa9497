#pragma once
// Moving and sizing the open dialog's windows by amounts, in pixels.

#include "platform/win/WinTypes.h"

namespace windowmoves {

// A child window by (dx, dy) inside its parent, size kept.
void MoveWindowBy(HWND window, int dx, int dy);
// A window's size changed by (dw, dh), position kept.
void ResizeWindowBy(HWND window, int dw, int dh);
// At least the minimum size; with a reference window, centred on it (never off the top or left).
void EnsureWindowSize(HWND window, int minWidth, int minHeight, HWND reference);

} // namespace windowmoves
