#pragma once
// The caret, with the Windows names: one per thread, owned by a window of that thread, created
// hidden, shown and hidden by a count, blinking at the system's rate. The platform draws it over
// the window (inverting what is there) when the window is shown or captured, so that painting
// never has to hide it first.

#include "platform/win/WinTypes.h"

// A bitmap of (HBITMAP)1 makes a gray caret; any other bitmap gives a solid caret of the width
// and height given (its shape is not read). A width or height of 0 is the system's border size.
BOOL CreateCaret(HWND hwnd, HBITMAP bitmap, int width, int height);
BOOL DestroyCaret();
// A null window means the thread's caret, whichever window owns it.
BOOL ShowCaret(HWND hwnd);
BOOL HideCaret(HWND hwnd);
// Client coordinates of the owner; moving the caret starts its blink afresh, shown.
BOOL SetCaretPos(int x, int y);
BOOL GetCaretPos(POINT* point);
// Milliseconds between the shown and hidden phases, for every thread; INFINITE: no blinking.
UINT GetCaretBlinkTime();
BOOL SetCaretBlinkTime(UINT milliseconds);
