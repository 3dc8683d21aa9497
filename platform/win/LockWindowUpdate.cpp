// The one window whose updates are frozen while a caller rearranges it in several steps.

#include "platform/win/WinApi.h"

#include <mutex>

namespace {

std::mutex g_lock;
HWND g_locked = nullptr;

} // namespace

BOOL LockWindowUpdate(HWND hwnd)
{
    HWND unlocked = nullptr;
    {
        std::lock_guard guard(g_lock);
        if (hwnd) {
            if (g_locked || !IsWindow(hwnd))
                return FALSE;
            g_locked = hwnd;
            return TRUE;
        }
        unlocked = g_locked;
        g_locked = nullptr;
    }
    if (unlocked && IsWindow(unlocked))
        RedrawWindow(unlocked, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_ERASE);
    return TRUE;
}
