#pragma once
// A plain window for the library's tests that records the messages its own procedure receives.

#include "platform/win/WinTypes.h"

#include <vector>

namespace xbasekit_testing {

struct Received {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// The window's procedure answers 7 to WM_USER and records every message it gets.
class RecordingWindow {
public:
    RecordingWindow();
    ~RecordingWindow();
    RecordingWindow(const RecordingWindow&) = delete;
    RecordingWindow& operator=(const RecordingWindow&) = delete;

    HWND hwnd() const { return m_hwnd; }
    LONG handle() const;
    bool received(UINT message) const;
    const Received* last(UINT message) const;
    void clear();

    static LRESULT procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

private:
    HWND m_hwnd = nullptr;
};

// Runs the thread's queued messages.
void pump();

} // namespace xbasekit_testing
