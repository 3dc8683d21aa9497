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
    // The track between the arrows and the thumb's length on it, in pixels.
    int trackLength() const;
    int thumbLength() const;
    // The positions the thumb travels over, and where on the track a position puts it.
    int travel() const;
    int thumbOffsetOf(int position) const;
    RECT thumbRect() const;
    LRESULT barInfo(SCROLLBARINFO* info) const;
    void onDrag(LPARAM point);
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
    // While dragged the thumb lies under the finger: where on the track, and where the finger
    // holds it from its start.
    int m_trackOffset = 0;
    int m_grip = 0;
};
