#pragma once
// Windows of the user's other processes. Each process that makes windows takes a slot (1 to 511)
// in a folder of the user's own, by a lock file it holds while it lives; the slot is the top of
// every window handle it makes, so that a handle names its process. A process that registers a
// window message answers the others on a Unix domain socket of its slot: it lists its top-level
// windows, says whether a handle is a window, and sends and posts to its windows what the others
// send and post. Registered message numbers come from one table of names in that folder, so that
// every process gets the same number for a name.

#include "platform/win/WinTypes.h"

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace win::processes {

// This process's slot, taken on first use; 0 when the folder cannot be used (the process then
// keeps to itself).
unsigned processSlot();
// The first handle of this process's windows.
ULONG_PTR firstHandle();
// Whether a handle belongs to another process's slot.
bool isOtherProcessHandle(HWND hwnd);

// Starts answering the other processes (once).
void answerOtherProcesses();

struct OtherWindow {
    HWND handle = nullptr;
    bool visible = false;
    std::u16string className;
    std::u16string title;
};
// The top-level windows of the other answering processes, each process's in its z-order.
std::vector<OtherWindow> otherTopLevelWindows();

// A window of another process as a tool sees it from outside: what it is, where it lies on the
// screen and whether it takes input.
struct OtherWindowFacts {
    HWND handle = nullptr;
    // Null for a top-level window.
    HWND parent = nullptr;
    HWND owner = nullptr;
    std::u16string className;
    std::u16string text;
    DWORD style = 0;
    DWORD exStyle = 0;
    LONG_PTR id = 0;
    RECT screenRect{};
    // The window and its ancestors are shown.
    bool visible = false;
    // The window runs a modal loop (a dialog box, a message box, a modal sheet).
    bool modal = false;
};
struct OtherProcessWindows {
    int process = 0;
    // The top-level windows, top of the z-order first, each followed by its tree (depth first,
    // the top of each sibling list first).
    std::vector<OtherWindowFacts> windows;
};
// Every window of each other answering process.
std::vector<OtherProcessWindows> otherProcessWindows();

bool isOtherProcessWindow(HWND hwnd);
// Sends to a window of another process and waits, handling the sends made to this thread
// meanwhile (as a send to another thread does). False when the window is gone or the deadline
// passed. WM_COPYDATA carries its bytes; the programs' own messages (WM_USER and above, the
// registered ones) their two values as they are; of the system's other messages only WM_NULL and
// WM_CLOSE pass, since the others' values point into the sender's memory.
bool sendToOtherProcess(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
    std::optional<std::chrono::steady_clock::time_point> deadline, LRESULT& result);
bool postToOtherProcess(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// The number of a registered message name (compared without case) in the user's table; 0 when
// the table cannot be used or is full.
UINT sharedMessageNumber(std::u16string_view name);

} // namespace win::processes
