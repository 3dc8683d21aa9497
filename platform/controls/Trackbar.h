#pragma once
// The trackbar, or slider ("msctls_trackbar32"): a thumb on a channel between a minimum and a
// maximum, moved by mouse and keys, reporting WM_HSCROLL or WM_VSCROLL with the TB_* codes.

#include "platform/controls/ControlWindow.h"

class Trackbar : public ControlWindow {
public:
    using ControlWindow::ControlWindow;

    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    void paint(HDC dc) override;

private:
    bool isVertical() const { return style() & TBS_VERT; }
    RECT channelRect() const;
    RECT thumbRect() const;
    int positionAt(LPARAM point) const;
    void move(int position, WORD code);
    void onKeyDown(WPARAM key);

    int m_min = 0;
    int m_max = 100;
    int m_position = 0;
    int m_lineSize = 1;
    int m_pageSize = 20;
    int m_ticFrequency = 1;
    bool m_dragging = false;
};
