#pragma once
// Input as a user gives it, for the window tests: clicks through SendInput, queued together as a
// touch tap delivers them while the user-interface thread is busy, then handled by the loop.

#include "platform/win/WinTypes.h"

#include <chrono>
#include <functional>
#include <string_view>

namespace duve::testing {

// A left button down and up at a client point of the window, queued with no message handled
// between them.
void tap(HWND window, POINT client);
// A tap at the middle of the window.
void tap(HWND window);
// Two taps at one point, quick enough to make a double click.
void doubleTap(HWND window, POINT client);
// A press at one client point, moved in steps to another and released there, as a finger drags.
void drag(HWND window, POINT from, POINT to);
// The left button going down, then (once the program has handled what it wanted) up, possibly
// elsewhere, as a finger rests before it slides off: the pointer moves to each point first.
void press(HWND window, POINT client);
void release(HWND window, POINT client);
// One wheel notch at a client point: towards the user (down) or away from the user (up).
void wheel(HWND window, POINT client, bool down);
// Keys through the keyboard: a virtual key pressed and released, and text typed as characters.
void pressKey(int virtualKey);
void typeText(std::u16string_view text);
// Handles every message waiting in the thread's queue, as the message loop would.
void pumpQueued();
// The loop run until `done` says so, asked after every message: a state that one message sets and
// the next one ends (a trace added, then the run over) is seen even when both wait in the queue.
// False when `limit` passed first.
bool pumpUntil(const std::function<bool()>& done, std::chrono::steady_clock::duration limit);

// The descendant of `parent` with the control id, searched through child dialogs and pages.
HWND descendantWithId(HWND parent, int id);

} // namespace duve::testing
