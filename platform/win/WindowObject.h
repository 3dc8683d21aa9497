#pragma once
// The state of one window. Guarded by WindowTable's mutex; never touched by a window procedure
// directly.

#include "platform/win/WinConstants.h"

#include <QRegion>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

struct WindowClass;
class WindowSurface;
class HostWindow;

struct WindowObject {
    HWND m_handle = nullptr;
    std::shared_ptr<WindowClass> m_class;
    WNDPROC m_proc = nullptr;
    DWORD m_style = 0;
    DWORD m_exStyle = 0;
    LONG_PTR m_id = 0;
    LONG_PTR m_userData = 0;
    HINSTANCE m_instance = nullptr;
    std::u16string m_text;
    // WM_SETICON's small and big icons; not owned.
    HICON m_icons[2] = {nullptr, nullptr};
    HWND m_parent = nullptr;
    HWND m_owner = nullptr;
    // Top of the z-order first.
    std::vector<HWND> m_children;
    // In the parent's client coordinates; in screen coordinates for a top-level window.
    RECT m_rect;
    // The non-client area the platform draws (a pop-up's border and caption): the client area lies
    // this far inside the window rectangle. Zero for children and for windows the desktop frames.
    RECT m_frame{0, 0, 0, 0};
    bool m_frameDirty = false;
    DWORD m_thread = 0;
    bool m_messageOnly = false;
    bool m_destroying = false;
    bool m_maximized = false;
    QRegion m_update;
    bool m_erase = false;
    std::vector<std::byte> m_extra;
    // Top-level windows: the image the tree draws into, and the Qt window showing it.
    std::shared_ptr<WindowSurface> m_surface;
    std::unique_ptr<HostWindow> m_host;

    // The scroll bars of WS_HSCROLL / WS_VSCROLL (horizontal, vertical), and whether this window
    // is such a bar.
    HWND m_scrollBars[2] = {nullptr, nullptr};
    bool m_isScrollBar = false;

    bool isChild() const { return (m_style & WS_CHILD) && m_parent; }
    int width() const { return m_rect.right - m_rect.left; }
    int height() const { return m_rect.bottom - m_rect.top; }
    // Inside the frame: the client area and the scroll bars beside it.
    int innerWidth() const { return std::max(0, width() - m_frame.left - m_frame.right); }
    int innerHeight() const { return std::max(0, height() - m_frame.top - m_frame.bottom); }
    bool hasFrame() const { return m_frame.left || m_frame.top || m_frame.right || m_frame.bottom; }
    // Less the scroll bars the style shows.
    int clientWidth() const;
    int clientHeight() const;
};
