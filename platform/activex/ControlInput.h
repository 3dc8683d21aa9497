#pragma once
// Mouse and key messages as control events carry them: buttons (1 left, 2 right, 4 middle),
// shift state (1 Shift, 2 Ctrl, 4 Alt) and the position in pixels of the window.

#include "platform/win/WinConstants.h"
#include "platform/win/WinTypes.h"

struct MouseEventArgs {
    SHORT button = 0;
    SHORT shift = 0;
    int x = 0;
    int y = 0;
};

// The arguments of a mouse message; for a button message, button names the button that went
// down or up, for a move, every button held.
MouseEventArgs MouseArgsOf(UINT message, WPARAM wParam, LPARAM lParam);
// The shift state now (for key events).
SHORT ShiftState();

// Raises the stock mouse event that a mouse message stands for on the control: MouseMove for a
// move, MouseDown for a button going down, MouseUp for any other; x and y are in the units of the
// control's events.
template <class Control>
void FireStockMouseEvent(Control& control, UINT message, const MouseEventArgs& args, float x, float y)
{
    if (message == WM_MOUSEMOVE)
        control.Fire_MouseMove(args.button, args.shift, x, y);
    else if (message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN)
        control.Fire_MouseDown(args.button, args.shift, x, y);
    else
        control.Fire_MouseUp(args.button, args.shift, x, y);
}

// Raises the stock key event that a key message stands for on the control: KeyDown, KeyUp or
// KeyPress. False, raising nothing, for any other message.
template <class Control>
bool FireStockKeyEvent(Control& control, UINT message, WPARAM wParam)
{
    switch (message) {
    case WM_KEYDOWN:
        control.Fire_KeyDown(static_cast<SHORT>(wParam), ShiftState());
        return true;
    case WM_KEYUP:
        control.Fire_KeyUp(static_cast<SHORT>(wParam), ShiftState());
        return true;
    case WM_CHAR:
        control.Fire_KeyPress(static_cast<SHORT>(wParam));
        return true;
    default:
        return false;
    }
}
