// keybd_event and SendInput over the input router.

#include "platform/win/InputApi.h"

#include "platform/win/GuiThread.h"
#include "platform/win/InputRouter.h"
#include "platform/win/WinApi.h"
#include "platform/win/WindowInternals.h"

namespace {

// A key goes to the focus window, else the active one, else the foreground one; when all three are
// null, sendKey drops the key.
HWND keyTarget()
{
    if (auto focus = GetFocus())
        return focus;
    if (auto active = GetActiveWindow())
        return active;
    return GetForegroundWindow();
}

void sendKey(const KEYBDINPUT& key)
{
    auto target = keyTarget();
    if (!target)
        return;
    bool up = key.dwFlags & KEYEVENTF_KEYUP;
    // A Unicode event carries its UTF-16 unit in wScan and becomes a lone WM_CHAR, so its release
    // has nothing to post.
    if (key.dwFlags & KEYEVENTF_UNICODE) {
        if (!up)
            win::postInput(target, WM_CHAR, key.wScan, 1);
        return;
    }
    InputRouter::postKey(target, key.wVk, !up);
}

POINT mouseTarget(const MOUSEINPUT& mouse)
{
    auto cursor = InputRouter::cursor();
    if (!(mouse.dwFlags & MOUSEEVENTF_MOVE))
        return cursor;
    if (!(mouse.dwFlags & MOUSEEVENTF_ABSOLUTE))
        return {cursor.x + mouse.dx, cursor.y + mouse.dy};
    // Absolute coordinates run from 0 to 65535: on a screen 1920 wide, 32768 gives 960 and 65535
    // gives 1919, the last column. The 64-bit product keeps a large dx from overflowing.
    auto screen = GuiThread::screenSize();
    return {static_cast<LONG>(static_cast<long long>(mouse.dx) * screen.width() / 65536),
            static_cast<LONG>(static_cast<long long>(mouse.dy) * screen.height() / 65536)};
}

struct ButtonAction {
    DWORD m_flag;
    int m_key;
    UINT m_message;
};

// The press of a button stands before its release, so one input with both flags set posts them in
// the order of a click.
constexpr ButtonAction kButtons[] = {
    {MOUSEEVENTF_LEFTDOWN, VK_LBUTTON, WM_LBUTTONDOWN}, {MOUSEEVENTF_LEFTUP, VK_LBUTTON, WM_LBUTTONUP},
    {MOUSEEVENTF_RIGHTDOWN, VK_RBUTTON, WM_RBUTTONDOWN}, {MOUSEEVENTF_RIGHTUP, VK_RBUTTON, WM_RBUTTONUP},
    {MOUSEEVENTF_MIDDLEDOWN, VK_MBUTTON, WM_MBUTTONDOWN}, {MOUSEEVENTF_MIDDLEUP, VK_MBUTTON, WM_MBUTTONUP},
};

void sendMouse(const MOUSEINPUT& mouse)
{
    auto point = mouseTarget(mouse);
    if (mouse.dwFlags & MOUSEEVENTF_MOVE)
        InputRouter::postMouse(WM_MOUSEMOVE, point);
    for (const auto& button : kButtons) {
        if (!(mouse.dwFlags & button.m_flag))
            continue;
        // The key state is set before the post, so code that reacts to the message finds it
        // current.
        InputRouter::setKeyDown(button.m_key, button.m_message != WM_LBUTTONUP && button.m_message != WM_RBUTTONUP &&
                                                  button.m_message != WM_MBUTTONUP);
        InputRouter::postMouse(button.m_message, point);
    }
    // mouseData is unsigned, so a backward notch arrives as 0xFFFFFF88; the cast to LONG makes it
    // -120 again.
    if (mouse.dwFlags & MOUSEEVENTF_WHEEL) {
        auto target = GetFocus();
        InputRouter::postWheel(target ? target : WindowFromPoint(point), point,
                               static_cast<int>(static_cast<LONG>(mouse.mouseData)));
    }
}

} // namespace

void keybd_event(BYTE virtualKey, BYTE, DWORD flags, ULONG_PTR)
{
    KEYBDINPUT key;
    key.wVk = virtualKey;
    // With the Unicode bit left in, sendKey would take its character path and ignore the virtual
    // key.
    key.dwFlags = flags & ~KEYEVENTF_UNICODE;
    sendKey(key);
}

UINT SendInput(UINT count, const INPUT* inputs, int size)
{
    // A null array is accepted with a count of zero: the loop is skipped and the result is 0 with
    // no error set.
    if (size != static_cast<int>(sizeof(INPUT)) || (count && !inputs)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    for (UINT i = 0; i < count; ++i) {
        if (inputs[i].type == INPUT_KEYBOARD)
            sendKey(inputs[i].ki);
        else if (inputs[i].type == INPUT_MOUSE)
            sendMouse(inputs[i].mi);
    }
    return count;
}
