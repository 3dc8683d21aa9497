#pragma once
// How a window went: the messages it was last sent and handed, and the calls that destroyed it, so
// that a test that finds its window gone when it should not be can say which way it went.

#include "platform/win/WinTypes.h"

#include <deque>
#include <string>
#include <vector>

namespace frame_testing {

class WindowEndWatch {
public:
    WindowEndWatch() = default;
    WindowEndWatch(const WindowEndWatch&) = delete;
    WindowEndWatch& operator=(const WindowEndWatch&) = delete;
    ~WindowEndWatch() { watch(nullptr); }

    // Watches the window of this thread (null: none), from a fresh record.
    void watch(HWND window);
    // Empty while the window lives; else its last messages, oldest first, and the calls that
    // destroyed it, innermost first.
    std::string howItEnded() const;

private:
    static LRESULT sent(int code, WPARAM wParam, LPARAM lParam);
    static LRESULT retrieved(int code, WPARAM wParam, LPARAM lParam);
    static LRESULT creationOrEnd(int code, WPARAM wParam, LPARAM lParam);
    void note(const char* how, UINT message, WPARAM wParam);
    void ended();

    static WindowEndWatch* s_active;
    HWND m_window = nullptr;
    std::vector<HHOOK> m_hooks;
    std::deque<std::string> m_recent;
    std::string m_end;
};

} // namespace frame_testing
