#pragma once
// Ruro's private window messages: numbers shared with the host programs.

#include "platform/com/Types.h"

inline constexpr UINT RURO_WM_ICONTEXT_DOWN = 100;
inline constexpr UINT RURO_WM_KEYBOARD_TYPE = 1521;
// wParam the control id (a combo's for its edit part); lParam one of the entry reports below.
inline constexpr UINT RURO_WM_ENTRY = 1523;
inline constexpr LPARAM kEntryFromKeyboard = 1;
inline constexpr LPARAM kEntryFocusLost = 2;
inline constexpr LPARAM kEntryEnter = 3;
inline constexpr UINT RURO_WM_EDIT_LBUTTONDOWN = 1571;
inline constexpr UINT RURO_WM_EDIT_LBUTTONDBLCLK = 1572;
inline constexpr UINT RURO_WM_EDIT_KEYDOWN = 1573;
inline constexpr UINT RURO_WM_EDIT_KEYUP = 1574;
