#pragma once
// Keyboard layouts as programs name them: eight hexadecimal digits, "00000409" for US English.
// The keys typed still come from the display's own layout; the process keeps which layout it
// activated, so that what a program chose reads back. Only the layouts of the platform's table
// load; any other name fails and the active layout stays.

#include "platform/win/WinTypes.h"

struct HKL__;
using HKL = HKL__*;

inline constexpr UINT KLF_ACTIVATE = 0x00000001;
// Characters of a layout name with its end.
inline constexpr int KL_NAMELENGTH = 9;

HKL LoadKeyboardLayoutW(LPCWSTR name, UINT flags);
// The layout active before; null when `layout` is not one this process loaded.
HKL ActivateKeyboardLayout(HKL layout, UINT flags);
HKL GetKeyboardLayout(DWORD threadId);
// `name` holds KL_NAMELENGTH characters.
BOOL GetKeyboardLayoutNameW(LPWSTR name);
