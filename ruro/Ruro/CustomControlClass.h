#pragma once
// Window classes that let dialog templates place a Ruro control by class name: the first message
// of a window without a framework object gives it a new one, which deletes itself after the
// window is destroyed.

#include "platform/framework/CWnd.h"

#include <string_view>

using CustomControlFactory = CWnd* (*)();

// Registers a global class with an arrow cursor and no background; FALSE when it is refused.
BOOL registerCustomControlClass(std::u16string_view name, HINSTANCE instance, WNDPROC procedure);
BOOL unregisterCustomControlClass(std::u16string_view name, HINSTANCE instance);
// The window procedure's body: attach a new control when the window has none, then dispatch.
LRESULT dispatchToCustomControl(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, CustomControlFactory factory);

template <typename Control>
LRESULT customControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return dispatchToCustomControl(hwnd, message, wParam, lParam, [] { return static_cast<CWnd*>(new Control); });
}
