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

// A window of its own answering the keyboard-type question with one type, registered while it
// lives (the window registered before comes back after it): for a program that has no frame
// reading the setting (the galleries, the dialogs' tests).
class FixedKeyboardType {
public:
    explicit FixedKeyboardType(UINT type);
    ~FixedKeyboardType();
    FixedKeyboardType(const FixedKeyboardType&) = delete;
    FixedKeyboardType& operator=(const FixedKeyboardType&) = delete;

private:
    HWND m_window = nullptr;
    HWND m_previous = nullptr;
};
