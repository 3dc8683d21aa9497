#pragma once
// The modal loops this thread runs, and whether one was asked to end and has not returned yet.
// Automated input waits for such a loop, so that its next step acts in the window the loop gives
// back rather than in the one going (a handler may go on after ending its dialog, pumping). And
// the messages being dispatched on this thread: a window that a handler still waiting below may
// use is not destroyed from a nested loop.

#include "platform/win/WinTypes.h"

#include <vector>

namespace win {

// Keeps a modal window's owner from input while the window is up: the owner and the windows that
// own it in turn (the main window under a pop-up the user works in), each one that was enabled.
class DisabledOwners {
public:
    explicit DisabledOwners(HWND owner);
    ~DisabledOwners();
    DisabledOwners(const DisabledOwners&) = delete;
    DisabledOwners& operator=(const DisabledOwners&) = delete;

    // Enables them again, the owner last so that it can take the activation back; once.
    void restore();
    // The owner, when it was disabled here; null otherwise.
    HWND owner() const;

private:
    HWND m_owner = nullptr;
    std::vector<HWND> m_windows;
};

// Marks a window's modal loop for as long as it runs.
class ModalLoopScope {
public:
    explicit ModalLoopScope(HWND window);
    ~ModalLoopScope();
    ModalLoopScope(const ModalLoopScope&) = delete;
    ModalLoopScope& operator=(const ModalLoopScope&) = delete;

private:
    HWND m_window;
};

// A test program watches the modal loops that start: one that nothing in the process answers would
// wait for nobody. While an ExpectedModalLoops lives, on any thread, the loops that start are
// expected (a test's steps, a message-box hook); any other goes to the watch as it starts, before
// it takes a message. Without a watch (outside the tests) nothing changes.
class ExpectedModalLoops {
public:
    // Counts only when `expected` (a box while a hook answers the boxes).
    explicit ExpectedModalLoops(bool expected = true);
    ~ExpectedModalLoops();
    ExpectedModalLoops(const ExpectedModalLoops&) = delete;
    ExpectedModalLoops& operator=(const ExpectedModalLoops&) = delete;

private:
    bool m_expected;
};

// Called on the loop's thread with its window, which it may destroy: the loop then ends at once.
using ModalLoopWatch = void (*)(HWND window);
// Returns the watch it replaces.
ModalLoopWatch setModalLoopWatch(ModalLoopWatch watch);

// The window's modal loop was asked to end; nothing when it runs none on this thread. The loops of
// the windows it owns end with it, as cancelled: a keyboard never outlives the dialog it types for.
void endModalLoop(HWND window);
// The window's loop is to end because a window that owns it ended; its answer is a cancel.
bool endedWithOwner(HWND window);
// The innermost modal loop of this thread was asked to end and has not returned yet.
bool modalLoopEnding();
// The window of the innermost modal loop this thread runs; null when it runs none.
HWND innermostModalWindow();
// What a modal window opened without an owner belongs to and holds: the window the user works in,
// that of the innermost modal loop (whichever window X has made active), else the active one, when
// it takes input; null when neither does. Every host has it, with a main window or without one.
HWND ownerForModal();

// Counts a message dispatch of this thread for as long as its handler runs.
class DispatchScope {
public:
    DispatchScope();
    ~DispatchScope();
    DispatchScope(const DispatchScope&) = delete;
    DispatchScope& operator=(const DispatchScope&) = delete;
};

// The messages this thread is dispatching, the innermost included: more than one while a handler
// waits in a loop of its own (a modal one, or a wait that pumps).
int dispatchDepth();
// The window runs a modal loop on any thread of the process (for what other processes are told).
bool runsModalLoop(HWND window);

} // namespace win
