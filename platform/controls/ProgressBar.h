#pragma once
// The progress bar ("msctls_progress32"): a range, a position and a step, drawn as blocks or smooth.

#include "platform/controls/ControlWindow.h"

class ProgressBar : public ControlWindow {
public:
    using ControlWindow::ControlWindow;

    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    void paint(HDC dc) override;

private:
    LRESULT setPosition(int position);

    int m_low = 0;
    int m_high = 100;
    int m_position = 0;
    int m_step = 10;
    COLORREF m_barColor = CLR_DEFAULT;
    COLORREF m_backColor = CLR_DEFAULT;
};
