#pragma once
// The demonstration window: a trace graph with a marker that the mouse and the arrow keys move.

#include "platform/gdi/GdiApi.h"
#include "platform/win/InputScript.h"

#include <string>
#include <vector>

class DemoWindow {
public:
    // Returns null when the window cannot be made. The input is replayed once the window is
    // first painted; the screenshot is taken after it.
    static DemoWindow* create(const std::string& screenshot, bool exitAfterScreenshot, InputScript input);

    HWND hwnd() const { return m_hwnd; }
    bool failed() const { return m_failed; }

private:
    static LRESULT proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);

    void onPaint();
    void takeScreenshot();
    void onKeyDown(int key);
    void moveMarker(int x);
    void draw(HDC dc, const RECT& client);
    void drawTrace(HDC dc, const RECT& plot);
    void drawMarker(HDC dc, const RECT& plot);
    RECT plotRect() const;

    HWND m_hwnd = nullptr;
    std::vector<double> m_trace;
    int m_marker = 0;
    std::string m_screenshot;
    bool m_exitAfterScreenshot = false;
    InputScript m_input;
    bool m_shown = false;
    bool m_failed = false;
};
