#pragma once
// Input through a real X display, as a user gives it (xdotool on Xvfb), for the tests that run
// there: the pointer goes to a point of one of this process's windows, found by what it is, and a
// tap presses and releases the button at once. The events queue in the X server; the test then
// handles its messages until what it waits for has happened.

#include "platform/win/WinTypes.h"

#include <functional>
#include <string>
#include <vector>

namespace duve::testing::display {

// Whether X shows the top-level window of `window`: its messages are handled until it is exposed,
// for as long as only a hang would take.
bool shown(HWND window);
// Handles messages until `done` holds, for as long as only a hang would take.
bool waitFor(const std::function<bool()>& done);
// The xdotool words that bring the pointer to a client point of the window.
std::vector<std::string> pointerTo(HWND window, POINT client);
// A tap at a client point of the window, or at its middle.
bool tap(HWND window, POINT client);
bool tap(HWND window);
// A finger pressed at one client point, moved in steps to another and lifted there.
bool drag(HWND window, POINT from, POINT to, int steps);
// The same drag in three calls, so that the test can look at the window while the finger is down:
// the button pressed at a point, the pointer moved in steps to another, the button lifted.
bool press(HWND window, POINT client);
bool move(HWND window, POINT from, POINT to, int steps);
bool release();
// One wheel notch at a client point: towards the user (down) or away from the user (up).
bool wheel(HWND window, POINT client, bool towardsUser);
// Keys by their X names ("Right", "shift+h", "Return"), to the window's top-level window, which
// takes the keyboard first.
bool keys(HWND window, const std::vector<std::string>& names);
// Text typed on the keyboard, to the window's top-level window.
bool type(HWND window, const std::string& text);

} // namespace duve::testing::display

namespace duve::testing {

// The windows show on an X display that xdotool can drive.
bool onXDisplay();
// Taps at a client point of the window (each a down and an up with no delay between them): one,
// or two soon after each other as a double tap. The window's loop runs meanwhile; false when the
// window is not shown on the display or xdotool failed. The caller waits for what they do.
bool displayTap(HWND window, POINT client, int taps = 1);

} // namespace duve::testing
