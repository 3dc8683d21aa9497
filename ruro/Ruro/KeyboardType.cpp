#include "ruro/Ruro/KeyboardType.h"

#include "ruro/Ruro/RuroMessages.h"

#include "platform/win/WinApi.h"

namespace {

HWND g_keyboardTypeWindow = nullptr;

} // namespace

void SetHWnd(HWND window) { g_keyboardTypeWindow = window; }

UINT ruro_GetKeyBoardType()
{
    if (!g_keyboardTypeWindow)
        return kNoKeyboard;
    return static_cast<UINT>(::SendMessageW(g_keyboardTypeWindow, RURO_WM_KEYBOARD_TYPE, 0, 0));
}
