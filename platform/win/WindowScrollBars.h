#pragma once
// What the controls layer needs of the window layer for the scroll bars of WS_HSCROLL and
// WS_VSCROLL windows. Departing from Windows, such a bar is a window of its own (a scroll-bar
// control), a child kept beside the client area: the client area is the window less the bars
// its style shows, and the bars move with the window. The bars are among the window's children.
// A window's bar is made by its first scroll call (SetScrollInfo, ShowScrollBar...): until then
// its client area is whole, and controls that draw their own bars (list boxes) keep it whole.

#include "platform/win/WinTypes.h"

namespace win {

// bar: 0 horizontal (SB_HORZ), 1 vertical (SB_VERT).
bool setWindowScrollBar(HWND owner, int bar, HWND control);
HWND windowScrollBar(HWND owner, int bar);
bool isWindowScrollBar(HWND hwnd);
// Places and shows (or hides) the bars as the owner's size and WS_HSCROLL / WS_VSCROLL say.
void placeWindowScrollBars(HWND owner);

} // namespace win
