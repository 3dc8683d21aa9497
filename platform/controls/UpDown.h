#pragma once
// The up-down control, or spin ("msctls_updown32"): two arrows that step a position within a range,
// optionally shown in a buddy window's text.

#include "platform/controls/ControlWindow.h"

class UpDown : public ControlWindow {
public:
    using ControlWindow::ControlWindow;

    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    void paint(HDC dc) override;

private:
    LRESULT onCreate();
    HWND setBuddy(HWND buddy);
    void alignToBuddy();
    // The position read back from the buddy's text when it holds the number; false when it does not.
    bool readBuddy();
    void writeBuddy() const;
    void step(int arrows);
    void setPosition(int position);
    int lowest() const { return std::min(m_lower, m_upper); }
    int highest() const { return std::max(m_lower, m_upper); }
    bool isHorizontal() const { return style() & UDS_HORZ; }

    HWND m_buddy = nullptr;
    // Windows' default range runs from 100 down to 0.
    int m_lower = 100;
    int m_upper = 0;
    int m_position = 0;
    int m_base = 10;
    int m_pressed = 0;
};
