#include "platform/activex/ControlInput.h"

#include "platform/win/VirtualKeys.h"
#include "platform/win/WinApi.h"

namespace {

constexpr SHORT kLeft = 1;
constexpr SHORT kRight = 2;
constexpr SHORT kMiddle = 4;

SHORT heldButtons(WPARAM wParam)
{
    SHORT held = 0;
    if (wParam & MK_LBUTTON)
        held |= kLeft;
    if (wParam & MK_RBUTTON)
        held |= kRight;
    if (wParam & MK_MBUTTON)
        held |= kMiddle;
    return held;
}

} // namespace

SHORT ShiftState()
{
    SHORT shift = 0;
    if (GetKeyState(VK_SHIFT) < 0)
        shift |= 1;
    if (GetKeyState(VK_CONTROL) < 0)
        shift |= 2;
    if (GetKeyState(VK_MENU) < 0)
        shift |= 4;
    return shift;
}

MouseEventArgs MouseArgsOf(UINT message, WPARAM wParam, LPARAM lParam)
{
    MouseEventArgs args;
    args.x = GET_X_LPARAM(lParam);
    args.y = GET_Y_LPARAM(lParam);
    args.shift = ShiftState();
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
        args.button = kLeft;
        break;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
        args.button = kRight;
        break;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK:
        args.button = kMiddle;
        break;
    default:
        args.button = heldButtons(wParam);
        break;
    }
    return args;
}
