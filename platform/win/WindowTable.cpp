/*
 * Owns the window objects in a map by handle and keeps the z-order lists of handles in step with
 * it. Adding enters a window in both, and removing takes it out of both and hands the object to
 * the caller. Which list applies follows from the window's parent or its message-only mark.
 */
#include "platform/win/WindowTable.h"

#include "platform/win/HostWindow.h"
#include "platform/win/ProcessWindows.h"
#include "platform/win/WindowSurface.h"

#include <algorithm>

// Never destroyed: threads that end while the process exits still reach it.
WindowTable& WindowTable::instance()
{
    static auto* table = new WindowTable;
    return *table;
}

WindowObject* WindowTable::find(HWND hwnd) const
{
    auto it = m_windows.find(reinterpret_cast<ULONG_PTR>(hwnd));
    return it == m_windows.end() ? nullptr : it->second.get();
}

HWND WindowTable::add(std::unique_ptr<WindowObject> window)
{
    if (m_nextHandle == 0)
        m_nextHandle = win::processes::firstHandle();
    auto hwnd = reinterpret_cast<HWND>(m_nextHandle);
    m_nextHandle += 4;
    window->m_handle = hwnd;
    if (auto* siblings = siblingsOf(*window)) {
        // New top-level windows come on top; new child windows below their siblings, so that
        // the z-order is the creation (tab) order, as on Windows.
        if (window->m_parent)
            siblings->push_back(hwnd);
        else
            siblings->insert(siblings->begin(), hwnd);
    }
    m_windows.emplace(reinterpret_cast<ULONG_PTR>(hwnd), std::move(window));
    return hwnd;
}

std::unique_ptr<WindowObject> WindowTable::remove(HWND hwnd)
{
    auto it = m_windows.find(reinterpret_cast<ULONG_PTR>(hwnd));
    if (it == m_windows.end())
        return nullptr;
    // Moved out before the entry is erased, since the object is still needed to find its sibling
    // list.
    auto window = std::move(it->second);
    m_windows.erase(it);
    if (auto* siblings = siblingsOf(*window))
        std::erase(*siblings, hwnd);
    return window;
}

std::vector<HWND> WindowTable::all() const
{
    std::vector<HWND> handles;
    handles.reserve(m_windows.size());
    // The map sorts by handle and each new handle is 4 higher than the last, so this is creation
    // order.
    for (const auto& entry : m_windows)
        handles.push_back(entry.second->m_handle);
    return handles;
}

std::vector<HWND>* WindowTable::siblingsOf(const WindowObject& window)
{
    if (window.m_parent) {
        auto* parent = find(window.m_parent);
        // A parent that is no longer in the table has no list; add and remove then leave the lists
        // alone.
        return parent ? &parent->m_children : nullptr;
    }
    return window.m_messageOnly ? &m_messageOnly : &m_topLevels;
}
