#pragma once
// The main window of a demonstration program whose design is larger than the screen it opens on
// (a 1280 x 1024 screen with no window manager, where nothing can move the window): the window is
// made no larger than the screen leaves from its place, and scroll bars move its children and its
// drawing over the design. Offscreen it keeps its design, so that its picture shows it whole.

#include "platform/win/WinTypes.h"

class DemoScroll {
public:
    // Call once the window is made at its design size: it is shrunk to the screen, with the bars
    // it then needs.
    void fitToScreen(HWND window);
    // WM_HSCROLL, WM_VSCROLL and WM_MOUSEWHEEL move the design of a shrunk window; true when the
    // message was one of them.
    bool handle(UINT message, WPARAM wParam, LPARAM lParam);
    // The design's point shown at the client area's top left corner.
    POINT origin() const { return m_origin; }

private:
    void scrollTo(int bar, int line);
    void setBars();
    int designExtent(int bar) const;

    // Null while the window shows its whole design.
    HWND m_window = nullptr;
    SIZE m_design {0, 0};
    // WS_HSCROLL and WS_VSCROLL, as the window needs them.
    DWORD m_bars = 0;
    POINT m_origin {0, 0};
    // The first line shown, by bar (SB_HORZ, SB_VERT).
    int m_line[2] = {0, 0};
};
