#pragma once
// Synthetic input with the Windows names: keys and mouse actions that reach the program's windows
// as the keyboard's and the mouse's would. Keys go to the calling thread's focus window (else its
// active window); mouse actions to the capture or the window under the point.

#include "platform/win/WinTypes.h"

inline constexpr DWORD KEYEVENTF_EXTENDEDKEY = 0x0001;
inline constexpr DWORD KEYEVENTF_KEYUP = 0x0002;
inline constexpr DWORD KEYEVENTF_UNICODE = 0x0004;
inline constexpr DWORD KEYEVENTF_SCANCODE = 0x0008;
inline constexpr DWORD MOUSEEVENTF_MOVE = 0x0001;
inline constexpr DWORD MOUSEEVENTF_LEFTDOWN = 0x0002;
inline constexpr DWORD MOUSEEVENTF_LEFTUP = 0x0004;
inline constexpr DWORD MOUSEEVENTF_RIGHTDOWN = 0x0008;
inline constexpr DWORD MOUSEEVENTF_RIGHTUP = 0x0010;
inline constexpr DWORD MOUSEEVENTF_MIDDLEDOWN = 0x0020;
inline constexpr DWORD MOUSEEVENTF_MIDDLEUP = 0x0040;
inline constexpr DWORD MOUSEEVENTF_WHEEL = 0x0800;
inline constexpr DWORD MOUSEEVENTF_ABSOLUTE = 0x8000;
inline constexpr DWORD INPUT_MOUSE = 0;
inline constexpr DWORD INPUT_KEYBOARD = 1;
inline constexpr DWORD INPUT_HARDWARE = 2;

struct MOUSEINPUT {
    LONG dx = 0;
    LONG dy = 0;
    DWORD mouseData = 0;
    DWORD dwFlags = 0;
    DWORD time = 0;
    ULONG_PTR dwExtraInfo = 0;
};

struct KEYBDINPUT {
    WORD wVk = 0;
    WORD wScan = 0;
    DWORD dwFlags = 0;
    DWORD time = 0;
    ULONG_PTR dwExtraInfo = 0;
};

struct HARDWAREINPUT {
    DWORD uMsg = 0;
    WORD wParamL = 0;
    WORD wParamH = 0;
};

struct INPUT {
    DWORD type = INPUT_KEYBOARD;
    union {
        MOUSEINPUT mi;
        KEYBDINPUT ki;
        HARDWAREINPUT hi;
    };
    INPUT() : mi() { }
};

// The scan code is not modelled.
void keybd_event(BYTE virtualKey, BYTE scan, DWORD flags, ULONG_PTR extraInfo);
// Returns how many inputs were inserted; 0 with ERROR_INVALID_PARAMETER for a wrong size.
// KEYEVENTF_UNICODE posts the character (wScan) as WM_CHAR; MOUSEEVENTF_ABSOLUTE coordinates run
// from 0 to 65535 across the screen, others move relative to the cursor. MOUSEEVENTF_WHEEL turns
// the wheel by mouseData (signed) for the focus window, else the window under the cursor.
UINT SendInput(UINT count, const INPUT* inputs, int size);

// The key and shift state (high byte: 1 Shift, 2 Ctrl) that types a character on the US layout;
// -1 when no key does. Control characters are Ctrl with their letter, except Backspace, Tab,
// Enter and Escape, which have keys of their own.
SHORT VkKeyScanA(CHAR character);
SHORT VkKeyScanW(WCHAR character);
