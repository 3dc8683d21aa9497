#pragma once
// The frame of pop-up windows (dialogs, message boxes, the keypad), which the platform draws
// itself: the instrument's screen has no window manager to give them a border and a caption, and
// neither has Xvfb. Overlapped main windows are left to the desktop, as before.

#include "platform/win/WinTypes.h"

#include <vector>

struct WindowObject;

namespace win {

// The widths of the border and caption a window of that style gets (left, top, right, bottom):
// a dialog frame (3 px), a thick frame (4) or a thin border (1), and a caption of 19 px above the
// client area; all zero for child and overlapped windows.
RECT frameInsets(DWORD style, DWORD exStyle);
// The caption bar and its close box in window coordinates; empty where the style has none.
RECT captionRect(const RECT& frame, DWORD style, int width);
RECT closeBoxRect(const RECT& frame, DWORD style, int width);
// Where a point of the window (window coordinates) lies: HTCLIENT within the frame, else
// HTCAPTION, HTCLOSE or HTBORDER.
LRESULT frameHitTest(HWND hwnd, POINT windowPoint);
// The window's frame is drawn again (WM_NCPAINT) before its next paint (table locked).
void invalidateFrameLocked(WindowObject& window, std::vector<DWORD>& threads);
void invalidateFrame(HWND hwnd);
// Whether the frame was due to be drawn; it is no longer.
bool takeFramePaint(HWND hwnd);

} // namespace win
