#pragma once
// Which on-screen keyboard the fields open: asked of the window the host registered.

#include "platform/win/WinTypes.h"

inline constexpr UINT kNoKeyboard = 0;
inline constexpr UINT kQwertyKeyboard = 1;
inline constexpr UINT kAlphabeticalKeyboard = 2;
inline constexpr UINT kAzertyKeyboard = 3;

void SetHWnd(HWND window);
// The registered window's answer to message 1521; 0 without a window.
UINT ruro_GetKeyBoardType();
