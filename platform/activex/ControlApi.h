#pragma once
// The Win32 calls the controls make that the window and drawing layers leave to the control
// runtime: frame controls, DrawStateA with prefixed text and the disabled look of text, bitmaps
// and icons, the "A" window-long and window-procedure calls, and yielding to the message loop.
// "A" strings are UTF-8, as everywhere in the platform.

#include "platform/gdi/GdiApi.h"

inline constexpr UINT DFC_CAPTION = 1;
inline constexpr UINT DFC_MENU = 2;
inline constexpr UINT DFC_SCROLL = 3;
inline constexpr UINT DFC_BUTTON = 4;
inline constexpr UINT DFCS_BUTTONCHECK = 0x0000;
inline constexpr UINT DFCS_BUTTONRADIO = 0x0004;
inline constexpr UINT DFCS_BUTTON3STATE = 0x0008;
inline constexpr UINT DFCS_BUTTONPUSH = 0x0010;
inline constexpr UINT DFCS_SCROLLUP = 0x0000;
inline constexpr UINT DFCS_SCROLLDOWN = 0x0001;
inline constexpr UINT DFCS_SCROLLLEFT = 0x0002;
inline constexpr UINT DFCS_SCROLLRIGHT = 0x0003;
inline constexpr UINT DFCS_SCROLLCOMBOBOX = 0x0005;
inline constexpr UINT DFCS_INACTIVE = 0x0100;
inline constexpr UINT DFCS_PUSHED = 0x0200;
inline constexpr UINT DFCS_CHECKED = 0x0400;
inline constexpr UINT DFCS_FLAT = 0x4000;
inline constexpr UINT DFCS_MONO = 0x8000;

inline constexpr UINT DST_COMPLEX = 0x0000;
inline constexpr UINT DST_PREFIXTEXT = 0x0002;

// Push buttons and check boxes (a three-state box checked shows a grey mark on the face colour)
// of DFC_BUTTON, and the arrow buttons of DFC_SCROLL (the combo box's is a down arrow); FALSE for
// the other types.
BOOL DrawFrameControl(HDC hdc, RECT* rect, UINT type, UINT state);

// DST_TEXT, DST_PREFIXTEXT (data: UTF-8 text, dataLength: its bytes, 0 for all of it),
// DST_BITMAP, DST_ICON (data: the handle) and DST_COMPLEX (the callback); width and height 0 take
// the natural size. DSS_DISABLED draws the embossed look: the highlight one pixel right and down,
// the shadow over it, for text in its shape and for pictures where they are dark. DSS_MONO draws
// a bitmap or icon as a silhouette in the brush's colour (white counts as background).
BOOL DrawStateA(HDC hdc, HBRUSH brush, DRAWSTATEPROC proc, LPARAM data, WPARAM dataLength, int x, int y, int width,
    int height, UINT flags);

// Window longs and procedures hold no text, so the "A" forms are the "W" ones. A 32-bit long
// cannot hold a procedure address here: GWL_WNDPROC fails with ERROR_INVALID_INDEX (use
// SetWindowLongPtrW).
LONG SetWindowLongA(HWND hwnd, int index, LONG value);
LONG GetWindowLongA(HWND hwnd, int index);
LRESULT CallWindowProcA(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

