#pragma once
// The stock events a control raises for the mouse and key messages it gets: MouseDown, MouseMove,
// MouseUp, DblClick for a left double click, KeyDown, KeyUp and KeyPress.

#include "platform/activex/ControlInput.h"

// Raises the event the message stands for, the position given in the control's event units by
// toUnits(const MouseEventArgs&) -> std::pair<float, float>; false, raising nothing, for any other
// message.
template <class Control, class ToUnits>
bool FireStockEvents(Control& control, UINT message, WPARAM wParam, LPARAM lParam, ToUnits toUnits)
{
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
    case WM_MOUSEMOVE: {
        const MouseEventArgs args = MouseArgsOf(message, wParam, lParam);
        const auto [x, y] = toUnits(args);
        FireStockMouseEvent(control, message, args, x, y);
        return true;
    }
    case WM_LBUTTONDBLCLK:
        control.Fire_DblClick();
        return true;
    default:
        return FireStockKeyEvent(control, message, wParam);
    }
}
