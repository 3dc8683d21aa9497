#pragma once
// Scrolling a window's contents, with the Windows names. The scroll bars of WS_HSCROLL and
// WS_VSCROLL windows (SetScrollInfo and the rest) are the controls layer's.

#include "platform/win/WinTypes.h"

inline constexpr UINT SW_SCROLLCHILDREN = 0x0001;
inline constexpr UINT SW_INVALIDATE = 0x0002;
inline constexpr UINT SW_ERASE = 0x0004;

// Moves the pixels of the client area (or of `rect`, clipped to `clip`) by dx, dy and makes the
// part uncovered invalid. ScrollWindow moves the children too when rect is null.
BOOL ScrollWindow(HWND hwnd, int dx, int dy, const RECT* rect, const RECT* clip);
int ScrollWindowEx(HWND hwnd, int dx, int dy, const RECT* rect, const RECT* clip, HRGN update, RECT* updateRect,
                   UINT flags);
