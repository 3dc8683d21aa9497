/*
 * Holds the handle of one registered window and sends it a message whenever the keyboard type is
 * asked for, so the answer is as current as that window's own. FixedKeyboardType supplies such a
 * window, with the type stored in its user data, and puts back the earlier handle at its end.
 */
#include "ruro/Ruro/KeyboardType.h"

#include "ruro/Ruro/RuroMessages.h"

#include "platform/win/WinApi.h"

namespace {

HWND g_keyboardTypeWindow = nullptr;

LRESULT answerKeyboardType(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == RURO_WM_KEYBOARD_TYPE)
        return static_cast<LRESULT>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    return ::DefWindowProcW(window, message, wParam, lParam);
}

} // namespace

void SetHWnd(HWND window) { g_keyboardTypeWindow = window; }

UINT ruro_GetKeyBoardType()
{
    if (!g_keyboardTypeWindow)
        return kNoKeyboard;
    return static_cast<UINT>(::SendMessageW(g_keyboardTypeWindow, RURO_WM_KEYBOARD_TYPE, 0, 0));
}

FixedKeyboardType::FixedKeyboardType(UINT type)
{
    static const ATOM windowClass = [] {
        WNDCLASSW description{};
        description.lpfnWndProc = answerKeyboardType;
        description.lpszClassName = u"RuroFixedKeyboardType";
        return ::RegisterClassW(&description);
    }();
    (void)windowClass;
    m_window = ::CreateWindowExW(0, u"RuroFixedKeyboardType", u"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    ::SetWindowLongPtrW(m_window, GWLP_USERDATA, static_cast<LONG_PTR>(type));
    m_previous = g_keyboardTypeWindow;
    SetHWnd(m_window);
}

FixedKeyboardType::~FixedKeyboardType()
{
    // If another window has been registered since, that one stays registered.
    if (g_keyboardTypeWindow == m_window)
        SetHWnd(m_previous);
    ::DestroyWindow(m_window);
}
