#pragma once
// SCROLLBAR: a horizontal or vertical scroll bar control reporting WM_HSCROLL or WM_VSCROLL to its
// parent; the parent moves the thumb.

#include "platform/controls/ControlWindow.h"

class ScrollBar : public ControlWindow {
public:
    using ControlWindow::ControlWindow;

    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    void paint(HDC dc) override;

private:
    bool isVertical() const { return style() & SBS_VERT; }
    int arrowLength() const;
    RECT thumbRect() const;
    LRESULT setInfo(const SCROLLINFO* info, bool redraw);
    LRESULT getInfo(SCROLLINFO* info) const;
    void setPosition(int position, bool redraw);
    void report(WORD code, int position = 0) const;
    void onButtonDown(LPARAM point);
    void onKeyDown(WPARAM key);

    int m_min = 0;
    int m_max = 100;
    UINT m_page = 0;
    int m_position = 0;
    bool m_dragging = false;
    int m_trackPosition = 0;
};
