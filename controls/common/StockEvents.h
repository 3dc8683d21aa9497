#pragma once
// The stock events a control raises for the mouse messages it gets: MouseDown, MouseMove, MouseUp,
// DblClick for a left double click, and the click of the control's surface. The key events are
// FireStockKeyEvent's.

#include "controls/common/ClickTracker.h"
#include "platform/activex/ControlInput.h"

// Raises the mouse event the message stands for, the position given in the control's event units
// by toUnits(const MouseEventArgs&) -> std::pair<float, float>; false, raising nothing, for any
// other message.
template <class Control, class ToUnits>
bool FireStockMouseEvents(Control& control, UINT message, WPARAM wParam, LPARAM lParam, ToUnits toUnits)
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
        return false;
    }
}

// The mouse events as above and the surface's click: a left press on the control, then its
// release inside it, raises Click after MouseUp.
template <class Control, class ToUnits>
bool FireSurfaceMouseEvents(Control& control, ClickTracker& click, CWnd& window, UINT message, WPARAM wParam,
    LPARAM lParam, ToUnits toUnits)
{
    if (message == WM_LBUTTONDOWN)
        click.Press(window);
    const bool pressed = message == WM_LBUTTONUP && click.Release(window);
    const bool handled = FireStockMouseEvents(control, message, wParam, lParam, toUnits);
    if (pressed && ClickTracker::Inside(window, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), ClickTracker::Edges::Excluded))
        control.Fire_Click();
    return handled;
}
