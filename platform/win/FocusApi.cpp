// Keyboard focus, activation and mouse capture. Each is kept per thread, as Windows keeps them
// per input queue; the foreground window is the process's.

#include "platform/win/WinApi.h"

#include "platform/win/HookApi.h"
#include "platform/win/InputRouter.h"
#include "platform/win/WindowInternals.h"

#include <atomic>

namespace {

// Each thread has its own three, so they need no lock, and GetFocus, GetActiveWindow and
// GetCapture answer only for the calling thread. The foreground window is shared by all threads
// and therefore atomic.
thread_local HWND t_focus = nullptr;
thread_local HWND t_active = nullptr;
thread_local HWND t_capture = nullptr;
std::atomic<HWND> g_foreground{nullptr};

bool ownedByThisThread(HWND hwnd)
{
    return GetWindowThreadProcessId(hwnd, nullptr) == GetCurrentThreadId();
}

} // namespace

namespace win {

void forgetInputState(HWND hwnd)
{
    if (t_focus == hwnd)
        t_focus = nullptr;
    if (t_active == hwnd)
        t_active = nullptr;
    if (t_capture == hwnd)
        t_capture = nullptr;
    HWND expected = hwnd;
    // Cleared only if it is still this window: another thread may have brought its own forward
    // meanwhile. A failed exchange writes the current value into `expected`, hence the local copy.
    g_foreground.compare_exchange_strong(expected, nullptr);
}

} // namespace win

HWND SetFocus(HWND hwnd)
{
    if (hwnd && !ownedByThisThread(hwnd)) {
        SetLastError(hwnd && IsWindow(hwnd) ? ERROR_ACCESS_DENIED : ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    auto old = t_focus;
    if (old == hwnd)
        return old;
    // Asked before anything changes, so a hook that refuses leaves focus and activation as they
    // were.
    if (win::callHooks(WH_CBT, HCBT_SETFOCUS, reinterpret_cast<WPARAM>(hwnd), reinterpret_cast<LPARAM>(old)))
        return nullptr;
    if (hwnd) {
        auto root = GetAncestor(hwnd, GA_ROOT);
        // Activation comes first, so the window hears WM_ACTIVATE before WM_SETFOCUS.
        if (root != t_active)
            SetActiveWindow(root);
    }
    // Stored before the messages go out: a WM_KILLFOCUS handler that calls GetFocus already gets
    // the new window.
    t_focus = hwnd;
    if (old && IsWindow(old))
        SendMessageW(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
    // The WM_KILLFOCUS handler may have moved the focus on or destroyed this window; WM_SETFOCUS
    // would then be untrue.
    if (hwnd && t_focus == hwnd && IsWindow(hwnd))
        SendMessageW(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
    return old;
}

HWND GetFocus()
{
    return t_focus;
}

HWND SetActiveWindow(HWND hwnd)
{
    if (hwnd) {
        if (!ownedByThisThread(hwnd)) {
            SetLastError(ERROR_ACCESS_DENIED);
            return nullptr;
        }
        hwnd = GetAncestor(hwnd, GA_ROOT);
    }
    auto old = t_active;
    if (old == hwnd)
        return old;
    if (hwnd) {
        CBTACTIVATESTRUCT activate{FALSE, old};
        if (win::callHooks(WH_CBT, HCBT_ACTIVATE, reinterpret_cast<WPARAM>(hwnd), reinterpret_cast<LPARAM>(&activate)))
            return nullptr;
    }
    t_active = hwnd;
    if (old && IsWindow(old)) {
        SendMessageW(old, WM_NCACTIVATE, FALSE, 0);
        SendMessageW(old, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), reinterpret_cast<LPARAM>(hwnd));
    }
    if (!hwnd) {
        // A thread with no active window keeps no focus either. This does not recurse, since
        // SetFocus activates only for a window that is not null.
        if (t_focus)
            SetFocus(nullptr);
        return old;
    }
    g_foreground = hwnd;
    SendMessageW(hwnd, WM_NCACTIVATE, TRUE, 0);
    SendMessageW(hwnd, WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, 0), reinterpret_cast<LPARAM>(old));
    return old;
}

HWND GetActiveWindow()
{
    return t_active;
}

BOOL SetForegroundWindow(HWND hwnd)
{
    if (!IsWindow(hwnd))
        return FALSE;
    // For another thread's window only the process-wide foreground changes; that thread's active
    // window and focus stay as they are.
    if (ownedByThisThread(hwnd))
        SetActiveWindow(hwnd);
    g_foreground = GetAncestor(hwnd, GA_ROOT);
    return TRUE;
}

HWND GetForegroundWindow()
{
    auto hwnd = g_foreground.load();
    return IsWindow(hwnd) ? hwnd : nullptr;
}

HWND SetCapture(HWND hwnd)
{
    if (hwnd && !ownedByThisThread(hwnd))
        return nullptr;
    auto old = t_capture;
    t_capture = hwnd;
    // Capturing the same window again sends nothing. The new capture is already stored, so a
    // handler sees it through GetCapture.
    if (old && old != hwnd && IsWindow(old))
        SendMessageW(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
    return old;
}

BOOL ReleaseCapture()
{
    auto old = t_capture;
    t_capture = nullptr;
    if (old && IsWindow(old))
        SendMessageW(old, WM_CAPTURECHANGED, 0, 0);
    return TRUE;
}

HWND GetCapture()
{
    return t_capture;
}

SHORT GetKeyState(int virtualKey)
{
    return InputRouter::threadKeyState(virtualKey);
}

SHORT GetAsyncKeyState(int virtualKey)
{
    // Keeps only the high bit, which makes the SHORT negative while the key is down.
    return static_cast<SHORT>(InputRouter::keyState(virtualKey) & 0x8000);
}

BOOL GetCursorPos(POINT* point)
{
    if (!point)
        return FALSE;
    *point = InputRouter::cursor();
    return TRUE;
}

// Moves the cursor position this layer reports; the pointer of a real display stays put.
BOOL SetCursorPos(int x, int y)
{
    InputRouter::setCursor({x, y});
    return TRUE;
}
