#pragma once
// Input from outside the program, as the touch screen's driver gives it: xdotool on the X display
// the test runs on (ctest -C xvfb), its taps reaching the window through Qt as a user's do.

#include "platform/win/WinTypes.h"

namespace duve::testing {

// The windows show on an X display that xdotool can drive.
bool onXDisplay();
// Taps at a client point of the window (each a down and an up with no delay between them): one,
// or two soon after each other as a double tap. The window's loop runs meanwhile; false when the
// window is not shown on the display or xdotool failed. The caller waits for what they do.
bool displayTap(HWND window, POINT client, int taps = 1);

} // namespace duve::testing
