#pragma once
// All windows of the process by handle, and the one mutex that guards them. Handles are never
// reused, so a stale handle is simply not found.

#include "platform/win/WindowObject.h"

#include <map>
#include <mutex>

class WindowTable {
public:
    static WindowTable& instance();

    std::mutex& mutex() { return m_mutex; }

    // The functions below expect the mutex held.
    WindowObject* find(HWND hwnd) const;
    HWND add(std::unique_ptr<WindowObject> window);
    std::unique_ptr<WindowObject> remove(HWND hwnd);
    // Top-level windows, top of the z-order first (message-only windows not included).
    std::vector<HWND>& topLevels() { return m_topLevels; }
    // Every window in creation order.
    std::vector<HWND> all() const;
    // The sibling list a window is in.
    std::vector<HWND>* siblingsOf(const WindowObject& window);

private:
    std::mutex m_mutex;
    std::map<ULONG_PTR, std::unique_ptr<WindowObject>> m_windows;
    std::vector<HWND> m_topLevels;
    std::vector<HWND> m_messageOnly;
    // Taken from the process's slot at the first window.
    ULONG_PTR m_nextHandle = 0;
};

using WindowLock = std::unique_lock<std::mutex>;
inline WindowLock lockWindows()
{
    return WindowLock(WindowTable::instance().mutex());
}
