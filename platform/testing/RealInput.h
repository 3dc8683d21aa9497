#pragma once
// Input as a user gives it, for the window tests: clicks through SendInput, queued together as a
// touch tap delivers them while the user-interface thread is busy, then handled by the loop.

#include "platform/win/WinTypes.h"

namespace duve::testing {

// A left button down and up at a client point of the window, queued with no message handled
// between them.
void tap(HWND window, POINT client);
// A tap at the middle of the window.
void tap(HWND window);
// Handles every message waiting in the thread's queue, as the message loop would.
void pumpQueued();

} // namespace duve::testing
