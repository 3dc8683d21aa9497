/*
 * Records what windows receive, so that a test can run a message loop and then compare the log
 * with a list. Windows made by createLogged use MessageLog::proc, which adds an entry to one log
 * shared by the whole process and then lets DefWindowProcW act. Tests clear the log, cause
 * messages, handle them with drainMessages and read them back through of or entries. A mutex
 * guards the entries, since windows of several threads may write to them.
 */
#pragma once
// A window class that records the messages its windows receive, for the tests of this folder.

#include "platform/win/WinApi.h"

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

struct LoggedMessage {
    HWND m_hwnd = nullptr;
    UINT m_message = 0;
    WPARAM m_wParam = 0;
    LPARAM m_lParam = 0;
    DWORD m_thread = 0;
};

class MessageLog {
public:
    static MessageLog& instance()
    {
        static MessageLog log;
        return log;
    }

    static LRESULT proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        // Logged before the default handling, so that messages sent from inside DefWindowProcW
        // come after the one that caused them: WM_CLOSE stands ahead of WM_DESTROY.
        instance().add({hwnd, message, wParam, lParam, GetCurrentThreadId()});
        // Marks the whole window as painted. While a part is still invalid WM_PAINT keeps coming,
        // and drainMessages would not end.
        if (message == WM_PAINT)
            ValidateRect(hwnd, nullptr);
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }

    // Registers the class once; returns its name.
    static const char16_t* className()
    {
        // A function's static is initialised once even if several threads arrive together, so
        // worker threads may call this too.
        static ATOM atom = [] {
            WNDCLASSEXW wc;
            wc.style = CS_DBLCLKS;
            wc.lpfnWndProc = &MessageLog::proc;
            wc.cbWndExtra = 16;
            wc.lpszClassName = u"DuveTestLogged";
            return RegisterClassExW(&wc);
        }();
        (void)atom;
        return u"DuveTestLogged";
    }

    void add(const LoggedMessage& entry)
    {
        std::lock_guard lock(m_mutex);
        m_entries.push_back(entry);
    }
    void clear()
    {
        std::lock_guard lock(m_mutex);
        m_entries.clear();
    }
    // Returns a copy made under the lock, which callers can walk while other threads add. Take
    // begin and end from one stored copy, not from two calls.
    std::vector<LoggedMessage> entries() const
    {
        std::lock_guard lock(m_mutex);
        return m_entries;
    }
    // The messages of a window among those given, in order.
    std::vector<UINT> of(HWND hwnd, const std::vector<UINT>& wanted = {}) const
    {
        std::vector<UINT> out;
        for (const auto& e : entries()) {
            // A null window matches the entries of every window, and an empty wanted list lets
            // every message through.
            if (e.m_hwnd != hwnd && hwnd)
                continue;
            if (!wanted.empty() && std::find(wanted.begin(), wanted.end(), e.m_message) == wanted.end())
                continue;
            out.push_back(e.m_message);
        }
        return out;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<LoggedMessage> m_entries;
};

inline HWND createLogged(HWND parent, DWORD style, int x, int y, int width, int height, int id = 0)
{
    // For a child window the menu argument carries the control's id.
    return CreateWindowExW(0, MessageLog::className(), u"logged", style, x, y, width, height, parent,
                           reinterpret_cast<HMENU>(static_cast<ULONG_PTR>(id)), nullptr, nullptr);
}

// Handles everything waiting, without sleeping.
inline void drainMessages()
{
    MSG msg;
    // Takes WM_QUIT like any other message and goes on, so a quit request does not survive a
    // drain.
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}
